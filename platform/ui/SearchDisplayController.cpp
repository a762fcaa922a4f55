/*
 * Lays a results table over a screen's view, below its search bar, and keeps it in step with the
 * bar's text. Typing and setActive(true) both end in showResults, which places the table, asks the
 * delegate and may reload. searchMode_ decides whether empty text takes the table away.
 */
#include "ui/SearchDisplayController.h"

#include "ui/ViewController.h"

namespace ui {
namespace {
constexpr double kNoResultsTop = 120;
constexpr double kNoResultsHeight = 30;
} // namespace

SearchDisplayController::SearchDisplayController(SearchBarPtr searchBar, ViewController& contents)
    : searchBar_(std::move(searchBar)),
      contents_(contents),
      resultsTable_(std::make_shared<TableView>()),
      noResultsLabel_(std::make_shared<Label>())
{
    noResultsLabel_->setText("无结果");
    noResultsLabel_->setFont(Font::boldSystemFont(20));
    noResultsLabel_->setTextColor(Color::white(0.6));
    noResultsLabel_->setTextAlignment(TextAlignment::Center);
    noResultsLabel_->setAutoresizingMask(Autoresizing::FlexibleWidth);
    noResultsLabel_->setHidden(true);
    resultsTable_->addSubview(noResultsLabel_);
    // Both actions capture the bare this, so the destructor removes them by the ids kept here; the
    // shared bar may live on after the controller.
    textAction_ = searchBar_->searchField()->addAction(ControlEvent::EditingChanged, [this](Control&) { searchTextChanged(); });
    cancelAction_ = searchBar_->cancelButton()->addAction(ControlEvent::TouchUpInside, [this](Control&) { setActive(false); });
}

SearchDisplayController::~SearchDisplayController()
{
    searchBar_->searchField()->removeAction(textAction_);
    searchBar_->cancelButton()->removeAction(cancelAction_);
    resultsTable_->removeFromSuperview();
}

void SearchDisplayController::setActive(bool active)
{
    if (active) {
        searchMode_ = true;
        searchBar_->setShowsCancelButton(true);
        return showResults();
    }
    const bool wasSearching = searchMode_;
    searchMode_ = false;
    if (wasSearching)
        searchBar_->setShowsCancelButton(false);
    searchBar_->setText("");
    searchBar_->resignFirstResponder();
    resultsTable_->removeFromSuperview();
}

void SearchDisplayController::searchTextChanged()
{
    // In search mode, empty text falls through and the table stays up.
    if (searchBar_->text().empty() && !searchMode_) {
        resultsTable_->removeFromSuperview();
        return;
    }
    showResults();
}

void SearchDisplayController::showResults()
{
    const auto& view = contents_.view();
    const Rect bar = searchBar_->convertRect(searchBar_->bounds(), view.get());
    // A bar ending at 64 in a view 568 high gives a table at 64, 504 high; a bar wholly above the
    // view gives a top of 0.
    const double top = std::max(0.0, bar.maxY());
    resultsTable_->setFrame({{0, top}, {view->bounds().width(), std::max(0.0, view->bounds().height() - top)}});
    const auto listener = delegate.lock();
    // The delegate hears of the table just before it is added, and not again while it stays up.
    if (!resultsTable_->superview()) {
        if (listener)
            listener->willShowSearchResultsTableView(*this, *resultsTable_);
        view->addSubview(resultsTable_);
    }
    // A delegate answering false leaves rows and label as they were.
    if (!listener || listener->shouldReloadTableForSearchString(*this, searchBar_->text()))
        reloadResults();
}

void SearchDisplayController::reloadResults()
{
    resultsTable_->reloadData();
    // Rows are summed over the sections, so sections of 0 and 3 rows hide the label.
    long rows = 0;
    for (long section = 0; section < resultsTable_->numberOfSections(); ++section)
        rows += resultsTable_->numberOfRows(section);
    noResultsLabel_->setFrame({{0, kNoResultsTop}, {resultsTable_->bounds().width(), kNoResultsHeight}});
    noResultsLabel_->setHidden(rows > 0);
}

} // namespace ui
