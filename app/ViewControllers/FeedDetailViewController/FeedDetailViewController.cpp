#include "ViewControllers/FeedDetailViewController/FeedDetailViewController.h"

namespace kvr {

FeedDetailViewController::FeedDetailViewController(std::shared_ptr<FeedsListViewModel> model, ui::IndexPath indexPath)
    : feedId_(model && model->feed ? model->feed->id : std::nullopt), feedsListViewModel_(std::move(model)), indexPath_(indexPath)
{
}

void FeedDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("动态详情");
}

void FeedDetailViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    if (updateLove && feedsListViewModel_)
        updateLove(indexPath_, feedsListViewModel_->loved);
}

} // namespace kvr
