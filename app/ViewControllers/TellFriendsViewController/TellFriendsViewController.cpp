/*
 * Shows the user's invitation page in a web view and shares a link to it through WeChat. Two
 * addresses are kept apart: the page loaded here is built from the session token, the shared link
 * from the invite code. viewDidLoad starts the load, and a finished load supplies the title and
 * the share button, whose tap leads to shareKvr.
 */
#include "ViewControllers/TellFriendsViewController/TellFriendsViewController.h"

#include "KShareMethod.h"
#include "KvrSettings.h"
#include "MySelfSingleton.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreViewController.h"

#include "ui/BarButtonItem.h"
#include "ui/ConstraintMaker.h"
#include "ui/Image.h"

namespace kvr {
namespace {

// The cast is unchecked, so only weak pointers to this class may be passed; an expired one gives
// null.
std::shared_ptr<TellFriendsViewController> screenOf(const std::weak_ptr<ui::ViewController>& weakScreen)
{
    return std::static_pointer_cast<TellFriendsViewController>(weakScreen.lock());
}

} // namespace

const std::shared_ptr<ui::WebView>& TellFriendsViewController::webView()
{
    if (!webView_) {
        webView_ = std::make_shared<ui::WebView>();
        webView_->delegate = std::dynamic_pointer_cast<ui::WebViewDelegate>(shared_from_this());
    }
    return webView_;
}

void TellFriendsViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->addSubview(webView());
    // The constraints refer to the superview, so the web view must have been added to it first.
    webView()->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    shareURLString_ = KvrSettings::current()->contentHost + "/activity/invite/index/" + MySelfSingleton::sharedInstance().token();
    webView()->loadURL(shareURLString_);
}

// Runs after each finished load, so following a link inside the page replaces both the title and
// the button.
void TellFriendsViewController::webViewDidFinishLoad(ui::WebView& webView)
{
    titleText_ = webView.stringByEvaluatingJavaScript("document.title");
    setTitle(titleText_);
    navigationItem().setRightBarButtonItem(
        ui::BarButtonItem::withImage(ui::Image::named("fenxianghuodong"), [weakSelf = weak_from_this()](ui::BarButtonItem&) {
            if (auto self = screenOf(weakSelf))
                self->shareBarButtonItemAction();
        }));
}

void TellFriendsViewController::shareBarButtonItemAction() { shareKvr(titleText_, shareURLString_); }

void TellFriendsViewController::shareKvr(const std::string& title, const std::string&)
{
    const auto image = ui::Image::named("gaosuFriend");
    const auto link = KvrSettings::current()->contentHost + "/activity/tell/index/" + MySelfSingleton::sharedInstance().invite_code();
    // Title, image and link are captured by value because the sheet can call back after this
    // method has returned.
    presentWeixinShareSheet(*this, [title, image, link](int scene) { KShareMethod::weixinShareWithTitle(title, "", image, link, scene); });
}

} // namespace kvr
