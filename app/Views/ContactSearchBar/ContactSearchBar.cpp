/*
 * Builds the search bar and styles the results table of the contact lists. One function returns a
 * new bar of the given width and fixed height; the other changes the caller's table in place.
 */
#include "Views/ContactSearchBar/ContactSearchBar.h"

#include "Navigation/KvrNavigationController.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"

namespace kvr {

ui::SearchBarPtr makeContactSearchBar(double width, const std::string& placeholder, ui::Color backgroundColor)
{
    auto bar = std::make_shared<ui::SearchBar>(ui::Rect{{0, 0}, {width, ui::SearchBar::kHeight}});
    bar->setPlaceholder(placeholder);
    bar->setBackgroundImage(colorimage::generateImageWithColor(ui::Color::whiteColor()));
    bar->setBackgroundColor(backgroundColor);
    bar->setTintColor(themeColor());
    // The parsed colour is dereferenced unchecked, so this text must stay a readable hex colour.
    bar->searchField()->setBackgroundColor(*hexcolor::colorWithHexString("#EDEDED"));
    return bar;
}

void styleContactSearchResults(ui::TableView& results)
{
    // The empty footer is what ends the separators at the last row.
    results.setTableFooterView(std::make_shared<ui::View>());
    results.setBackgroundColor(ui::Color::white(0.973));
    results.separatorColor = ui::Color::white(0.898);
    results.separatorInset = ui::EdgeInsets{};
}

} // namespace kvr
