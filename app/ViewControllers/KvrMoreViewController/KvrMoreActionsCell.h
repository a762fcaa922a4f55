#pragma once
// The second row of the more sheet in styles 1 to 4: the actions on a god's profile (star, refresh,
// remark, unfollow, black-list, report) or on a feed (refresh, delete, report, back to the list).
// Hidden items take no room, so the visible buttons line up from the left; the star follows the
// unfollow flag. A tap only calls its block.
#include "ViewControllers/KvrMoreViewController/KvrMoreBlocks.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreButtonStrip.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreViewModel.h"

#include "ui/TableViewCell.h"

#include <optional>
#include <string>

namespace kvr {

class KvrMoreActionsCell : public ui::TableViewCell {
public:
    enum ItemIndex : size_t { CollectFriend, Refresh, Remark, Unfollow, Unfriend, UnfriendAndReport, DeleteFeed, ReportFeed, BackToFeedList };

    KvrMoreActionsCell();

    void configWithKvrMoreViewModel(const KvrMoreViewModel& viewModel, KvrMoreBlocks blocks);

    const KvrMoreButtonStrip& strip() const { return strip_; }
    const std::optional<std::string>& isCollected() const { return isCollected_; }

private:
    KvrMoreButtonStrip strip_;
    KvrMoreBlocks blocks_;
    std::optional<std::string> isCollected_;
};

} // namespace kvr
