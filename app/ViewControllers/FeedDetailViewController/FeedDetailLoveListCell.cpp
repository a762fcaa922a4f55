/*
 * Shows the users who loved a feed as a strip of avatars that scrolls sideways beside a heart
 * icon. The table cell is itself the data source and delegate of its collection view:
 * configuration stores the list and reloads, after which cellForItem() fills the avatar cells from
 * it. A tap is passed on as a position in that list.
 */
#include "ViewControllers/FeedDetailViewController/FeedDetailLoveListCell.h"

#include "Vender/Category/UIKit/UIImageView/UIImageView+ProgressiveBlur.h"

#include "ui/CollectionViewFlowLayout.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr double kLoveStripLeft = 57;
constexpr double kLoveStripRightInset = 4;
constexpr double kLoveStripGap = 5;
constexpr double kLoveHeartLeft = 18;
constexpr double kLoveHeartWidth = 21;
// Scales the height with the width at 19 to 16, giving about 17.7 for a width of 21.
constexpr double kLoveHeartHeight = 21.0 * 16.0 / 19.0;

std::shared_ptr<ui::CollectionViewFlowLayout> loveStripLayout()
{
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->scrollDirection = ui::CollectionViewFlowLayout::ScrollDirection::Horizontal;
    layout->itemSize = {FeedDetailLoveListCell::kAvatarSide, FeedDetailLoveListCell::kAvatarSide};
    layout->minimumLineSpacing = kLoveStripGap;
    layout->minimumInteritemSpacing = kLoveStripGap;
    // Equal insets above and below leave exactly one avatar's height, which centres the avatars
    // and keeps the strip to a single line.
    const double centred = (FeedDetailLoveListCell::kRowHeight - FeedDetailLoveListCell::kAvatarSide) / 2;
    layout->sectionInset = {centred, 0, centred, 0};
    return layout;
}

} // namespace

// The avatar's frame is fixed here, at the same side as the layout's itemSize, so this cell needs
// no layout pass of its own; a change of one must reach the other.
LoveUserCell::LoveUserCell(std::string reuseIdentifier)
    : ui::CollectionViewCell(std::move(reuseIdentifier)),
      avatarImageView_(std::make_shared<ui::ImageView>(
          ui::Rect{0, 0, FeedDetailLoveListCell::kAvatarSide, FeedDetailLoveListCell::kAvatarSide}))
{
    setBackgroundColor(ui::Color::whiteColor());
    avatarImageView_->setCornerRadius(2);
    avatarImageView_->setClipsToBounds(true);
    contentView()->addSubview(avatarImageView_);
}

void LoveUserCell::configWithFeedDetailUserInLoveListViewModel(const FeedDetailUserInLoveListViewModel& model)
{
    progressiveblur::setImageWithURL(*avatarImageView_, model.avatarURL, ui::Image::named("touxiang_moren.png"));
}

FeedDetailLoveListCell::FeedDetailLoveListCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      heartImageView_(std::make_shared<ui::ImageView>(ui::Image::named("list_dongtailist_heart_empty"))),
      myCollectionView_(std::make_shared<ui::CollectionView>(ui::Rect{}, loveStripLayout()))
{
    heartImageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    // Hidden until a list with at least one user arrives.
    heartImageView_->setHidden(true);
    myCollectionView_->setBackgroundColor(ui::Color::clearColor());
    myCollectionView_->showsHorizontalScrollIndicator = false;
    myCollectionView_->registerCellClass<LoveUserCell>(LoveUserCell::kReuseIdentifier);
    contentView()->addSubview(heartImageView_);
    contentView()->addSubview(myCollectionView_);
    selectionStyle = ui::TableViewCellSelectionStyle::None;
}

void FeedDetailLoveListCell::configWithFeedDetailLoveListArray(std::vector<std::shared_ptr<FeedDetailUserInLoveListViewModel>> lovers)
{
    heartImageView_->setHidden(lovers.empty());
    if (lovers.empty())
        return;
    // Needs the cell to be owned by a shared_ptr already, which is not yet so inside the
    // constructor; that is why the data source and delegate are connected here. Repeating it at
    // each configuration just sets the same object again.
    const auto self = std::static_pointer_cast<FeedDetailLoveListCell>(shared_from_this());
    myCollectionView_->setDataSource(self);
    myCollectionView_->setDelegate(self);
    // The new list must be in place before reloadData(), since the cells are filled from lovers_.
    lovers_ = std::move(lovers);
    myCollectionView_->reloadData();
}

void FeedDetailLoveListCell::layoutSubviews()
{
    // The base class goes first, so that the content view's bounds are read after its own layout.
    ui::TableViewCell::layoutSubviews();
    const double width = ui::Screen::main().bounds().width();
    const double height = contentView()->bounds().height();
    heartImageView_->setFrame({kLoveHeartLeft, (height - kLoveHeartHeight) / 2, kLoveHeartWidth, kLoveHeartHeight});
    // The strip takes the screen's width less 57 and 4, so 259 on a screen 320 wide. Its height is
    // the constant that the layout's insets were computed from, not the content view's current
    // height.
    myCollectionView_->setFrame({kLoveStripLeft, 0, width - kLoveStripLeft - kLoveStripRightInset, kRowHeight});
}

std::shared_ptr<ui::CollectionViewCell> FeedDetailLoveListCell::cellForItem(ui::CollectionView& view, ui::IndexPath path)
{
    auto cell = std::static_pointer_cast<LoveUserCell>(view.dequeueReusableCell(LoveUserCell::kReuseIdentifier, path));
    const auto item = static_cast<std::size_t>(path.item());
    // A position past the end or a null entry skips the filling, but a cell is still returned, as
    // the collection view expects one for each item.
    if (item < lovers_.size() && lovers_[item])
        cell->configWithFeedDetailUserInLoveListViewModel(*lovers_[item]);
    return cell;
}

void FeedDetailLoveListCell::didSelectItem(ui::CollectionView&, ui::IndexPath path)
{
    // The sign is tested before the cast, because a negative item would turn into a huge size_t.
    // The block gets only the position, so its receiver has to look the user up in a list of the
    // same order.
    if (avatarImageViewTapBlock && path.item() >= 0)
        avatarImageViewTapBlock(static_cast<std::size_t>(path.item()));
}

} // namespace kvr
