#include "Vender/Category/UIKit/UIViewController/UIViewController+Tracking.h"

#include "foundation/Log.h"
#include "services/analytics/AnalyticsClient.h"
#include "ui/ViewController.h"

#include <map>
#include <memory>
#include <string>

namespace kvr::tracking {

void load()
{
    if (ui::ViewController::hasAppearanceObserver())
        return;
    // The screen whose page view is open, by page name. Two screens of one class (the pages of a
    // pager) overlap while one replaces the other: the one that appears ends the other's view, and
    // a screen whose view is not open (ended so, or never begun) ends nothing.
    std::map<std::string, std::weak_ptr<ui::ViewController>> openPages;
    ui::ViewController::setAppearanceObserver([openPages](ui::ViewController& screen, bool appearing) mutable {
        auto& analytics = svc::analytics::AnalyticsClient::shared();
        const std::string page = screen.className();
        const auto open = openPages.find(page);
        const bool ownsOpenView = open != openPages.end() && open->second.lock().get() == &screen;
        if (appearing) {
            KVR_LOGD("viewWillAppear: {}", page);
            if (open != openPages.end() && !open->second.expired())
                analytics.endLogPageView(page);
            analytics.beginLogPageView(page);
            openPages[page] = screen.weak_from_this();
        } else if (ownsOpenView) {
            analytics.endLogPageView(page);
            openPages.erase(open);
        }
    });
}

} // namespace kvr::tracking
