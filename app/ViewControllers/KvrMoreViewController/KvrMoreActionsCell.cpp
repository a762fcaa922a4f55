/*
 * Builds a strip of nine icon buttons once, in the constructor, and on each configuration shows or
 * collapses them to match the view model's flags. The items are added in the order of ItemIndex,
 * which is what lets the enum serve as an index into the strip. Taps look up blocks_ when they
 * fire, so configuring the cell again changes what a button does without rewiring it.
 */
#include "ViewControllers/KvrMoreViewController/KvrMoreActionsCell.h"

#include "KvrNestUtility.h"

#include "ui/ConstraintMaker.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

// Room for six buttons with a gap at both ends: 16 + 6 × (60 + 16) = 472.
constexpr double kActionsStripWidth = 472;

} // namespace

KvrMoreActionsCell::KvrMoreActionsCell() : ui::TableViewCell(ui::TableViewCellStyle::Default), strip_(10, 10)
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    contentView()->setBackgroundColor(ui::Color::white(0.973));
    contentView()->addSubview(strip_.scrollView());

    const auto run = [this](KvrMoreBlocks::Action KvrMoreBlocks::*role) { return [this, role] { runBlock(blocks_.*role); }; };
    // The star is wired by hand because its block takes a value; an empty string goes out while
    // none has been set.
    strip_.add("uncollect", "Star-marked Friends", [this] {
        if (blocks_.collectFriendBlock)
            blocks_.collectFriendBlock(isCollected_.value_or(""));
    });
    strip_.add("refresh", "Refresh", run(&KvrMoreBlocks::refreshBlock));
    strip_.add("beizhuming", "user.remark", run(&KvrMoreBlocks::remarkBlock));
    strip_.add("Unfollow.png", "Unfollow", run(&KvrMoreBlocks::unfollowBlock));
    strip_.add("Unfriend.png", "Unfriend", run(&KvrMoreBlocks::unfriendBlock));
    strip_.add("UnfriendAndReport.png", "Report", run(&KvrMoreBlocks::unfriendAndReportBlock));
    strip_.add("DeleteFeed.png", "Delete", run(&KvrMoreBlocks::deleteFeedBlock));
    strip_.add("UnfriendAndReport", "Report Feed", run(&KvrMoreBlocks::reportFeedBlock));
    strip_.add("BackToFeedList.png", "Back To Feed List", run(&KvrMoreBlocks::backToFeedListBlock));

    const double captionHeight = KvrNestUtility::sizeForString(strip_.item(Unfollow).caption->text(),
                                                               ui::Screen::main().bounds().size.width, ui::Font::systemFont(12))
                                     .height;
    strip_.scrollView()->makeConstraints([captionHeight](ui::ConstraintMaker& make) {
        make.left().right().top().equalToSuperview();
        // The first button's top offset 10, its side 60 and the caption gap 10 make 80, so 22 pt
        // stay free below the caption.
        make.height().equalTo(16 + 16 + 70 + captionHeight);
    });
}

void KvrMoreActionsCell::configWithKvrMoreViewModel(const KvrMoreViewModel& viewModel, KvrMoreBlocks blocks)
{
    blocks_ = std::move(blocks);
    const auto& flags = viewModel.flags();
    if (flags.isShowUnfollowButton) {
        strip_.setContentWidth(kActionsStripWidth);
        strip_.setVisible(Unfollow, true);
        strip_.setVisible(CollectFriend, true);
        strip_.setImage(CollectFriend, viewModel.starImageName());
        isCollected_ = viewModel.nextStarValue();
    } else {
        strip_.collapse(Unfollow, Remark);
        strip_.collapse(CollectFriend, std::nullopt);
    }
    const std::pair<ItemIndex, bool> others[] = {
        {Unfriend, flags.isShowUnfriendButton},          {UnfriendAndReport, flags.isShowUnfriendAndReportButton},
        {DeleteFeed, flags.isShowDeleteFeedButton},      {ReportFeed, flags.isShowReportFeedButton},
        {BackToFeedList, flags.isShowBackToFeedListButton}, {Remark, flags.isShowRemarkButton},
        {Refresh, flags.isShowRefreshButton},
    };
    // A hidden item collapses against the one before it in ItemIndex; item 0 is not in the list,
    // so the subtraction cannot wrap. With refresh, delete and back shown, the buttons start at
    // 16, 92 and 168.
    for (const auto& [index, shown] : others) {
        if (shown)
            strip_.setVisible(index, true);
        else
            strip_.collapse(index, static_cast<size_t>(index) - 1);
    }
}

} // namespace kvr
