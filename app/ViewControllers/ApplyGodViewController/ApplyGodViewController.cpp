/*
 * Places a web view above a full-width button by plain frames, recomputed on each layout pass, and
 * leads on to the aptitude list or back out of the screen. The views are built in viewDidLoad,
 * which has to run before the layout and appearance methods use them.
 */
#include "ViewControllers/ApplyGodViewController/ApplyGodViewController.h"

#include "KvrNestUtility.h"
#include "KvrSettings.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"
#include "ViewControllers/ApplyAptitudeListViewController/ApplyAptitudeListViewController.h"

#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {

void ApplyGodViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("God agreement"));
    view()->setBackgroundColor(ui::Color::whiteColor());
    webView_ = std::make_shared<ui::WebView>();
    view()->addSubview(webView_);
    agreeButton_ = std::make_shared<ui::Button>();
    agreeButton_->setBackgroundImage(colorimage::generateImageWithColor(ui::Color::rgb(0, 185, 239)));
    agreeButton_->setTitle(localizedString("Agree"));
    agreeButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &ApplyGodViewController::agreeButtonAction));
    view()->addSubview(agreeButton_);
}

void ApplyGodViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    // The button keeps a fixed 44 at the bottom and the page gets the rest: in a view 568 high the
    // page covers 0 to 524 and the button 524 to 568.
    webView_->setFrame({0, 0, bounds.width(), bounds.height() - 44});
    agreeButton_->setFrame({0, bounds.height() - 44, bounds.width(), 44});
}

void ApplyGodViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    webView_->loadURL(
        KvrSettings::current()->contentHost + kGodAgreementPath, [](long long, long long, long long) {},
        [](const std::string& html) { return html; }, ui::weakAction(this, &ApplyGodViewController::loadFailed));
}

void ApplyGodViewController::loadFailed()
{
    KVR_LOGW("the god agreement did not load");
    // The callback holds the screen weakly, so a pending message does not keep it alive; if the
    // screen is gone or has no navigation controller by then, nothing is popped.
    KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Load Failed"), 0.5, [weakSelf = weak_from_this()] {
        auto self = weakSelf.lock();
        if (self && self->navigationController())
            self->navigationController()->popViewController(true);
    });
}

void ApplyGodViewController::agreeButtonAction()
{
    auto list = std::make_shared<ApplyAptitudeListViewController>();
    // Set before the push, so that the flag is in place when the navigation controller takes the
    // list.
    list->hidesBottomBarWhenPushed = true;
    if (auto* navigation = navigationController())
        navigation->pushViewController(list, true);
}

} // namespace kvr
