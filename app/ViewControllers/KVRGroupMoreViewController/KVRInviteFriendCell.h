#pragma once
// The group more sheet's invite row: "邀请好友" over the app-friend, WeChat chat and WeChat timeline
// buttons. The three buttons and their captions show only while the view model has the share
// thumbnail; a tap on a shown button calls only its block.
#include "ViewControllers/GroupDetailViewController/GroupDetailViewModel.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreButtonStrip.h"

#include "ui/TableViewCell.h"

#include <functional>

namespace kvr {

class KVRInviteFriendCell : public ui::TableViewCell {
public:
    enum ItemIndex : size_t { KvrFriend, WeixinSession, WeixinTimeLine };

    KVRInviteFriendCell();

    void configWithGroupDetailViewModel(const GroupDetailViewModel& viewModel, std::function<void()> kvrFriendButtonActionBlock,
                                        std::function<void()> weixinSessionButtonActionBlock,
                                        std::function<void()> weixinTimeLineButtonActionBlock);

    const ui::LabelPtr& inviteStaticLabel() const { return inviteStaticLabel_; }
    const KvrMoreButtonStrip& strip() const { return strip_; }
    const ui::ButtonPtr& kvrFriendButton() const { return strip_.item(KvrFriend).button; }
    const ui::ButtonPtr& weixinSessionButton() const { return strip_.item(WeixinSession).button; }
    const ui::ButtonPtr& weixinTimeLineButton() const { return strip_.item(WeixinTimeLine).button; }
    const ui::LabelPtr& kvrFriendLabel() const { return strip_.item(KvrFriend).caption; }
    const ui::LabelPtr& weixinSessionLabel() const { return strip_.item(WeixinSession).caption; }
    const ui::LabelPtr& weixinTimeLineLabel() const { return strip_.item(WeixinTimeLine).caption; }

    /// The buttons' actions: each calls its block when one is set.
    void kvrFriendButtonAction();
    void weixinSessionButtonAction();
    void weixinTimeLineButtonAction();

private:
    ui::LabelPtr inviteStaticLabel_;
    KvrMoreButtonStrip strip_;
    std::function<void()> kvrFriendButtonActionBlock_;
    std::function<void()> weixinSessionButtonActionBlock_;
    std::function<void()> weixinTimeLineButtonActionBlock_;
};

} // namespace kvr
