#pragma once
// The look the search screens share: their search bar (a white background image over white 0.973,
// the theme tint, the field "#EDEDED") and the search display's results table (no lines below the
// last row, white 0.973, separators 0.898, the spinner-only load-more footer where the results load more, 64 pt of inset under
// the bar and 44 above the bottom). At each reload the results read: rows → light; none after a
// search that found nothing → "无结果", light; none otherwise → blank and dimmed.
#include "ui/SearchBar.h"
#include "ui/TableView.h"

#include <functional>
#include <string>

namespace kvr::searchlook {

inline constexpr const char* kNoResultText = "无结果";

ui::SearchBarPtr makeSearchBar(const std::string& placeholder, double width);
/// Without `loadMore` the results have no load-more footer.
void styleResultsTable(ui::TableView& results, std::function<void()> loadMore);
/// As the search display is about to show the results.
void insetResultsTable(ui::TableView& results);
void showResultsLook(ui::TableView& results, bool hasRows, bool noSearchResult);

} // namespace kvr::searchlook
