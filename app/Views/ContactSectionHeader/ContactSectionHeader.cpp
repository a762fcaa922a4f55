/*
 * Builds the two kinds of contact list header, each a new view holding one label. The caller
 * receives the finished view and nothing is kept here.
 */
#include "Views/ContactSectionHeader/ContactSectionHeader.h"

#include "ui/Label.h"

namespace kvr {

std::shared_ptr<ui::View> contactSectionHeader(const std::string& title, double tableWidth)
{
    // Half a point further left and one point wider than the table puts the side borders out of
    // sight: at width 320 the strip runs from -0.5 to 320.5, leaving only its top and bottom lines
    // visible.
    auto strip = std::make_shared<ui::View>(ui::Rect{{-0.5, 0}, {tableWidth + 1, kContactSectionHeaderHeight}});
    strip->setBackgroundColor(ui::Color::white(0.973));
    strip->setBorderWidth(0.5);
    strip->setBorderColor(ui::Color::white(0.898));
    auto label = std::make_shared<ui::Label>(ui::Rect{{10, 0}, {100, kContactSectionHeaderHeight}});
    label->setBackgroundColor(ui::Color::clearColor());
    label->setTextColor(ui::Color::white(0.608));
    label->setFont(ui::Font::systemFont(12));
    label->setText(title);
    strip->addSubview(label);
    return strip;
}

std::shared_ptr<ui::View> contactTitledHeader(const std::string& title, double width, double labelTop)
{
    auto header = std::make_shared<ui::View>(ui::Rect{{0, 0}, {width, kContactTitledHeaderHeight}});
    header->setBackgroundColor(ui::Color::white(0.973));
    // `labelTop` shifts the whole label box, whose height stays that of the header.
    auto label = std::make_shared<ui::Label>(ui::Rect{{10, labelTop}, {100, kContactTitledHeaderHeight}});
    label->setBackgroundColor(ui::Color::clearColor());
    label->setTextColor(ui::Color::grayColor());
    label->setFont(ui::Font::systemFont(13));
    label->setText(title);
    header->addSubview(label);
    return header;
}

} // namespace kvr
