// The red points and count badges over the tabs and the centre button.
#include "MainTabBarController.h"

#include "KvrNestUtility.h"
#include "KvrServiceAccounts.h"
#include "MySelfSingleton.h"
#include "NotifyMessageManager.h"

#include "foundation/TextValue.h"
#include "services/im/ChatClient.h"
#include "ui/Application.h"
#include "ui/Font.h"

#include <string>

namespace kvr {
namespace {

// Sizes and positions are in the tab bar's own coordinates, since the badges are its subviews.
constexpr double kBadgeTop = 4;
constexpr double kRedPointSize = 8;
constexpr double kCountHeight = 18;

/// Shows `count` on a count label: below 10 in the 11-point font, 18 wide; up to 99 in the
/// 10-point font, 24 wide; from 100 "99+", 24 wide. The label's left edge stays at `x`.
void showCount(ui::Label& label, long count, double x)
{
    // A count of 0 would be shown as "0", so callers hide the label themselves in that case.
    // Examples: 7 gives "7" at 18 wide, 42 gives "42" at 24 wide, 100 gives "99+".
    const bool small = count < 10;
    label.setText(count >= 100 ? "99+" : std::to_string(count));
    label.setFont(ui::Font::systemFont(small ? 11 : 10));
    label.setFrame({x, kBadgeTop, small ? 18.0 : 24.0, kCountHeight});
    label.setHidden(false);
}

// A key that is absent from the store counts as 0, so callers need no check of their own.
long countIn(const NotifyMessageManager::Dictionary& counts, const char* key)
{
    const auto found = counts.find(key);
    return found == counts.end() ? 0 : ns::TextValue::intValue(found->second);
}

// A badge starts hidden, so adding it to the bar shows nothing until an update finds something to
// report.
std::shared_ptr<ui::Label> makeBadge(std::shared_ptr<ui::Label> label, long tag)
{
    label->setTag(tag);
    label->setHidden(true);
    return label;
}

} // namespace

const std::shared_ptr<ui::Label>& MainTabBarController::explorationRedPointView()
{
    if (!explorationRedPoint_) {
        explorationRedPoint_ = makeBadge(KvrNestUtility::getRedPointRedPoint(), kExplorationRedPointTag);
        // Tab 1 has its centre at 1.5 tab widths. With tabs 75 wide the point starts at 75 * 1.5 +
        // 8 = 120.5, just right of the centre at 112.5.
        explorationRedPoint_->setFrame({tabWidth() * 1.5 + 8, kBadgeTop, kRedPointSize, kRedPointSize});
    }
    return explorationRedPoint_;
}

// No frame is set here, because showCount places and sizes a count label each time it shows one.
const std::shared_ptr<ui::Label>& MainTabBarController::explorationRedCountLabel()
{
    if (!explorationRedCount_)
        explorationRedCount_ = makeBadge(KvrNestUtility::getUIRedCountLabel(), kExplorationRedCountTag);
    return explorationRedCount_;
}

const std::shared_ptr<ui::Label>& MainTabBarController::aboutMeRedPointView()
{
    if (!aboutMeRedPoint_) {
        aboutMeRedPoint_ = makeBadge(KvrNestUtility::getRedPointRedPoint(), kAboutMeRedPointTag);
        // The same rule for tab 4: with tabs 75 wide, 75 * 4.5 + 5 = 342.5.
        aboutMeRedPoint_->setFrame({tabWidth() * 4.5 + 5, kBadgeTop, kRedPointSize, kRedPointSize});
    }
    return aboutMeRedPoint_;
}

const std::shared_ptr<ui::Label>& MainTabBarController::messageCountLabel()
{
    if (!messageCount_)
        messageCount_ = makeBadge(KvrNestUtility::getUIRedCountLabel(), kMessageCountTag);
    return messageCount_;
}

const std::shared_ptr<ui::Label>& MainTabBarController::orderCompleteGodCountLabel()
{
    if (!orderCompleteGodCount_)
        orderCompleteGodCount_ = makeBadge(KvrNestUtility::getUIRedCountLabel(), kOrderCompleteGodCountTag);
    return orderCompleteGodCount_;
}

// The accessors create the labels on first use. viewDidLoad adds the centre button after them,
// which is why viewDidAppear brings the order count to the front again.
void MainTabBarController::addBadgeViews()
{
    for (const auto& badge : {explorationRedPointView(), explorationRedCountLabel(), aboutMeRedPointView(),
                              messageCountLabel(), orderCompleteGodCountLabel()})
        tabBar().addSubview(badge);
}

void MainTabBarController::updateTabBarBadgeValue()
{
    // A visitor has no counts of his own, so all five badges are hidden and the store is not read.
    if (MySelfSingleton::sharedInstance().isGuest()) {
        for (const auto& badge : {explorationRedPointView(), explorationRedCountLabel(), aboutMeRedPointView(),
                                  messageCountLabel(), orderCompleteGodCountLabel()})
            badge->setHidden(true);
        return;
    }
    // Without stored counts the badges stay as they are.
    const auto counts = NotifyMessageManager::getNotifyMessageDict();
    if (!counts)
        return;

    // Any one of the three counts is enough for the red point on Me, which carries no number.
    const bool orderOrCoupon = countIn(*counts, NotifyMessageManager::kGodOrder) > 0 ||
                               countIn(*counts, NotifyMessageManager::kBuyerOrder) > 0 ||
                               countIn(*counts, NotifyMessageManager::kCoupon) > 0;
    aboutMeRedPointView()->setHidden(!orderOrCoupon);
    if (orderOrCoupon)
        notifyScreensOfMeTab();

    // On Exploration a reply count takes precedence over the plain point, as both sit in almost
    // the same place. With 3 replies and 5 new feeds the label shows "3" and the point is hidden.
    const long replies = countIn(*counts, NotifyMessageManager::kFeedReplied);
    if (replies > 0) {
        explorationRedPointView()->setHidden(true);
        showCount(*explorationRedCountLabel(), replies, tabWidth() * 1.5 + 5);
    } else {
        explorationRedCountLabel()->setHidden(true);
        const bool newFeeds = countIn(*counts, NotifyMessageManager::kFeedCreated) > 0 ||
                              countIn(*counts, NotifyMessageManager::kOfficialActivity) > 0 ||
                              countIn(*counts, NotifyMessageManager::kFeedFavourite) > 0;
        if (!newFeeds)
            return;
        explorationRedPointView()->setHidden(false);
    }
    // Reached only when Exploration has a count or a point to show.
    notifyScreensOfExplorationTab();
}

void MainTabBarController::setupUnreadMessageCount()
{
    if (MySelfSingleton::sharedInstance().isGuest())
        return;
    // Unread messages from the order request account go to the centre button, all others to the
    // Message tab. With 2 unread there and chats of 3 and 4, the button shows 2 and the tab 7.
    const auto orderAccount = KvrServiceAccounts::accountId(KvrSystemAccount::OrderRequest);
    long messages = 0;
    unsigned long orders = 0;
    for (const auto& recent : svc::im::ChatClient::sharedClient().conversationManager().allRecentSessions()) {
        // A negative count must be raised to 0 before the cast, since -1 would become a huge
        // unsigned number.
        if (recent.session.sessionId == orderAccount)
            orders += static_cast<unsigned long>(std::max(recent.unreadCount, 0));
        else
            messages += recent.unreadCount;
    }
    // Null until buildTabs has run; until then neither the Message badge nor the icon badge is
    // touched.
    if (messageNavigation_)
        updateTabBarMessageCount(messages);
    updateOrderGodCompleteCount(orders);
}

void MainTabBarController::updateTabBarMessageCount(long count)
{
    // Tests the field instead of calling the accessor, so a count that comes early does not create
    // the label.
    if (messageCount_) {
        if (count <= 0)
            messageCount_->setHidden(true);
        else
            showCount(*messageCount_, count, tabWidth() * 3.5 + 5);
    }
    // Set even when there is no label, and for 0 as well. Counts from setupUnreadMessageCount
    // leave out the order request account.
    ui::Application::shared().setApplicationIconBadgeNumber(count);
}

void MainTabBarController::updateOrderGodCompleteCount(unsigned long count)
{
    // The accessor creates the label if needed, so this works before addBadgeViews too.
    auto& label = *orderCompleteGodCountLabel();
    if (count == 0) {
        label.setText("0");
        label.setHidden(true);
        return;
    }
    // The cap keeps the cast to long in range and does not alter the text, since anything from 100
    // up reads "99+".
    showCount(label, static_cast<long>(std::min<unsigned long>(count, 1000)), tabWidth() * 2.5 + 5);
}

} // namespace kvr
