#pragma once
// The first row of the more sheet. For sharing (styles 0 to 4) it shows "Share To" over the app
// friend (styles 1 and 2 only) and the two WeChat buttons, all hidden while the shared content has
// no thumbnail; for an ordinary user's profile (styles 5 and 6) it shows "More" over the actions on
// that user. Every configuration works from the view model alone; a tap only calls its block.
#include "ViewControllers/KvrMoreViewController/KvrMoreBlocks.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreButtonStrip.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreViewModel.h"

#include "ui/TableViewCell.h"

#include <optional>
#include <string>

namespace kvr {

class KvrMoreShareCell : public ui::TableViewCell {
public:
    enum ItemIndex : size_t {
        KvrFriend, WeixinSession, WeixinTimeLine, Weibo, CollectFriend, Refresh, RemarkUser, UnfollowUser, UnfriendUser,
        UnfriendAndReport
    };

    KvrMoreShareCell();

    void configWithKvrMoreViewModel(const KvrMoreViewModel& viewModel, KvrMoreBlocks blocks);

    const ui::LabelPtr& shareToStaticLabel() const { return shareToStaticLabel_; }
    const KvrMoreButtonStrip& strip() const { return strip_; }
    /// The star value the star button sends on its next tap.
    const std::optional<std::string>& isCollected() const { return isCollected_; }

private:
    void configUserActions(const KvrMoreViewModel& viewModel);
    void configSharing(const KvrMoreViewModel& viewModel);

    ui::LabelPtr shareToStaticLabel_;
    KvrMoreButtonStrip strip_;
    KvrMoreBlocks blocks_;
    std::optional<std::string> isCollected_;
};

} // namespace kvr
