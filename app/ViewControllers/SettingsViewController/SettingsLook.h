#pragma once
// The look the account's settings screens share: a light grey background, pale separators, row
// titles in the body font, the grey arrow on every row that opens something, and detail texts in
// light grey, 13 pt.
#include "ui/Button.h"
#include "ui/Color.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>

namespace kvr::settingslook {

inline ui::Color backgroundColor() { return ui::Color::white(0.973); }
inline ui::Color separatorColor() { return ui::Color::white(0.898); }
/// The light grey of detail texts and placeholders.
inline ui::Color lightGrayColor() { return ui::Color::white(2.0 / 3); }

/// A table of `style` in the settings look, with `owner` (a screen) as its data source and delegate.
/// The owner places it below the bars (placeBelowBars), so its insets are left alone.
template <typename Owner>
std::shared_ptr<ui::TableView> table(Owner& owner, ui::TableViewStyle style = ui::TableViewStyle::Grouped)
{
    owner.automaticallyAdjustsScrollViewInsets = false;
    auto table = std::make_shared<ui::TableView>(ui::Rect{}, style);
    table->setBackgroundColor(backgroundColor());
    table->separatorColor = separatorColor();
    auto self = std::static_pointer_cast<Owner>(owner.shared_from_this());
    table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    return table;
}

/// Gives `view` the screen's width and height between the navigation bar and `bottomSpace` above
/// the bottom.
void placeBelowBars(ui::ViewController& screen, ui::View& view, double bottomSpace = 0);

/// The grey arrow "gray_right_arrow" at its own size, for a row's accessory.
std::shared_ptr<ui::ImageView> arrowView();

/// A row of a fixed list: the title in the body font, the icon (when named) on the left and the
/// arrow as accessory when the row opens something. Its detail label (Value1) is light grey, 13 pt.
std::shared_ptr<ui::TableViewCell> row(const std::string& title, const std::string& iconName, bool opensSomething);

/// A light grey label of 13 pt, right-aligned, for a detail text placed by its row.
std::shared_ptr<ui::Label> detailLabel();

/// The white panel of the password and phone forms, with a pale 0.5-pt border.
std::shared_ptr<ui::View> panel();
/// A pale 0.5-pt line between the entries of a panel.
std::shared_ptr<ui::View> hairline();
/// An entry of a form in the body font with the placeholder of the localised key `placeholderKey`.
std::shared_ptr<ui::TextField> entry(const std::string& placeholderKey, ui::KeyboardType keyboard, bool secure);
/// A button in the theme colour with corner radius 5 and a white title in the body font.
std::shared_ptr<ui::Button> themeButton(const std::string& title);

} // namespace kvr::settingslook
