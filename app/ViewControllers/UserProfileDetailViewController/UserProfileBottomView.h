#pragma once
// The action bar at the bottom of another user's profile: follow, chat and, for a god, the order
// button that takes the rest of the row. Followed users lose the follow button; the chat button
// always shows. Taps go to the page with the tapped button.
#include "ui/Button.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace kvr {

class UserProfileBottomView : public ui::View {
public:
    using ButtonBlock = std::function<void(ui::Button& tapped)>;

    explicit UserProfileBottomView(ui::Rect frame = {});

    const ui::ButtonPtr& followUserButton() const { return followUserButton_; }
    const ui::ButtonPtr& chatToUserButton() const { return chatToUserButton_; }
    const ui::ButtonPtr& orderUserButton() const { return orderUserButton_; }
    const std::shared_ptr<ui::View>& followButtonRightSeparator() const { return followButtonRightSeparator_; }
    const std::shared_ptr<ui::View>& chatButtonLeftSeparator() const { return chatButtonLeftSeparator_; }
    const std::shared_ptr<ui::View>& bottomViewTopSeparator() const { return bottomViewTopSeparator_; }
    /// The follow and chat buttons' width: 75 on 4.7-inch screens, 83 on 5.5-inch ones, else 64.
    double buttonWidth() const { return buttonWidth_; }

    ButtonBlock followUserButtonActionBlock;
    ButtonBlock chatToUserButtonActionBlock;
    ButtonBlock orderUserButtonActionBlock;

    /// Shows the buttons of a god's or another user's profile, followed or not.
    void updateButtonsLayoutWithIsGod(bool isGod, bool isFollowed);
    /// The order button reads "Play Together" when accounts are hidden, else "Order TA".
    void chooseOrderButtonTitleWith(bool isAccountHidden);

    void layoutSubviews() override;

private:
    ui::ButtonPtr followUserButton_;
    ui::ButtonPtr chatToUserButton_;
    ui::ButtonPtr orderUserButton_;
    std::shared_ptr<ui::View> followButtonRightSeparator_;
    std::shared_ptr<ui::View> chatButtonLeftSeparator_;
    std::shared_ptr<ui::View> bottomViewTopSeparator_;
    double buttonWidth_ = 0;
    bool isGod_ = true;
    bool isFollowed_ = false;
};

} // namespace kvr
