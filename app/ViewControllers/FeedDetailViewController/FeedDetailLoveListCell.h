#pragma once
// The love row of a feed's detail: a heart and a sideways strip with the avatar of everyone who
// loved the feed, in the order given (the screen puts the viewer first after a love there). A tap
// on an avatar reports its index.
#include "ViewControllers/FeedDetailViewController/FeedDetailUserInLoveListViewModel.h"

#include "ui/CollectionView.h"
#include "ui/CollectionViewCell.h"
#include "ui/CollectionViewDataSource.h"
#include "ui/ImageView.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <vector>

namespace kvr {

/// One avatar of the strip.
class LoveUserCell : public ui::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "myCell";

    explicit LoveUserCell(std::string reuseIdentifier);

    void configWithFeedDetailUserInLoveListViewModel(const FeedDetailUserInLoveListViewModel& model);
    const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }

private:
    std::shared_ptr<ui::ImageView> avatarImageView_;
};

class FeedDetailLoveListCell : public ui::TableViewCell, public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    static constexpr const char* kReuseIdentifier = "FeedLoveListCellId";
    static constexpr double kRowHeight = 57;
    static constexpr double kAvatarSide = 37;

    FeedDetailLoveListCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    /// The strip's avatars; the heart hides for an empty list.
    void configWithFeedDetailLoveListArray(std::vector<std::shared_ptr<FeedDetailUserInLoveListViewModel>> lovers);

    const std::shared_ptr<ui::ImageView>& heartImageView() const { return heartImageView_; }
    const std::shared_ptr<ui::CollectionView>& myCollectionView() const { return myCollectionView_; }
    std::function<void(std::size_t index)> avatarImageViewTapBlock;

    void layoutSubviews() override;
    long numberOfItems(ui::CollectionView&, long) override { return static_cast<long>(lovers_.size()); }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& view, ui::IndexPath path) override;
    void didSelectItem(ui::CollectionView&, ui::IndexPath path) override;

private:
    std::shared_ptr<ui::ImageView> heartImageView_;
    std::shared_ptr<ui::CollectionView> myCollectionView_;
    std::vector<std::shared_ptr<FeedDetailUserInLoveListViewModel>> lovers_;
};

} // namespace kvr
