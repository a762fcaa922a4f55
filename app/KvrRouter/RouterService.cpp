#include "KvrRouter/RouterService.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "MainTabBarController.h"
#include "MySelfSingleton.h"
#include "Vender/CloudMessage/KvrMessage/KvrZazService.h"
#include "ViewControllers/FeedDetailViewController/FeedDetailViewController.h"
#include "ViewControllers/GroupDetailViewController/GroupDetailViewController.h"
#include "ViewControllers/OrderViewController/OrderViewController.h"
#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "foundation/Log.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/WebImage.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace kvr {

namespace {

constexpr size_t kMaxIdLength = 64;
/// The most digits a server's numeric id has (an unsigned 64-bit number).
constexpr size_t kMaxNumericIdDigits = 20;

using Items = std::map<std::string, std::string>;
using ScreenMaker = std::function<ui::ViewControllerPtr(std::optional<std::string> id)>;

/// A page a link can open: the key of its id, whether that id is a number (a feed or a group) or
/// else a plain id (a user's token), and how its screen is made (none: no screen).
struct Page {
    std::string_view type;
    std::string_view idKey;
    ScreenMaker make;
    bool numericId = false;
};

/// A whole number of 1 to 20 digits, no sign.
bool isNumericLinkId(std::string_view value)
{
    return !value.empty() && value.size() <= kMaxNumericIdDigits &&
           std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const std::vector<Page>& pages()
{
    static const std::vector<Page> table{
        {"app_start", {}, nullptr},
        {"user_detail", "token",
         [](std::optional<std::string> id) { return std::make_shared<UserProfileDetailViewController>(std::move(id)); }},
        {"dongtai_detail", "dongtai_id",
         [](std::optional<std::string> id) { return std::make_shared<FeedDetailViewController>(std::move(id)); }, true},
        {"group_detail", "group_id",
         [](std::optional<std::string> id) { return std::make_shared<GroupDetailViewController>(std::move(id)); }, true},
    };
    return table;
}

/// The page of a link's type; a type this client does not know still brings the selected tab
/// back to its root, and opens nothing more.
const Page& pageOfType(std::string_view type)
{
    static const Page unknown{"", {}, nullptr};
    const auto& table = pages();
    const auto page = std::find_if(table.begin(), table.end(), [&](const Page& p) { return p.type == type; });
    if (page != table.end())
        return *page;
    KVR_LOGW("link to an unknown page type: the tab goes back to its root only");
    return unknown;
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

/// The navigation controller of the tab bar's selected tab, once the tab bar exists.
ui::NavigationController* selectedTabNavigation()
{
    const auto tabBar = AppDelegate::shared().mainController();
    return tabBar ? dynamic_cast<ui::NavigationController*>(tabBar->selectedViewController()) : nullptr;
}

/// The web pictures go, then the session ends through the client's one logout, which removes the
/// per-user caches and the session archives.
void cleanCaches()
{
    ui::WebImage::shared().clearDisk();
    KvrZazService::sharedInstance().endSession();
}

/// Clearing the caches logs the user out, so the user is asked first.
void askToCleanCaches()
{
    auto alert = std::make_shared<ui::AlertView>("提示", "清除缓存后需要重新登录，确定清除吗？",
                                                 std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                                 std::vector<std::string>{"确定"});
    alert->showWithBlock([](long buttonIndex) {
        if (buttonIndex == 1)
            cleanCaches();
    });
}

/// Whether the page opened (or, for the start page, the tab went back to its root).
bool openPage(const Page& page, const Items& items)
{
    std::optional<std::string> id;
    if (!page.idKey.empty()) {
        if (const auto found = items.find(std::string(page.idKey)); found != items.end()) {
            if (!(page.numericId ? isNumericLinkId(found->second) : RouterService::isPlainId(found->second))) {
                KVR_LOGW("link to {} refused: its {} is not an id", page.type, page.idKey);
                return false;
            }
            id = found->second;
        }
    }
    if (MySelfSingleton::sharedInstance().token().empty())
        return false;
    auto* top = ui::currentViewController();
    if (dynamic_cast<OrderViewController*>(top) || dynamic_cast<SelectGodViewController*>(top))
        top->dismissViewController(false);
    auto* navigation = selectedTabNavigation();
    if (!navigation)
        return false;
    navigation->popToRootViewController(false);
    if (!page.make)
        return true;
    auto screen = page.make(std::move(id));
    screen->hidesBottomBarWhenPushed = true;
    navigation->pushViewController(screen, true);
    return true;
}

} // namespace

std::map<std::string, std::string> RouterService::queryItemsOfUrl(std::string_view url)
{
    Items items;
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || url.substr(0, colon) != kScheme)
        return items;
    const auto question = url.find('?');
    if (question == std::string_view::npos)
        return items;
    auto query = url.substr(question + 1);
    query = query.substr(0, query.find('#'));
    if (query.empty())
        return items;
    for (const auto pair : split(query, '&')) {
        const auto parts = split(pair, '=');
        if (parts.size() == 2 && !parts[0].empty() && !parts[1].empty())
            items[std::string(parts[0])] = std::string(parts[1]);
    }
    return items;
}

bool RouterService::isPlainId(std::string_view value)
{
    return value.size() <= kMaxIdLength && KvrNestUtility::isPlainName(value);
}

bool RouterService::routeByUrl(const std::string& url)
{
    const auto items = queryItemsOfUrl(url);
    if (const auto clean = items.find("cleanCache"); clean != items.end()) {
        if (clean->second != "1")
            return false;
        askToCleanCaches();
        return true;
    }
    const auto pageType = items.find("page_type");
    if (pageType == items.end()) {
        if (!items.empty())
            KVR_LOGW("link without a page type ignored");
        return false;
    }
    return openPage(pageOfType(pageType->second), items);
}

} // namespace kvr
