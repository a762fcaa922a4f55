#include "ViewControllers/NoticeScreens/NoticeScreenSupport.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Resources/LocalizedString.h"

#include "net/Request.h"
#include "services/im/ChatClient.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/ViewController.h"

#include <algorithm>

namespace kvr::noticescreen {

void push(ui::ViewController& screen, const std::shared_ptr<ui::ViewController>& next, bool animated, TabBar tabBar)
{
    auto* navigation = screen.navigationController();
    if (!navigation)
        return;
    next->hidesBottomBarWhenPushed = tabBar == TabBar::hidden;
    navigation->pushViewController(next, animated);
}

void send(ui::ViewController& screen, const std::shared_ptr<net::Request>& request, std::function<void(const KvrResult&)> arrived,
          std::function<void(const net::Request&)> failed)
{
    KvrNestUtility::showHudWithTextInView(screen.view().get(), true, localizedString("Processing"));
    request->start(
        [kept = screen.shared_from_this(), arrived](const std::shared_ptr<net::Request>& finished) {
            ui::ProgressHUD::hideAllForView(*kept->view(), true);
            arrived(KvrResult::of(*finished));
        },
        [kept = screen.shared_from_this(), failed](const std::shared_ptr<net::Request>& finished) {
            ui::ProgressHUD::hideAllForView(*kept->view(), true);
            if (failed)
                failed(*finished);
        });
}

void markAccountRead(KvrSystemAccount account)
{
    svc::im::ChatClient::sharedClient().conversationManager().markAllMessagesReadInSession(
        {KvrServiceAccounts::accountId(account), svc::im::SessionType::P2P});
}

void mergeNotices(std::vector<std::shared_ptr<KvrMessage>>& list, const std::vector<std::shared_ptr<KvrMessage>>& received)
{
    for (const auto& notice : received)
        if (notice->id)
            std::erase_if(list, [&](const std::shared_ptr<KvrMessage>& listed) { return listed->id == notice->id; });
    list.insert(list.begin(), received.begin(), received.end());
}

} // namespace kvr::noticescreen
