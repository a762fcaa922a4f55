#include "screen/ScreenHarness.h"

#include "screen/OfflineTransport.h"
#include "screen/SqliteHeap.h"

#include "FuzzDataRoot.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrOutsideLink.h"
#include "Models/AccountModels.h"
#include "Models/KvrModelMapper.h"
#include "Models/Records/KvrRecordStore.h"
#include "MainTabBarController.h"
#include "MySelfSingleton.h"
#include "Vender/CloudMessage/KvrMessage/KvrZazService.h"
#include "Vender/CloudMessage/KvrMessage/Util/ZIZENotificationCenter.h"

#include "dispatch/GlobalQueue.h"
#include "dispatch/MainQueue.h"
#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "net/NetworkConfig.h"
#include "net/Reachability.h"
#include "services/SharedServices.h"
#include "services/im/ChatClient.h"
#include "store/Database.h"
#include "ui/Application.h"
#include "ui/Screen.h"
#include "ui/TextMeasurer.h"
#include "ui/ViewController.h"
#include "ui/Window.h"
#include "ui/WebImage.h"
#include "ui/WebView.h"

#include <string_view>
#include <system_error>

namespace fuzz {

ScreenHarness::ScreenHarness(const nlohmann::json& signIn)
    : seedAccount_(kvr::KvrModelMapper::modelFromJson<kvr::Myself>(signIn.value("result", nlohmann::json::object())))
{
    useUninstrumentedSqliteHeap();
    useTemporaryDataRoot("screen");
    root_ = ns::DataRoot::home();
    // Fixed metrics: the text shaper would spend the run's time on labels of tens of kilobytes.
    ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
    begin();
    store::Database::defaultDatabase();
    end();
    keepCleanDatabases();
}

void ScreenHarness::keepCleanDatabases()
{
    constexpr std::string_view kDatabaseHeader("SQLite format 3", 16);
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, error)) {
        if (!entry.is_regular_file())
            continue;
        auto bytes = ns::Files::read(entry.path());
        if (bytes && std::string_view(*bytes).substr(0, kDatabaseHeader.size()) == kDatabaseHeader)
            cleanDatabases_.emplace_back(entry.path().lexically_relative(root_), std::move(*bytes));
    }
}

void ScreenHarness::restoreCleanDatabases()
{
    for (const auto& [path, bytes] : cleanDatabases_) {
        ns::Files::makePrivateFolder((root_ / path).parent_path());
        ns::Files::writeAtomically(root_ / path, bytes);
    }
}

void ScreenHarness::begin()
{
    ns::Files::remove(root_);
    ns::DataRoot::setHome(root_);
    restoreCleanDatabases();
    gcd::MainQueue::resetShared(std::make_shared<gcd::VirtualClock>());
    gcd::GlobalQueue::shared().setInline(true);
    ns::NotificationCenter::resetDefaultCenter();
    ns::UserDefaults::resetStandardUserDefaults();
    net::NetworkConfig::reset();
    svc::resetSharedServices();
    ui::Application::resetShared();
    ui::Screen::main().reset();
    kvr::KvrRecordStore::configureDefaultDatabase();
    ui::ViewController::setAppearanceObserver([this](ui::ViewController& screen, bool appearing) {
        if (appearing)
            reached_.insert(screen.className());
    });
    signInSeedAccount();
}

void ScreenHarness::signInSeedAccount()
{
    auto& session = kvr::MySelfSingleton::sharedInstance();
    if (seedAccount_)
        session.updateWithMyself(*seedAccount_);
    auto& client = svc::im::ChatClient::sharedClient();
    client.loginManager().login(session.token(), "123456", nullptr);
    runUntilIdle();
}

void ScreenHarness::openMainScreen()
{
    auto& app = kvr::AppDelegate::shared();
    if (app.mainController())
        return;
    const auto front = ui::Application::shared().keyWindow();
    auto& network = net::NetworkConfig::shared();
    const auto transport = network.transport();
    network.setTransport(std::make_shared<OfflineTransport>());
    mainWindow_ = std::make_shared<ui::Window>();
    mainWindow_->setRootViewController(std::make_shared<kvr::MainTabBarController>());
    mainWindow_->makeKeyAndVisible();
    app.setWindow(mainWindow_);
    runUntilIdle();
    network.setTransport(transport);
    if (front)
        front->makeKeyAndVisible();
}

void ScreenHarness::end()
{
    mainWindow_.reset();
    auto& app = kvr::AppDelegate::shared();
    app.setWindow(nullptr);
    app.setRemoteUserInfo(nullptr);
    gcd::mainQueue().runUntilIdle();
    ui::Application::resetShared();
    ui::ViewController::setAppearanceObserver(nullptr);
    ui::WebImage::resetShared();
    ui::WebView::setPageLoader(nullptr);
    kvr::KvrNestCacheManager::resetDefaultManager();
    kvr::MySelfSingleton::resetSharedInstance();
    kvr::KvrZazService::resetSharedInstance();
    kvr::ZIZENotificationCenter::resetSharedCenter();
    kvr::KvrOutsideLink::setOpener(nullptr);
    svc::resetSharedServices();
    ns::NotificationCenter::resetDefaultCenter();
    ns::UserDefaults::resetStandardUserDefaults();
    store::Database::resetDefault();
    net::NetworkConfig::reset();
    net::Reachability::shared().reset();
}

void ScreenHarness::advance(gcd::Seconds seconds) { gcd::mainQueue().advance(seconds); }

void ScreenHarness::runUntilIdle() { gcd::mainQueue().runUntilIdle(); }

} // namespace fuzz

// Font configuration keeps process-wide caches that it never frees once text has been drawn; the
// leak checker is told they are not ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
