#pragma once
// Labels made with their font and, where given, their colour, as the rows and cards build them.
#include "ui/Label.h"

#include <memory>
#include <optional>

namespace kvr::labelfont {

/// A label in `font`, in `color` when one is given (else the label's default black).
inline std::shared_ptr<ui::Label> labelWithFont(const ui::Font& font, std::optional<ui::Color> color = std::nullopt)
{
    auto label = std::make_shared<ui::Label>();
    label->setFont(font);
    if (color)
        label->setTextColor(*color);
    return label;
}

} // namespace kvr::labelfont
