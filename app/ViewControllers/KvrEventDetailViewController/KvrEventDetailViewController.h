#pragma once
// The page of an event of the home tab: the service's web page under the event's name (then the
// page's own title), whose script may ask the app to pay one of the user's event play orders
// ("payForJSInKvr" with {"play_order_id", "pay_type"}: "3" balance, "4" WeChat Pay, "5" Alipay).
// The page hears of a payment that went through by its handler "payInKvrCallback" with
// {"pay_type", "token"}. Only the service's own pages (KvrEventPageHosts) may use the bridge, and
// only from their main frame: any other call gets no request and no answer. An event that allows
// sharing has a share button that sends the event to a WeChat chat or the moments timeline.
//
// The payment apps' results land here as on every paying screen; a wallet result that comes only
// through an opened URL does not reach the page.
#include "Models/HomePageKvrEvent.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Payments/PayingScreen.h"

#include "ui/Image.h"
#include "ui/ScriptBridge.h"
#include "ui/WebView.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class KvrEventDetailViewController : public PayingViewController, public ui::WebViewDelegate {
public:
    KvrEventDetailViewController() = default;
    /// `initWithHomePageKvrEvent:`: the page of an event of the home tab.
    explicit KvrEventDetailViewController(std::shared_ptr<HomePageKvrEvent> event) : homePageKvrEvent_(std::move(event)) {}

    const std::shared_ptr<HomePageKvrEvent>& homePageKvrEvent() const { return homePageKvrEvent_; }
    /// The page's view, made on first use.
    const std::shared_ptr<ui::WebView>& webView();
    /// The script bridge of the page; none before the view has loaded.
    const std::shared_ptr<ui::ScriptBridge>& bridge() const { return bridge_; }
    /// The share thumbnail, once downloaded.
    const ui::ImagePtr& shareImage() const { return shareImage_; }

    /// Tells the page that its payment of `payType` went through.
    void paySuccess(const std::string& payType);
    void wxPaySuccess() override { paySuccess("4"); }
    void alipayCallbackSuccess() override { paySuccess("5"); }
    /// The page hears only the wallet's own callback.
    bool takesWalletUrlResults() const override { return false; }

    void shareBarButtonItemAction();

    void viewDidLoad() override;
    void webViewDidFinishLoad(ui::WebView& webView) override;

private:
    /// Whether the main frame shows one of the service's pages now.
    bool showsServicePage() const;
    void payForJSInKvr(const nlohmann::json& data, const ui::ScriptBridge::Respond& respond, const ui::PageCaller& caller);
    void payAnswered(const std::string& payType, const KvrResult& reply);
    void downloadShareImage(std::function<void(bool arrived)> done);
    void presentShareSheet();
    std::string eventText(std::optional<std::string> HomePageKvrEvent::*field) const;

    std::shared_ptr<HomePageKvrEvent> homePageKvrEvent_;
    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<ui::ScriptBridge> bridge_;
    ui::ImagePtr shareImage_;
};

} // namespace kvr
