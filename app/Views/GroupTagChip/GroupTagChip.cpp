/*
 * Each call builds a separate label carrying only the chip's style; its text, frame and place in a
 * view tree are left to the caller.
 */
#include "Views/GroupTagChip/GroupTagChip.h"

namespace kvr {

ui::LabelPtr makeGroupTagChip(double fontSize)
{
    const auto theme = ui::Color::rgb(0, 185, 239);
    auto chip = std::make_shared<ui::Label>();
    chip->setFont(ui::Font::systemFont(fontSize));
    chip->setTextColor(theme);
    chip->setTextAlignment(ui::TextAlignment::Center);
    chip->setBorderColor(theme);
    chip->setBorderWidth(0.5);
    chip->setCornerRadius(5);
    chip->setClipsToBounds(true);
    return chip;
}

} // namespace kvr
