/*
 * Shows an event's web page and carries out the payments its script asks for. A script call has
 * its origin checked and becomes a pay request; the reply then either tells the page at once
 * (balance) or starts a payment app, whose success comes back later through paySuccess. The page's
 * address is judged again before it is told. Sharing runs beside this: the picture is fetched
 * ahead in viewDidLoad, and again on a tap only while none is held. Callbacks hold the controller
 * weakly, so an answer that comes after the screen is gone is dropped.
 */
#include "ViewControllers/KvrEventDetailViewController/KvrEventDetailViewController.h"

#include "ViewControllers/KvrEventDetailViewController/KvrEventPageHosts.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreViewController.h"

#include "KShareMethod.h"
#include "KvrNestUtility.h"
#include "KvrOutsideLink.h"
#include "Models/HttpRequest/EventRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"

#include "foundation/Log.h"
#include "ui/BarButtonItem.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr char kEventPagePayHandler[] = "payForJSInKvr";
constexpr char kEventPagePaidHandler[] = "payInKvrCallback";
// These are compared as text with the page's pay_type, so 3 and "3" mean the same. wxPaySuccess
// and alipayCallbackSuccess in the header write "4" and "5" as literals; change both places
// together.
constexpr char kEventPageBalancePay[] = "3";
constexpr char kEventPageWeChatPay[] = "4";
constexpr char kEventPageAlipay[] = "5";
constexpr double kEventPageMessageSeconds = 1;

/// A field of the page's payment call: a text, or a number as its decimal text.
std::optional<std::string> eventPagePayField(const nlohmann::json& data, const char* key)
{
    const auto found = data.find(key);
    // A missing key, null, boolean, array or object gives nothing, and payForJSInKvr then sends no
    // request. On data that is not a JSON object, find returns end(), so that case ends here too.
    // An empty text does pass.
    if (found == data.end() || !(found->is_string() || found->is_number()))
        return std::nullopt;
    return KvrModelMapper::textOfScalar(*found);
}

/// The still picture of a thumbnail: the first frame of an animated one.
ui::ImagePtr eventPageFirstFrame(const ui::ImagePtr& image)
{
    // A null image comes back null, and an image without frames comes back as it is.
    return image && !image->frames().empty() ? image->frames().front() : image;
}

} // namespace

// ---- State ----

const std::shared_ptr<ui::WebView>& KvrEventDetailViewController::webView()
{
    if (!webView_) {
        webView_ = std::make_shared<ui::WebView>();
        webView_->setBackgroundColor(ui::Color::white(0.973));
        // shared_from_this needs the controller to be owned by a shared_ptr already, so webView()
        // can't be called from a constructor.
        webView_->delegate = std::dynamic_pointer_cast<ui::WebViewDelegate>(shared_from_this());
    }
    return webView_;
}

std::string KvrEventDetailViewController::eventText(std::optional<std::string> HomePageKvrEvent::*field) const
{
    // A missing event and an unset field both read as empty text, so callers need no null check of
    // their own.
    return homePageKvrEvent_ ? (*homePageKvrEvent_.*field).value_or("") : std::string();
}

bool KvrEventDetailViewController::showsServicePage() const
{
    // Reads webView_ directly rather than through webView(), so asking does not create the view.
    return webView_ && eventpage::isServicePage(webView_->currentURL());
}

// ---- Load ----

void KvrEventDetailViewController::viewDidLoad()
{
    PayingViewController::viewDidLoad();
    setTitle(eventText(&HomePageKvrEvent::compain_name));
    view()->setBackgroundColor(ui::Color::white(0.973));
    view()->addSubview(webView());
    webView()->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });

    // Only a web page loads; anything else leaves the page empty (isWebPage logs its scheme).
    if (const auto pageURL = eventText(&HomePageKvrEvent::h5_link_url); KvrOutsideLink::isWebPage(pageURL))
        webView()->loadURL(pageURL);

    if (eventText(&HomePageKvrEvent::is_can_share) == "1") {
        // Fetches the picture ahead with no callback; it only lands in shareImage_, so a later tap
        // can open the sheet without waiting.
        downloadShareImage(nullptr);
        navigationItem().setRightBarButtonItem(ui::BarButtonItem::withImage(
            ui::Image::named("fenxianghuodong"), ui::weakAction(this, &KvrEventDetailViewController::shareBarButtonItemAction)));
    }

    bridge_ = ui::ScriptBridge::bridgeForWebView(webView());
    // Registered whatever page was loaded: the main frame can move to another address later, so
    // payForJSInKvr judges the origin at each call.
    bridge_->registerHandler(kEventPagePayHandler, ui::weakCall(this, &KvrEventDetailViewController::payForJSInKvr));
}

void KvrEventDetailViewController::webViewDidFinishLoad(ui::WebView& webView)
{
    setTitle(webView.stringByEvaluatingJavaScript("document.title"));
}

// ---- The page's payments ----

