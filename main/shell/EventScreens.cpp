/*
 * Registers three event screens that are built from fixtures. The order and detail pages are made
 * directly from an id or a decoded event. The item page needs the current event first, so its
 * factory returns a small opener screen, which fetches the event on its first appearance, reads it
 * back from the cache and pushes the chosen item's page over itself.
 */
#include "shell/EventScreens.h"

#include "shell/Registry.h"

#include "Models/HomePageKvrEvent.h"
#include "Models/KvrModelMapper.h"
#include "ViewControllers/KvrEventDetailViewController/KvrEventDetailViewController.h"
#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailViewController.h"
#include "ViewControllers/KvrEventViewController/KvrEventViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "MainTabBarController.h"

#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

#include <utility>

namespace kvr::shell {
namespace {

/// Fetches the current event when it first appears and then opens item `item` of it over itself;
/// without such an item it shows why.
class KvrEventItemOpener : public ui::ViewController {
public:
    explicit KvrEventItemOpener(std::size_t item) : item_(item) {}

    void viewDidLoad() override
    {
        ui::ViewController::viewDidLoad();
        setTitle("活动");
        view()->setBackgroundColor(ui::Color::whiteColor());
        // The note starts without text and is filled only when the item cannot be opened.
        note_ = std::make_shared<ui::Label>(ui::Rect{20, 100, 280, 40});
        view()->addSubview(note_);
    }

    void viewDidAppear(bool animated) override
    {
        ui::ViewController::viewDidAppear(animated);
        const auto main = AppDelegate::shared().mainController();
        // Going back from the pushed page makes this screen appear again; without the flag it
        // would fetch and push once more. The exchange runs before the test of main, so an
        // appearance without a main controller uses up the one attempt as well.
        if (std::exchange(fetched_, true) || !main)
            return;
        main->getKvrEvent(ui::weakAction(this, &KvrEventItemOpener::openItem));
    }

private:
    void openItem()
    {
        const auto event = KvrNestCacheManager::defaultManager().getKvrEventMainCache();
        // Items count from 0: of three items, 2 opens the last and 3 shows the note.
        if (!event || item_ >= event->sub_item.size()) {
            note_->setText("没有这个活动项目");
            return;
        }
        auto page = std::make_shared<KvrEventViewController>(event->sub_item[item_]);
        page->hidesBottomBarWhenPushed = true;
        // Outside a navigation controller the page is dropped and nothing opens.
        if (auto* navigation = navigationController())
            navigation->pushViewController(page, true);
    }

    std::size_t item_;
    bool fetched_ = false;
    ui::LabelPtr note_;
};

} // namespace

void registerEventScreens(ScreenRegistry& screens)
{
    // {"id": "5090"}: the event order of that id.
    screens.add("KvrEventOrderDetailViewController", [](const nlohmann::json& fixture) {
        // Without an "id" the order 5048 is asked for.
        auto detail = std::make_shared<KvrEventOrderDetailViewController>(fixtureText(fixture, "id", "5048"));
        detail->hidesBottomBarWhenPushed = true;
        return detail;
    });
    // A home-page event as the home page's categories send it ("compain_name", "h5_link_url",
    // "is_can_share", "share_icon", ...).
    screens.add("KvrEventDetailViewController", [](const nlohmann::json& fixture) -> std::shared_ptr<ui::ViewController> {
        // A fixture that is not an object gives no event, and the factory then returns null
        // instead of a page.
        auto event = fixture.is_object() ? KvrModelMapper::modelFromJson<HomePageKvrEvent>(fixture) : nullptr;
        if (!event)
            return nullptr;
        auto page = std::make_shared<KvrEventDetailViewController>(event);
        page->hidesBottomBarWhenPushed = true;
        return page;
    });
    // {"item": 0}: that item of the current event, fetched anew ("GetActiveToFace").
    screens.add("KvrEventViewController", [](const nlohmann::json& fixture) -> std::shared_ptr<ui::ViewController> {
        const auto chosen = fixture.is_object() ? fixture.find("item") : fixture.end();
        // Only a non-negative whole number passes: parsed from JSON, -1, 1.5 and "1" give no
        // screen, while a missing "item" means the first one. Whether the item exists is known
        // only after the fetch.
        if (chosen != fixture.end() && !chosen->is_number_unsigned())
            return nullptr;
        return std::make_shared<KvrEventItemOpener>(chosen != fixture.end() ? chosen->get<std::size_t>() : 0);
    });
}

} // namespace kvr::shell
