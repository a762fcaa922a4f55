/*
 * Fills a row with a title over a strip of ten icon buttons, and reshapes that one strip for two
 * uses: sharing content or acting on an ordinary user. The constructor adds all ten in ItemIndex
 * order, since the enum values index the strip, and wires taps that read blocks_ only when they
 * fire. Each configuration swaps in the new blocks, words the friend caption and then hides or
 * collapses what its use lacks.
 */
#include "ViewControllers/KvrMoreViewController/KvrMoreShareCell.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"

#include "ui/ConstraintMaker.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

// Room for seven buttons, 16 + 7 × (60 + 16) = 548: friend, star, refresh, remark, unfollow,
// unfriend and report.
constexpr double kShareStripWidth = 548;

/// A god with at least one category is offered to friends as a Kestrova friend.
bool isGodWithCategories(const std::shared_ptr<UserProfile>& profile)
{
    return profile && profile->is_god == "1" && profile->god_model && !profile->god_model->cat_list.empty();
}

} // namespace

KvrMoreShareCell::KvrMoreShareCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default), shareToStaticLabel_(std::make_shared<ui::Label>()), strip_(0, 6)
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    contentView()->setBackgroundColor(ui::Color::white(0.973));
    shareToStaticLabel_->setTextAlignment(ui::TextAlignment::Center);
    shareToStaticLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    contentView()->addSubview(shareToStaticLabel_);
    contentView()->addSubview(strip_.scrollView());

    const auto run = [this](KvrMoreBlocks::Action KvrMoreBlocks::*role) { return [this, role] { runBlock(blocks_.*role); }; };
    strip_.add("ShareToKvrFriend.png", "Share To Friend", run(&KvrMoreBlocks::shareToKvrFriendBlock));
    strip_.add("ShareToWeixinSession.png", "Wexin Friend", run(&KvrMoreBlocks::shareToWeixinSessionBlock));
    strip_.add("ShareToWeixinTimeline.png", "Wexin Timeline", run(&KvrMoreBlocks::shareToWeixinTimelineBlock));
    strip_.add("ShareToWeibo.png", "Weibo", run(&KvrMoreBlocks::shareToWeiboBlock));
    strip_.add("uncollect", "Star-marked Friends", [this] {
        if (blocks_.collectFriendBlock)
            blocks_.collectFriendBlock(isCollected_.value_or(""));
    });
    strip_.add("refresh", "Refresh", run(&KvrMoreBlocks::refreshBlock));
    strip_.add("beizhuming", "user.remark", run(&KvrMoreBlocks::remarkBlock));
    strip_.add("Unfollow", "Unfollow", run(&KvrMoreBlocks::unfollowBlock));
    strip_.add("Unfriend", "Unfriend", run(&KvrMoreBlocks::unfriendBlock));
    strip_.add("UnfriendAndReport", "Report", run(&KvrMoreBlocks::unfriendAndReportBlock));

    shareToStaticLabel_->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(14);
        make.left().equalToSuperview().offset(16);
    });
    // Measured once, from the caption the constructor set; changing that caption on configuration
    // does not work the height out again.
    const double captionHeight = KvrNestUtility::sizeForString(strip_.item(KvrFriend).caption->text(),
                                                               ui::Screen::main().bounds().size.width, ui::Font::systemFont(12))
                                     .height;
    const auto* title = shareToStaticLabel_.get();
    strip_.scrollView()->makeConstraints([title, captionHeight](ui::ConstraintMaker& make) {
        make.left().right().equalToSuperview();
        make.top().equalTo(title, ui::LayoutAttribute::Bottom).offset(14);
        // 66 is the button's 60 plus the caption gap of 6; the last 6 is free space below the
        // caption.
        make.height().equalTo(captionHeight + 66 + 6);
    });
}

void KvrMoreShareCell::configWithKvrMoreViewModel(const KvrMoreViewModel& viewModel, KvrMoreBlocks blocks)
{
    blocks_ = std::move(blocks);
    strip_.item(KvrFriend).caption->setText(
        localizedString(isGodWithCategories(viewModel.userProfile()) ? "Kvr Friend" : "Share To Friend"));
    if (viewModel.flags().isAverageUser)
        configUserActions(viewModel);
    else
        configSharing(viewModel);
}

void KvrMoreShareCell::configUserActions(const KvrMoreViewModel& viewModel)
{
    const auto& flags = viewModel.flags();
    shareToStaticLabel_->setText(localizedString("More"));
    for (const auto index : {UnfriendUser, UnfriendAndReport, CollectFriend, Refresh})
        strip_.setVisible(index, true);
    // The friend button stays, and the three share buttons after it fold onto its right edge one
    // by one, so the next shown button starts 16 pt from it.
    strip_.collapse(WeixinSession, KvrFriend);
    strip_.collapse(WeixinTimeLine, WeixinSession);
    strip_.collapse(Weibo, WeixinTimeLine);
    if (flags.isShowUnfollowUserButton) {
        strip_.setContentWidth(kShareStripWidth);
        strip_.setImage(CollectFriend, viewModel.starImageName());
        isCollected_ = viewModel.nextStarValue();
        for (const auto index : {UnfollowUser, RemarkUser, CollectFriend})
            strip_.setVisible(index, true);
    } else {
        // Unfriend is chained after unfollow, and unfollow by way of remark and refresh after the
        // star. Hanging unfollow and remark on Weibo first breaks that chain; otherwise tying the
        // star to the report button, which follows unfriend, would close a circle. The shown
        // buttons then start at 16 (friend), 92 (unfriend), 168 (report) and 244 (refresh).
        strip_.collapse(UnfollowUser, Weibo);
        strip_.collapse(RemarkUser, UnfollowUser);
        strip_.collapse(CollectFriend, UnfriendAndReport);
    }
    if (flags.isShowRefreshButton)
        strip_.setVisible(Refresh, true);
    else
        strip_.collapse(Refresh, CollectFriend);
}

void KvrMoreShareCell::configSharing(const KvrMoreViewModel& viewModel)
{
    const bool showFriend = viewModel.flags().isShowShareToKvrFriendButton;
    shareToStaticLabel_->setText(localizedString("Share To"));
    // These all come after the WeChat buttons in the chain, so hiding them in place leaves no gap
    // between visible buttons.
    for (const auto index : {UnfollowUser, UnfriendUser, RemarkUser, UnfriendAndReport, CollectFriend, Refresh, Weibo})
        strip_.setVisible(index, false);
    // Collapsing to the strip's start lets the first WeChat button begin at 16 instead of 92.
    if (!showFriend)
        strip_.collapse(KvrFriend, std::nullopt);
    const bool showShare = !viewModel.shareImageIsNil();
    shareToStaticLabel_->setHidden(!showShare);
    strip_.setVisible(WeixinSession, showShare);
    strip_.setVisible(WeixinTimeLine, showShare);
    // Both conditions are needed: showShare alone would unhide the friend button collapsed above.
    strip_.setVisible(KvrFriend, showShare && showFriend);
}

} // namespace kvr
