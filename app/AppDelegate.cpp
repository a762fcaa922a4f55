/*
 * Wires the delegate into the application and into the map clients. Startup sets the global hooks
 * and loaders, installs a delegate and only then launches, so that code run by the launch finds
 * everything in place. Each map client is made on first use together with a small listener, which
 * passes the client's callbacks on to the delegate's own methods. The delegate keeps both the
 * client and its listener as members.
 */
#include "AppDelegate.h"

#include "MainTabBarController.h"
#include "TransportImageFetcher.h"
#include "TransportPageLoader.h"
#include "Vender/Category/UIKit/UINavigationController/UINavigationController+FixNavigationBarCorruption.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Tracking.h"
#include "media/MoviePlayerViewController.h"
#include "services/common/OpenUrlPath.h"
#include "ui/Application.h"
#include "ui/ImageCatalog.h"
#include "ui/WebImage.h"
#include "ui/WebView.h"

namespace kvr {

// The device's location manager is used only for its authorisation changes.
class AppDelegate::AuthorizationListener : public svc::map::LocationManagerDelegate {
public:
    explicit AuthorizationListener(AppDelegate& owner) : owner_(owner) {}
    void didChangeAuthorizationStatus(svc::map::AuthorizationStatus status) override
    {
        owner_.locationManagerDidChangeAuthorizationStatus(status);
    }

private:
    // A plain reference, not a share: the delegate keeps the listener, and a counted pointer back
    // would form a cycle. The listener must not be called once the delegate is gone.
    AppDelegate& owner_;
};

// The map service's location manager is used for positions and failures.
class AppDelegate::PositionListener : public svc::map::LocationManagerDelegate {
public:
    explicit PositionListener(AppDelegate& owner) : owner_(owner) {}
    void didUpdateLocation(const svc::map::Coordinate& location) override { owner_.didUpdateUserLocation(location); }
    void didFailWithError(const svc::map::Error& error) override { owner_.didFailToLocateUser(error); }

private:
    AppDelegate& owner_;
};

// Carries both outcomes of a reverse geocoding to the delegate; a result arrives with the location
// it belongs to.
class AppDelegate::SearchListener : public svc::map::SearchDelegate {
public:
    explicit SearchListener(AppDelegate& owner) : owner_(owner) {}
    void onReverseGeocodeDone(const svc::map::Coordinate& location, const svc::map::ReGeocode& result) override
    {
        owner_.onReGeocodeSearchDone(location, result);
    }
    void didFailWithError(const svc::map::Error& error) override { owner_.searchDidFailWithError(error); }

private:
    AppDelegate& owner_;
};

// The constructor is private, so make_shared cannot reach it. The delegate must live in a
// shared_ptr, because its timer and callbacks take weak_from_this().
std::shared_ptr<AppDelegate> AppDelegate::create() { return std::shared_ptr<AppDelegate>(new AppDelegate()); }

std::shared_ptr<AppDelegate> AppDelegate::runApplication(const nlohmann::json& launchOptions)
{
    tracking::load();
    navigationfix::load();
    ui::ImageCatalog::shared().load(KVR_ASSETS_FILE);
    ui::WebImage::shared().setFetcher(std::make_shared<TransportImageFetcher>());
    ui::WebView::setPageLoader(std::make_shared<TransportPageLoader>());
    auto delegate = create();
    auto& application = ui::Application::shared();
    // Installed before launch(): with no delegate in place, a call to shared() during the launch
    // would create and install a second one.
    application.setDelegate(delegate);
    svc::OpenUrlPath::install([](const std::string& url) { ui::Application::shared().handleOpenURL(url); });
    application.launch(launchOptions);
    return delegate;
}

AppDelegate::~AppDelegate()
{
    // The timer is null in a delegate that was created but never launched.
    if (timerSource_)
        timerSource_->cancel();
}

AppDelegate& AppDelegate::shared()
{
    auto& application = ui::Application::shared();
    // The cast gives null both for no delegate and for one of another class; in either case a new
    // AppDelegate takes the place. The reference returned below stays valid only while the
    // application holds that delegate.
    if (auto* installed = dynamic_cast<AppDelegate*>(application.delegate().get()))
        return *installed;
    auto created = create();
    application.setDelegate(created);
    return *created;
}

svc::map::LocationManager& AppDelegate::locationManager()
{
    // The listener is stored before the manager is created from it, and later calls return the
    // same pair.
    if (!locationManager_) {
        authorizationListener_ = std::make_shared<AuthorizationListener>(*this);
        locationManager_ = svc::map::LocationManager::create(authorizationListener_);
    }
    return *locationManager_;
}

svc::map::SearchClient& AppDelegate::mapSearchService()
{
    if (!mapSearchService_) {
        searchListener_ = std::make_shared<SearchListener>(*this);
        mapSearchService_ = svc::map::SearchClient::create(searchListener_);
    }
    return *mapSearchService_;
}

svc::map::LocationManager& AppDelegate::mapLocationService()
{
    if (!mapLocationService_) {
        positionListener_ = std::make_shared<PositionListener>(*this);
        mapLocationService_ = svc::map::LocationManager::create(positionListener_);
    }
    return *mapLocationService_;
}

unsigned AppDelegate::supportedInterfaceOrientationsForWindow() const
{
    const auto tabBar = mainController();
    // The tab bar is held weakly and may be gone or not loaded yet; then, as when nothing is
    // presented, the answer is portrait.
    const bool moviePlaying = tabBar && dynamic_cast<media::MoviePlayerViewController*>(tabBar->presentedViewController());
    return moviePlaying ? (Portrait | LandscapeLeft | LandscapeRight) : Portrait;
}

} // namespace kvr
