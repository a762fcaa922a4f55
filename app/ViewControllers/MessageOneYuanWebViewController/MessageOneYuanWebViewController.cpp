/*
 * Shows a notice's page and, where the notice allows it, lets the user share it. viewDidLoad sets
 * the title, decides on the share button, adds the web view and then loads the link. A tap on the
 * button opens a sheet, and the scene chosen there goes on to KShareMethod with the share title
 * and link.
 */
#include "ViewControllers/MessageOneYuanWebViewController/MessageOneYuanWebViewController.h"

#include "KShareMethod.h"
#include "KvrOutsideLink.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreViewController.h"

#include "ui/BarButtonItem.h"
#include "ui/ConstraintMaker.h"
#include "ui/WeakCall.h"

namespace kvr {

const std::shared_ptr<ui::WebView>& MessageOneYuanWebViewController::webView()
{
    if (!webView_)
        webView_ = std::make_shared<ui::WebView>();
    return webView_;
}

bool MessageOneYuanWebViewController::canShare() const
{
    // The flag has to be exactly the text "1", and the share link must not be empty; either alone
    // gives no button.
    return messageOneYuanCompeteViewModel.is_can_share == "1" && !messageOneYuanCompeteViewModel.share_url.value_or("").empty();
}

std::string MessageOneYuanWebViewController::shareLink() const { return messageOneYuanCompeteViewModel.share_url.value_or(""); }

void MessageOneYuanWebViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(messageOneYuanCompeteViewModel.link_title.value_or(""));
    // Asked once is enough, since the row is const and the answer cannot change later.
    if (canShare()) {
        auto item = ui::BarButtonItem::withImage(ui::Image::named("fenxianghuodong"),
                                                 ui::weakAction(this, &MessageOneYuanWebViewController::shareBarButtonItemAction));
        navigationItem().setRightBarButtonItem(item);
    }
    view()->addSubview(webView());
    webView()->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    const auto url = messageOneYuanCompeteViewModel.link_url.value_or("");
    if (KvrOutsideLink::isWebPage(url))
        webView()->loadURL(url);
}

void MessageOneYuanWebViewController::shareBarButtonItemAction()
{
    // The choice may come after the screen is gone, so the sheet's block holds it weakly and then
    // shares nothing.
    presentWeixinShareSheet(*this, [weak = weak_from_this()](int scene) {
        const auto self = std::static_pointer_cast<MessageOneYuanWebViewController>(weak.lock());
        if (!self)
            return;
        KShareMethod::weixinShareWithTitle(self->messageOneYuanCompeteViewModel.share_title.value_or(""), "",
                                           ui::Image::named(kShareImageName), self->shareLink(), scene);
    });
}

} // namespace kvr
