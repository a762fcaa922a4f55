#include "Vender/Category/UIKit/UIViewController/UIViewController+Tracking.h"

#include "foundation/Log.h"
#include "services/analytics/AnalyticsClient.h"
#include "ui/ViewController.h"

namespace kvr::tracking {

void load()
{
    if (ui::ViewController::hasAppearanceObserver())
        return;
    ui::ViewController::setAppearanceObserver([](ui::ViewController& screen, bool appearing) {
        auto& analytics = svc::analytics::AnalyticsClient::shared();
        if (appearing) {
            KVR_LOGD("viewWillAppear: {}", screen.className());
            analytics.beginLogPageView(screen.className());
        } else {
            analytics.endLogPageView(screen.className());
        }
    });
}

} // namespace kvr::tracking
