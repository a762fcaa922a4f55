/*
 * Applies one set of colours and insets to search bars and results tables that the callers own.
 * The bar is built once, while showResultsLook has to run again whenever the rows or the search
 * outcome change, since nothing here remembers them.
 */
#include "Views/KvrSearchResultsLook/KvrSearchResultsLook.h"

#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "ui/Label.h"

namespace kvr::searchlook {
namespace {

const ui::Color kSearchLightBackground = ui::Color::white(0.973);

} // namespace

ui::SearchBarPtr makeSearchBar(const std::string& placeholder, double width)
{
    auto bar = std::make_shared<ui::SearchBar>();
    bar->setPlaceholder(placeholder);
    bar->setBackgroundImage(colorimage::generateImageWithColor(ui::Color::whiteColor()));
    bar->setBackgroundColor(kSearchLightBackground);
    bar->searchField()->setBackgroundColor(ui::Color::hex(0xEDEDED));
    bar->setTintColor(ui::Color::rgb(0, 185, 239));
    // The width is an upper bound for the fit, and the bar takes whatever size sizeThatFits
    // returns.
    bar->setFrame({{0, 0}, bar->sizeThatFits({width, 0})});
    return bar;
}

void styleResultsTable(ui::TableView& results, std::function<void()> loadMore)
{
    results.setTableFooterView(std::make_shared<ui::View>());
    results.setBackgroundColor(kSearchLightBackground);
    results.separatorColor = ui::Color::white(0.898);
    // Tested before the move, as an empty function means no footer.
    if (loadMore)
        results.setRefreshFooter(spinnerOnlyFooter(std::move(loadMore)));
}

void insetResultsTable(ui::TableView& results)
{
    results.setContentInset({64, 0, 44, 0});
    results.scrollIndicatorInsets = ui::EdgeInsets{};
}

void showResultsLook(ui::TableView& results, bool hasRows, bool noSearchResult)
{
    const bool dimmed = !hasRows && !noSearchResult;
    const std::string text = !hasRows && noSearchResult ? kNoResultText : "";
    // Reaches labels directly in the table, not nested ones, and clears their text whenever the
    // no-result text does not apply.
    for (const auto& view : results.subviews())
        if (auto* label = dynamic_cast<ui::Label*>(view.get()))
            label->setText(text);
    results.setBackgroundColor(dimmed ? ui::Color::white(0, 0.3) : kSearchLightBackground);
}

} // namespace kvr::searchlook
