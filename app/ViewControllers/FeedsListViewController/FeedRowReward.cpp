/*
 * Runs a reward from the tap on a row to the server's answer. `offer` turns away a missing feed
 * and the user's own, then packs what later steps need into one `RewardContext`. The pop-up's
 * confirm block passes that context to `sendReward`, whose reply handler gives it to
 * `rewardAnswered`. Screen, HUD view and row are held weakly throughout, so each step locks what
 * it needs and copes with what has gone.
 */
#include "ViewControllers/FeedsListViewController/FeedRowReward.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/FeedRequests.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/RewardViewController/RewardViewController.h"

namespace kvr::feedrowreward {
namespace {

constexpr double kFeedRowRewardHudSeconds = 0.5;

// `rewarded` may be empty, and so may `hudView`; the HUD calls then get a null view.
struct RewardContext {
    std::weak_ptr<ui::ViewController> screen;
    std::weak_ptr<ui::View> hudView;
    std::weak_ptr<FeedsListViewModel> row;
    std::string rechargeCaller;
    Rewarded rewarded;
};

void rewardAnswered(const RewardContext& context, const KvrResult& reply)
{
    const auto screen = context.screen.lock();
    if (!screen)
        return;
    const auto hudView = context.hudView.lock();
    // Tested ahead of the general failure branch, which would otherwise show this code as a plain
    // message without the recharge offer.
    if (reply.code == RewardFeedRequest::kNotEnoughBalance) {
        AccountBalanceViewController::offerRecharge(*screen, reply.msg, context.rechargeCaller);
        return;
    }
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(hudView.get(), true, reply.msg, kFeedRowRewardHudSeconds);
        return;
    }
    KvrNestUtility::showTextHudInView(hudView.get(), true, localizedString("Reward succeed"), kFeedRowRewardHudSeconds);
    // The list may have replaced its rows while the request ran. The success HUD has been shown by
    // then, but the count and the callback are skipped.
    if (const auto row = context.row.lock()) {
        row->addRewardCount();
        if (context.rewarded)
            context.rewarded(*row, reply);
    }
}

void sendReward(RewardContext context, const std::string& feedId, const std::string& money)
{
    auto request = std::make_shared<RewardFeedRequest>(MySelfSingleton::sharedInstance().token(), feedId, money);
    request->start([context = std::move(context)](const std::shared_ptr<net::Request>& done) { rewardAnswered(context, KvrResult::of(*done)); },
                   [](const std::shared_ptr<net::Request>&) {});
}

} // namespace

void offer(ui::ViewController& screen, ui::View* hudView, const std::shared_ptr<FeedsListViewModel>& row, std::string rechargeCaller,
           Rewarded rewarded)
{
    if (!row || !row->feed)
        return;
    if (row->feed->user_token == MySelfSingleton::sharedInstance().user_token()) {
        KvrNestUtility::showTextHudInView(hudView, true, "不能给自己打赏", kFeedRowRewardHudSeconds);
        return;
    }
    // `shared_from_this` needs a screen that is already owned by a `shared_ptr`.
    RewardContext context{std::static_pointer_cast<ui::ViewController>(screen.shared_from_this()),
                          hudView ? hudView->weak_from_this() : std::weak_ptr<ui::View>(), row, std::move(rechargeCaller),
                          std::move(rewarded)};
    auto reward = RewardViewController::initWithFeedId(row->feed->id.value_or(""));
    // The block is not mutable, so `sendReward` gets a copy of the context and a second confirm
    // would still find it whole.
    reward->setConfirmButtonActionBlock([context = std::move(context)](const std::string& feedId, const std::string& money) {
        const auto shown = context.screen.lock();
        if (!shown)
            return;
        popup::dismissPopupViewControllerAnimated(*shown, false, nullptr);
        sendReward(context, feedId, money);
    });
    popup::presentPopupViewController(screen, reward, true, nullptr);
}

} // namespace kvr::feedrowreward
