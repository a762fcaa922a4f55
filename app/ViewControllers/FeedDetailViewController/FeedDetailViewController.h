#pragma once
// A feed with its comments. Opened without an id it shows nothing to load. Opened from a feed list
// it works on that list's row model itself and tells the list what changed through its blocks.
#include "Models/FeedsListViewModel.h"

#include "ui/IndexPath.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kvr {

class FeedDetailViewController : public ui::ViewController {
public:
    explicit FeedDetailViewController(std::optional<std::string> feedId) : feedId_(std::move(feedId)) {}
    /// The detail of the listed feed `model` at `indexPath` of its list.
    FeedDetailViewController(std::shared_ptr<FeedsListViewModel> model, ui::IndexPath indexPath);

    const std::optional<std::string>& feedId() const { return feedId_; }
    const std::shared_ptr<FeedsListViewModel>& feedsListViewModel() const { return feedsListViewModel_; }
    ui::IndexPath indexPath() const { return indexPath_; }

    /// Run as the detail is about to disappear: the row and whether the feed is loved.
    std::function<void(ui::IndexPath, bool loved)> updateLove;
    std::function<void()> commentFeedSuccessBlock;
    std::function<void(bool followed)> followOrUnFollowCompleteBlock;
    /// Run after the viewer deleted the feed; the detail has popped itself.
    std::function<void()> deleteFeedComplete;
    /// Puts the keyboard on the comment input once the detail has appeared.
    bool shouldShowKeyBoard = false;
    void setShouldShowKeyBoard(bool show) { shouldShowKeyBoard = show; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    std::optional<std::string> feedId_;
    std::shared_ptr<FeedsListViewModel> feedsListViewModel_;
    ui::IndexPath indexPath_;
};

} // namespace kvr
