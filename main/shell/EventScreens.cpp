#include "shell/EventScreens.h"

#include "shell/Registry.h"

#include "Models/HomePageKvrEvent.h"
#include "Models/KvrModelMapper.h"
#include "ViewControllers/KvrEventDetailViewController/KvrEventDetailViewController.h"
#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailViewController.h"

namespace kvr::shell {

void registerEventScreens(ScreenRegistry& screens)
{
    // {"id": "5090"}: the event order of that id.
    screens.add("KvrEventOrderDetailViewController", [](const nlohmann::json& fixture) {
        auto detail = std::make_shared<KvrEventOrderDetailViewController>(fixtureText(fixture, "id", "5048"));
        detail->hidesBottomBarWhenPushed = true;
        return detail;
    });
    // A home-page event as the home page's categories send it ("compain_name", "h5_link_url",
    // "is_can_share", "share_icon", ...).
    screens.add("KvrEventDetailViewController", [](const nlohmann::json& fixture) -> std::shared_ptr<ui::ViewController> {
        auto event = fixture.is_object() ? KvrModelMapper::modelFromJson<HomePageKvrEvent>(fixture) : nullptr;
        if (!event)
            return nullptr;
        auto page = std::make_shared<KvrEventDetailViewController>(event);
        page->hidesBottomBarWhenPushed = true;
        return page;
    });
}

} // namespace kvr::shell
