/*
 * Shows an event's web page with a sign-up button and hands the same event on to the order form.
 * The web view and the button are made on first use by their getters, and viewDidLoad puts them on
 * the screen. The layout pass then places both together, and a tap on the button ends in
 * enrollButtonAction.
 */
#include "ViewControllers/KvrEventViewController/KvrEventViewController.h"

#include "KvrOutsideLink.h"
#include "ViewControllers/OrderKvrEventViewController/KvrEventEnrollButton.h"
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventViewController.h"

#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {
KvrEventViewController::KvrEventViewController(std::shared_ptr<KvrEvent> kvrEvent)
    : kvrEvent_(std::move(kvrEvent))
{
}

const std::shared_ptr<ui::WebView>& KvrEventViewController::webView()
{
    // Made once and kept, so later calls such as those from the layout pass get the view that is
    // already on the screen.
    if (!webView_) {
        webView_ = std::make_shared<ui::WebView>();
        webView_->scrollView()->showsVerticalScrollIndicator = false;
        webView_->scrollView()->showsHorizontalScrollIndicator = false;
    }
    return webView_;
}

const ui::ButtonPtr& KvrEventViewController::enrollButton()
{
    if (!enrollButton_) {
        // The action holds the screen weakly: the screen owns the button, and a strong reference
        // back would keep both alive forever.
        enrollButton_ = kvrEventEnrollButton(ui::weakAction(this, &KvrEventViewController::enrollButtonAction));
    }
    return enrollButton_;
}

void KvrEventViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(kvrEvent_->huodong_name.value_or(""));
    view()->setBackgroundColor(ui::Color::whiteColor());
    automaticallyAdjustsScrollViewInsets = false;
    view()->addSubview(webView());
    view()->addSubview(enrollButton());
    // Only a web page loads; anything else leaves the page empty (isWebPage logs its scheme).
    if (const auto pageURL = kvrEvent_->huodong_url.value_or(""); KvrOutsideLink::isWebPage(pageURL))
        webView()->loadURL(pageURL);
}

void KvrEventViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    layOutAboveKvrEventEnrollButton(*this, *webView(), *enrollButton());
}

void KvrEventViewController::enrollButtonAction()
{
    // Without a navigation controller there is nothing to push onto, and the tap does nothing.
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<OrderKvrEventViewController>(kvrEvent_), true);
}

} // namespace kvr
