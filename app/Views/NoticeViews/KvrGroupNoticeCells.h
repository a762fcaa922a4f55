#pragma once
// The rows of the two group notices. Each shows the notice time above a white card and, at the
// card's foot, either the open face (two answer buttons split by a short rule) or the answered face
// (one centred line: "已同意" or "已拒绝"). A notice whose status names no answer, a missing status
// included, is open, so a reused row never keeps an earlier answer. The buttons only carry the
// list's actions; the list answers, writes the status and reloads.
//
//   `KvrGroupApplyTableViewCell`       195 high: "申请加入的群:" and the group, the applicant's
//                                      avatar, nickname and message; "同意" / "拒绝".
//   `KvrInviteJoinGroupTableViewCell`  155 high: the group's picture and who invites; "同意" /
//                                      "拒绝" when the owner invited, else the "加入群组" button.
#include "Views/NoticeViews/KvrGroupNoticeViewModels.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class KvrGroupApplyTableViewCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "GroupApplyCellId";
    static constexpr double kRowHeight = 195;

    explicit KvrGroupApplyTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                        std::string reuseIdentifier = kReuseIdentifier);

    /// Fills the row; no model leaves it as it was.
    void configWithViewModel(const std::shared_ptr<KvrMessageGroupApplyViewModel>& model);

    const ui::LabelPtr timeLabel;
    const std::shared_ptr<ui::View> containerView;
    const ui::LabelPtr applyTitleLabel;
    const ui::LabelPtr applyGroupNameLabel;
    const std::shared_ptr<ui::ImageView> applyAvatarImageView;
    const ui::LabelPtr applyNickNameLabel;
    const ui::LabelPtr applyContentLabel;
    const std::shared_ptr<ui::Button> approveButton;
    const std::shared_ptr<ui::Button> rejectButton;
    const ui::LabelPtr applyStatusLabel;
    const std::shared_ptr<ui::View> verticalLine;
    const std::shared_ptr<ui::View> topHorizontalLine;
    const std::shared_ptr<ui::View> bottomHorizontalLine;
};

class KvrInviteJoinGroupTableViewCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "GroupInviteCellId";
    static constexpr double kRowHeight = 155;

    explicit KvrInviteJoinGroupTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                             std::string reuseIdentifier = kReuseIdentifier);

    /// Fills the row; no model leaves it as it was.
    void configWithViewModel(const std::shared_ptr<KvrMessageGroupInviteViewModel>& model);

    const ui::LabelPtr timeLabel;
    const std::shared_ptr<ui::View> containerView;
    const std::shared_ptr<ui::ImageView> inviteGroupImageView;
    const ui::LabelPtr inviteContentLabel;
    const std::shared_ptr<ui::Button> approveButton;
    const std::shared_ptr<ui::View> verticalLine;
    const std::shared_ptr<ui::View> horizontalLine;
    const std::shared_ptr<ui::Button> rejectButton;
    const ui::LabelPtr inviteLabel;
    const std::shared_ptr<ui::Button> joinGroupButton;
};

} // namespace kvr
