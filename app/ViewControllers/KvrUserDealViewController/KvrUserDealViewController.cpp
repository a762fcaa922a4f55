/*
 * Shows the user agreement as a web page under a plain white strip. The views are built once in
 * viewDidLoad(), while the page is loaded on every viewWillAppear(), so returning to the screen
 * loads it again. A failed load shows a short message and then leaves the screen.
 */
#include "ViewControllers/KvrUserDealViewController/KvrUserDealViewController.h"

#include "KvrNestUtility.h"
#include "KvrSettings.h"
#include "Resources/LocalizedString.h"

#include "foundation/Log.h"
#include "ui/ConstraintMaker.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {

void KvrUserDealViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("The Kestrova user agreement"));
    view()->setBackgroundColor(ui::Color::whiteColor());
    webView_ = std::make_shared<ui::WebView>();
    view()->addSubview(webView_);
    webView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    // Added after the web view, so it lies over the top 64 points of the page, which itself fills
    // the whole view.
    navigationView_ = std::make_shared<ui::View>();
    navigationView_->setBackgroundColor(ui::Color::whiteColor());
    view()->addSubview(navigationView_);
    navigationView_->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.height().equalTo(64);
    });
}

void KvrUserDealViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    webView_->loadURL(
        KvrSettings::current()->contentHost + kAgreementPath,
        [](long long bytesWritten, long long totalBytesWritten, long long totalBytesExpectedToWrite) {
            KVR_LOGE("bytesWritten = {}||totalBytesWritten = {} || totalBytesExpectedToWrite = {}", bytesWritten,
                     totalBytesWritten, totalBytesExpectedToWrite);
        },
        [](const std::string& html) { return html; }, ui::weakAction(this, &KvrUserDealViewController::loadFailed));
}

void KvrUserDealViewController::loadFailed()
{
    // The block holds the screen weakly and checks for a navigation controller, since the user may
    // already have gone back by the time it runs.
    KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Load Failed"), 0.5, [weakSelf = weak_from_this()] {
        auto self = weakSelf.lock();
        if (self && self->navigationController())
            self->navigationController()->popViewController(true);
    });
}

} // namespace kvr
