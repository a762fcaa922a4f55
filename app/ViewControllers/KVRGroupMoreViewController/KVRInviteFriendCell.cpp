/*
 * Builds the row once in the constructor and leaves configWithGroupDetailViewModel to set, for
 * each use, the blocks and the visibility of the buttons. The strip's tap handlers go through the
 * member actions, which look up the stored block at the moment of the tap. Handlers added before
 * any configuration therefore run whatever block was set last.
 */
#include "ViewControllers/KVRGroupMoreViewController/KVRInviteFriendCell.h"

#include "KvrNestUtility.h"

#include "ui/ConstraintMaker.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

// An empty block is accepted: calling an empty std::function would throw std::bad_function_call,
// so such a tap does nothing.
void inviteFriendRun(const std::function<void()>& block)
{
    if (block)
        block();
}

} // namespace

KVRInviteFriendCell::KVRInviteFriendCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default), inviteStaticLabel_(std::make_shared<ui::Label>()), strip_(0, 6)
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    contentView()->setBackgroundColor(ui::Color::white(0.973));
    inviteStaticLabel_->setTextAlignment(ui::TextAlignment::Center);
    inviteStaticLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    inviteStaticLabel_->setText("邀请好友");
    contentView()->addSubview(inviteStaticLabel_);
    contentView()->addSubview(strip_.scrollView());

    // The order of these calls must match ItemIndex, because the items are read back by position:
    // 0, 1, 2.
    strip_.add("ShareToKvrFriend.png", "邀请好友", [this] { kvrFriendButtonAction(); });
    strip_.add("ShareToWeixinSession.png", "微信", [this] { weixinSessionButtonAction(); });
    strip_.add("ShareToWeixinTimeline.png", "Wexin Timeline", [this] { weixinTimeLineButtonAction(); });

    inviteStaticLabel_->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(14);
        make.left().equalToSuperview().offset(16);
    });
    // Reads the first item's caption, so it has to come after the add calls. A caption 15 high
    // makes the strip 15 + 66 + 6 = 87 high.
    const double captionHeight =
        KvrNestUtility::sizeForString(strip_.item(KvrFriend).caption->text(), ui::Screen::main().bounds().size.width, ui::Font::systemFont(12)).height;
    const auto* title = inviteStaticLabel_.get();
    strip_.scrollView()->makeConstraints([title, captionHeight](ui::ConstraintMaker& make) {
        make.left().right().equalToSuperview();
        make.top().equalTo(title, ui::LayoutAttribute::Bottom).offset(14);
        make.height().equalTo(captionHeight + 66 + 6);
    });
}

void KVRInviteFriendCell::configWithGroupDetailViewModel(const GroupDetailViewModel& viewModel,
                                                         std::function<void()> kvrFriendButtonActionBlock,
                                                         std::function<void()> weixinSessionButtonActionBlock,
                                                         std::function<void()> weixinTimeLineButtonActionBlock)
{
    // All three blocks are replaced together, so a reused cell keeps none of its earlier ones.
    kvrFriendButtonActionBlock_ = std::move(kvrFriendButtonActionBlock);
    weixinSessionButtonActionBlock_ = std::move(weixinSessionButtonActionBlock);
    weixinTimeLineButtonActionBlock_ = std::move(weixinTimeLineButtonActionBlock);
    // Set in both directions, so buttons hidden by one view model come back with the next that has
    // an image.
    for (const auto index : {KvrFriend, WeixinSession, WeixinTimeLine})
        strip_.setVisible(index, !viewModel.shareImageIsNil());
}

void KVRInviteFriendCell::kvrFriendButtonAction() { inviteFriendRun(kvrFriendButtonActionBlock_); }

void KVRInviteFriendCell::weixinSessionButtonAction() { inviteFriendRun(weixinSessionButtonActionBlock_); }

void KVRInviteFriendCell::weixinTimeLineButtonAction() { inviteFriendRun(weixinTimeLineButtonActionBlock_); }

} // namespace kvr
