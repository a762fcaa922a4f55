#include "ui/SearchDisplayController.h"

#include "ui/ViewController.h"

namespace ui {

SearchDisplayController::SearchDisplayController(SearchBarPtr searchBar, ViewController& contents)
    : searchBar_(std::move(searchBar)), contents_(contents), resultsTable_(std::make_shared<TableView>())
{
    textAction_ = searchBar_->searchField()->addAction(ControlEvent::EditingChanged, [this](Control&) { searchTextChanged(); });
}

SearchDisplayController::~SearchDisplayController()
{
    searchBar_->searchField()->removeAction(textAction_);
    resultsTable_->removeFromSuperview();
}

void SearchDisplayController::setActive(bool active)
{
    if (active)
        return searchTextChanged();
    searchBar_->setText("");
    searchBar_->resignFirstResponder();
    resultsTable_->removeFromSuperview();
}

void SearchDisplayController::searchTextChanged()
{
    const auto& view = contents_.view();
    if (searchBar_->text().empty()) {
        resultsTable_->removeFromSuperview();
        return;
    }
    const Rect bar = searchBar_->convertRect(searchBar_->bounds(), view.get());
    const double top = std::max(0.0, bar.maxY());
    resultsTable_->setFrame({{0, top}, {view->bounds().width(), std::max(0.0, view->bounds().height() - top)}});
    if (!resultsTable_->superview())
        view->addSubview(resultsTable_);
    const auto listener = delegate.lock();
    if (!listener || listener->shouldReloadTableForSearchString(*this, searchBar_->text()))
        resultsTable_->reloadData();
}

} // namespace ui
