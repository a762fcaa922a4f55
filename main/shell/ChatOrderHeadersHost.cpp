/*
 * Builds the two order headers from one fixture: the JSON becomes an identity model, which a
 * MessageOrderViewModel wraps, and each view is configured from that. The callbacks are attached
 * before the view model is applied, and each one only logs its action.
 */
#include "shell/ChatOrderHeadersHost.h"

#include "Models/KvrModelMapper.h"
#include "Models/MessageOrderViewModel.h"
#include "Views/InviteGodInMessageView/InviteGodInMessageView.h"
#include "Views/MessageOrderProgressView/MessageOrderProgressView.h"

#include "foundation/Log.h"
#include "ui/Screen.h"

namespace kvr::shell {
namespace {

MessageOrderViewModel hostedOrderState(const nlohmann::json& fixture)
{
    // A fixture that is not an object is read as an empty one, so the headers then show a model
    // with no fields given.
    return MessageOrderViewModel(KvrModelMapper::modelFromJson<UserIdentityModel>(fixture.is_object() ? fixture : nlohmann::json::object()));
}

std::function<void()> hostedHeaderTap(const char* action)
{
    // The closure keeps the bare pointer, not a copy of the text, so callers must pass a string
    // that outlives the view, such as a literal.
    return [action] { KVR_LOGI("hosted order header: {}", action); };
}

} // namespace

void registerChatOrderHeadersHost(ViewRegistry& views)
{
    views.add("MessageOrderProgressView", [](const nlohmann::json& fixture) {
        const auto state = hostedOrderState(fixture);
        // The layout is fixed at construction, so the state has to be read before the panel is
        // made.
        auto panel = std::make_shared<MessageOrderProgressView>(
            ui::Rect{0, 0, ui::Screen::main().bounds().width(), MessageOrderProgressView::kHeight},
            state.isSeller() ? MessageOrderProgressView::kSellerType : MessageOrderProgressView::kBuyerType);
        panel->completeBlock = hostedHeaderTap("complete");
        panel->complainBlock = hostedHeaderTap("appeal");
        panel->rateBlock = hostedHeaderTap("rate");
        panel->callBlock = hostedHeaderTap("call");
        panel->jumpBlock = hostedHeaderTap("open");
        panel->configWithViewModel(state);
        return panel;
    });
    views.add("InviteGodInMessageView", [](const nlohmann::json& fixture) {
        auto bar = std::make_shared<InviteGodInMessageView>(
            ui::Rect{0, 0, ui::Screen::main().bounds().width(), InviteGodInMessageView::kHeight});
        bar->setInviteGodBolck(hostedHeaderTap("order TA"));
        bar->configWithViewModel(hostedOrderState(fixture));
        return bar;
    });
}

} // namespace kvr::shell