void KvrEventDetailViewController::payForJSInKvr(const nlohmann::json& data, const ui::ScriptBridge::Respond& respond,
                                                 const ui::PageCaller& caller)
{
    // The two conditions cover different cases: the first refuses a frame embedded in a service
    // page, the second a main frame that has moved to another origin.
    if (!caller.fromMainFrame || !eventpage::isServicePage(caller.mainFrameURL)) {
        KVR_LOGW("a payment call from a page that is not the service's main page was ignored");
        return;
    }
    const auto orderID = eventPagePayField(data, "play_order_id");
    const auto payType = eventPagePayField(data, "pay_type");
    if (!orderID || !payType) {
        KVR_LOGW("the event page asked to pay without an order id or a pay type; nothing was sent");
        respond(data);
        return;
    }
    // Tested before the request, so a WeChat payment that stops here sends no pay request to the
    // server.
    if (*payType == kEventPageWeChatPay && messengerMissing(view().get())) {
        respond(data);
        return;
    }
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    auto request = std::make_shared<KvrEventPayRequest>(MySelfSingleton::sharedInstance().token(), orderID, payType);
    const std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    // The pay type is captured by value because the reply needs it after this method has returned.
    // A request that fails only takes the progress display away.
    request->start(
        [weakSelf, payType = *payType](const std::shared_ptr<net::Request>& done) {
            if (auto self = std::static_pointer_cast<KvrEventDetailViewController>(weakSelf.lock()))
                self->payAnswered(payType, KvrResult::of(*done));
        },
        [weakSelf](const std::shared_ptr<net::Request>&) {
            if (auto self = weakSelf.lock())
                ui::ProgressHUD::hideAllForView(*self->view(), true);
        });
    // Echoes the page's own data and says nothing about the outcome; the page learns of success
    // through the handler that paySuccess calls.
    respond(data);
}

void KvrEventDetailViewController::payAnswered(const std::string& payType, const KvrResult& reply)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kEventPageMessageSeconds);
        return;
    }
    // value() throws on JSON that is not an object, hence the test first. Without a "pay_result"
    // the payment apps are handed a null value.
    const auto payResult = reply.result.is_object() ? reply.result.value("pay_result", nlohmann::json()) : nlohmann::json();
    // For a balance payment the successful reply is itself the payment, so the page is told now.
    // The other two still have to pass through their app. Another pay type starts nothing.
    if (payType == kEventPageBalancePay)
        paySuccess(kEventPageBalancePay);
    else if (payType == kEventPageWeChatPay)
        wxRechargeWithArg(payResult);
    else if (payType == kEventPageAlipay)
        alipayRechargeWithArg(payResult);
}

void KvrEventDetailViewController::paySuccess(const std::string& payType)
{
    // The page may have changed while a payment app was in front. The message carries the user's
    // token, so the address shown now must still be a service page.
    if (!bridge_ || !showsServicePage()) {
        KVR_LOGW("a payment went through while the event page is not shown; the page is not told");
        return;
    }
    bridge_->callHandler(kEventPagePaidHandler, {{"pay_type", payType}, {"token", MySelfSingleton::sharedInstance().token()}});
}

// ---- Sharing ----

void KvrEventDetailViewController::shareBarButtonItemAction()
{
    if (shareImage_) {
        presentShareSheet();
        return;
    }
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    const std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    // When no picture arrives the progress display goes and no sheet opens; shareImage_ stays
    // empty, so the next tap tries again.
    downloadShareImage([weakSelf](bool arrived) {
        auto self = std::static_pointer_cast<KvrEventDetailViewController>(weakSelf.lock());
        if (!self)
            return;
        ui::ProgressHUD::hideAllForView(*self->view(), true);
        if (arrived)
            self->presentShareSheet();
    });
}

void KvrEventDetailViewController::downloadShareImage(std::function<void(bool arrived)> done)
{
    const std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    ui::WebImage::shared().load(eventText(&HomePageKvrEvent::share_icon),
                                [weakSelf, done = std::move(done)](const ui::ImagePtr& image, const std::string&) {
                                    auto self = std::static_pointer_cast<KvrEventDetailViewController>(weakSelf.lock());
                                    if (!self)
                                        return;
                                    // A failed load leaves shareImage_ as it was. done still runs
                                    // then, with false, but not once the controller is gone.
                                    if (image)
                                        self->shareImage_ = eventPageFirstFrame(image);
                                    if (done)
                                        done(image != nullptr);
                                });
}

void KvrEventDetailViewController::presentShareSheet()
{
    const std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    presentWeixinShareSheet(*this, [weakSelf](int scene) {
        auto self = std::static_pointer_cast<KvrEventDetailViewController>(weakSelf.lock());
        if (!self)
            return;
        // The texts and picture are read when a scene is chosen, not when the sheet opens.
        KShareMethod::weixinShareWithTitle(self->eventText(&HomePageKvrEvent::share_title), "", self->shareImage_,
                                           self->eventText(&HomePageKvrEvent::share_link), scene);
    });
}

} // namespace kvr
