/*
 * Builds a chat input bar with a session configuration and a delegate that stands in for the chat
 * screen. A recording report from the bar goes to the delegate, which sets the bar's recording
 * state in return; texts and panel items are only logged. The bar owns both helpers through
 * associated objects, while the delegate refers back to it weakly.
 */
#include "shell/ChatInputHost.h"

#include "Vender/CloudMessage/KvrMessage/ZIZESessionConfig.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Input/ZazInputView.h"
#include "Vender/CloudMessage/ZazKit/ZazUIConfig.h"

#include "foundation/Log.h"
#include "ui/Screen.h"

namespace kvr::shell {
namespace {

/// What a chat screen does with the bar's reports, as far as the bar shows it.
class HostedChatActions final : public ZazInputActionDelegate {
public:
    explicit HostedChatActions(std::weak_ptr<ZazInputView> input) : input_(std::move(input)) {}

    void onStartRecording() override { setRecording(true); }
    void onStopRecording() override { setRecording(false); }
    void onCancelRecording() override { setRecording(false); }
    void onSendText(const std::string& text) override { KVR_LOGI("hosted chat sends a text of {} bytes", text.size()); }
    void onTapMediaItem(const ZazMediaItem& item) override { KVR_LOGI("hosted chat: more-panel item {}", item.tag); }

private:
    void setRecording(bool recording)
    {
        // Nothing happens once the bar is gone.
        if (const auto input = input_.lock())
            input->setRecording(recording);
    }

    // Weak because the bar keeps this object alive; a shared pointer here would form a cycle and
    // neither would be freed.
    std::weak_ptr<ZazInputView> input_;
};

svc::im::SessionType hostedSessionKind(const nlohmann::json& fixture)
{
    // A missing kind counts as 0, and numbers other than 1 and 2 end as one-to-one too, 7 for
    // example.
    const auto kind = fixture.is_object() ? fixture.value("kind", 0) : 0;
    switch (kind) {
    case 1:
        return svc::im::SessionType::Team;
    case 2:
        return svc::im::SessionType::ChatRoom;
    default:
        return svc::im::SessionType::P2P;
    }
}

} // namespace

void registerChatInputHost(ViewRegistry& views)
{
    views.add("ZazInputView", [](const nlohmann::json& fixture) {
        const double width = ui::Screen::main().bounds().width();
        auto input = ZazInputView::initWithFrame({0, 0, width, ZazUIConfig::topInputViewHeight()});
        // The space above the bar takes up changes in the parent's height, so the bar keeps its
        // distance from the bottom.
        input->setAutoresizingMask(ui::Autoresizing::FlexibleTopMargin);
        auto config = std::make_shared<ZIZESessionConfig>();
        // The session and the order button's flag are set before the bar receives the
        // configuration, so it finds them in place from the start.
        config->setSession({"hosted", hostedSessionKind(fixture)});
        config->setShowOrderBtn(fixture.is_object() && fixture.value("showOrderBtn", false));
        auto actions = std::make_shared<HostedChatActions>(input);
        input->setInputConfig(config);
        input->setInputActionDelegate(actions);
        // The bar holds both weakly; the view keeps them as long as it lives.
        input->setAssociatedObject("sessionConfig", std::shared_ptr<ZazSessionConfig>(config));
        input->setAssociatedObject("actionDelegate", std::shared_ptr<ZazInputActionDelegate>(actions));
        return std::shared_ptr<ui::View>(input);
    });
}

} // namespace kvr::shell
