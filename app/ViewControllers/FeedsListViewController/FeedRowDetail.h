#pragma once
// The detail screen of a feed list's row (a profile's feeds, the viewer's own feed list). It works
// on the row's own model, so loves, counts and states changed there show in the list, and when it
// disappears the row is reloaded without animation (a row the table no longer has is left alone).
// The caller sets its other reports and pushes it.
#include "Models/FeedsListViewModel.h"
#include "ViewControllers/FeedDetailViewController/FeedDetailViewController.h"

#include "ui/IndexPath.h"
#include "ui/TableView.h"

#include <memory>

namespace kvr::feedrowdetail {

std::shared_ptr<FeedDetailViewController> detailOfRow(const std::shared_ptr<FeedsListViewModel>& row, ui::IndexPath path, ui::TableView& table);

} // namespace kvr::feedrowdetail
