/*
 * Builds the shared parts of the settings screens, so that fonts, colours and borders are set in
 * one place. Apart from `placeBelowBars`, which positions an existing view, each function returns
 * a newly made view that holds no state here. Callers add it to their screen, place it and attach
 * its actions.
 */
#include "ViewControllers/SettingsViewController/SettingsLook.h"

#include "KvrNestUtility.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"

#include "ui/Image.h"

#include <algorithm>

namespace kvr::settingslook {

void placeBelowBars(ui::ViewController& screen, ui::View& view, double bottomSpace)
{
    const auto bounds = screen.view()->bounds();
    const double top = screen.topLayoutGuideLength();
    // With bounds 667 high, a top guide of 64 and a bottom space of 49, the view gets 554. The
    // height stops at 0 when the bars leave no room. The frame is computed once, so call this
    // again whenever the bounds or guide change.
    view.setFrame({0, top, bounds.width(), std::max(0.0, bounds.height() - top - bottomSpace)});
}

std::shared_ptr<ui::ImageView> arrowView()
{
    auto arrow = std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow"));
    arrow->sizeToFit();
    return arrow;
}

// `opensSomething` only adds the arrow; reacting to the tap is up to the screen's table. An empty
// `iconName` leaves the row without a picture.
std::shared_ptr<ui::TableViewCell> row(const std::string& title, const std::string& iconName, bool opensSomething)
{
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1);
    cell->textLabel()->setText(title);
    cell->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    cell->detailTextLabel()->setFont(ui::Font::systemFont(13));
    cell->detailTextLabel()->setTextColor(lightGrayColor());
    if (!iconName.empty())
        cell->imageView()->setImage(ui::Image::named(iconName));
    if (opensSomething)
        cell->setAccessoryView(arrowView());
    return cell;
}

std::shared_ptr<ui::Label> detailLabel()
{
    return ui::Label::make(ui::Font::systemFont(13), lightGrayColor(), ui::TextAlignment::Right);
}

std::shared_ptr<ui::View> panel()
{
    auto panel = std::make_shared<ui::View>();
    panel->setBackgroundColor(ui::Color::whiteColor());
    panel->setBorderWidth(0.5);
    panel->setBorderColor(separatorColor());
    return panel;
}

// Has a colour but no size, so it stays invisible until the caller gives it a thickness.
std::shared_ptr<ui::View> hairline()
{
    auto line = std::make_shared<ui::View>();
    line->setBackgroundColor(separatorColor());
    return line;
}

std::shared_ptr<ui::TextField> entry(const std::string& placeholderKey, ui::KeyboardType keyboard, bool secure)
{
    auto field = std::make_shared<ui::TextField>();
    // Takes a localisation key, unlike `row` and `themeButton`, which show the title exactly as
    // passed.
    field->setPlaceholder(localizedString(placeholderKey));
    field->setFont(KvrNestUtility::getFontForDeviceSize());
    field->keyboardType = keyboard;
    field->secureTextEntry = secure;
    field->clearButtonMode = ui::TextFieldViewMode::WhileEditing;
    return field;
}

std::shared_ptr<ui::Button> themeButton(const std::string& title)
{
    auto button = std::make_shared<ui::Button>();
    button->setBackgroundColor(themeColor());
    button->setCornerRadius(5);
    button->setTitle(title);
    button->setTitleColor(ui::Color::whiteColor());
    button->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    return button;
}

} // namespace kvr::settingslook
