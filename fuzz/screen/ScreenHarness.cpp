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
#include "TransportImageFetcher.h"
#include "Vender/CloudMessage/KvrMessage/KvrZazService.h"
#include "Vender/CloudMessage/KvrMessage/Util/ZIZENotificationCenter.h"

#include "dispatch/GlobalQueue.h"
#include "dispatch/MainQueue.h"
#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Properties.h"
#include "foundation/UserDefaults.h"
#include "net/NetworkConfig.h"
#include "net/Reachability.h"
#include "services/SharedServices.h"
#include "services/im/ChatClient.h"
#include "store/Database.h"
#include "ui/Application.h"
#include "ui/Renderer.h"
#include "ui/Screen.h"
#include "ui/ScreenTransitions.h"
#include "ui/TextMeasurer.h"
#include "ui/ViewController.h"
#include "ui/Window.h"
#include "ui/WebImage.h"
#include "ui/WebView.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fuzz {
namespace {

// Half a pixel a point: every view's drawing runs as at the screen's scale, on a sixteenth of the
// pixels, whose shadows and blurs took most of the drawing's time.
constexpr double kDrawingScale = 0.5;

template <ns::Described Model>
Model unsharedCopy(const Model& model);

template <class Property>
void unshare(Property&)
{
}

template <ns::Described Model>
void unshare(std::shared_ptr<Model>& model)
{
    if (model)
        model = std::make_shared<Model>(unsharedCopy(*model));
}

template <ns::Described Model>
void unshare(std::vector<std::shared_ptr<Model>>& models)
{
    for (auto& model : models)
        unshare(model);
}

/// A copy of `model` that shares none of the models it holds with it.
template <ns::Described Model>
Model unsharedCopy(const Model& model)
{
    auto copy = model;
    ns::forEachProperty(copy, [](std::string_view, auto& property) { unshare(property); });
    return copy;
}

} // namespace

ScreenHarness::ScreenHarness(const nlohmann::json& signIn)
    : seedAccount_(kvr::KvrModelMapper::modelFromJson<kvr::Myself>(signIn.value("result", nlohmann::json::object())))
{
    useUninstrumentedSqliteHeap();
    useTemporaryDataRoot("screen");
    root_ = ns::DataRoot::home();
    // Fixed metrics: the text shaper would spend the run's time on labels of tens of kilobytes.
    ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
    // The picture a push, a pop or a dismissal takes of the screen that leaves runs every view's
    // drawing as the end of a walk does: at its scale it took a fifth of an input's time.
    ui::TransitionSnapshot::setPictureScale(kDrawingScale);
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
            cleanDatabases_.emplace(entry.path().lexically_relative(root_), std::move(*bytes));
    }
    for (const auto& [path, bytes] : cleanDatabases_)
        for (auto folder = path.parent_path(); !folder.empty(); folder = folder.parent_path())
            keptFolders_.insert(folder);
}

void ScreenHarness::restoreCleanRoot()
{
    using Entries = std::filesystem::recursive_directory_iterator;
    std::error_code error;
    for (auto entry = Entries(root_, error); !error && entry != Entries(); entry.increment(error)) {
        const auto path = entry->path().lexically_relative(root_);
        if (keptFolders_.count(path) && entry->is_directory() && !entry->is_symlink())
            continue;
        entry.disable_recursion_pending();
        if (!cleanDatabases_.count(path) || !entry->is_regular_file() || entry->is_symlink())
            ns::Files::remove(entry->path());
    }
    for (const auto& [path, bytes] : cleanDatabases_)
        overwrite(root_ / path, bytes);
}

void ScreenHarness::overwrite(const std::filesystem::path& file, std::string_view bytes)
{
    ns::Files::makePrivateFolder(file.parent_path());
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool written = fd >= 0 && ::fchmod(fd, 0600) == 0;
    for (std::size_t done = 0; written && done < bytes.size();) {
        const auto count = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        written = count > 0;
        done += written ? static_cast<std::size_t>(count) : 0;
    }
    written = written && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!written) {
        std::fprintf(stderr, "screen_fuzz: the clean database %s cannot be written\n", file.c_str());
        std::abort();
    }
}

void ScreenHarness::begin()
{
    restoreCleanRoot();
    ns::DataRoot::setHome(root_);
    gcd::MainQueue::resetShared(std::make_shared<gcd::VirtualClock>());
    gcd::GlobalQueue::shared().setInline(true);
    ns::NotificationCenter::resetDefaultCenter();
    ns::UserDefaults::resetStandardUserDefaults();
    net::NetworkConfig::reset();
    svc::resetSharedServices();
    ui::Application::resetShared();
    ui::Screen::main().reset();
    kvr::KvrRecordStore::configureDefaultDatabase();
    // Pictures load as the app loads them, through the transport its requests take.
    ui::WebImage::shared().setFetcher(std::make_shared<kvr::TransportImageFetcher>());
    ui::ViewController::setAppearanceObserver([this](ui::ViewController& screen, bool appearing) {
        if (appearing)
            reached_.insert(screen.className());
    });
    signInSeedAccount();
}

void ScreenHarness::signInSeedAccount()
{
    auto& session = kvr::MySelfSingleton::sharedInstance();
    // A model of its own for each input: the session shares its models (the god profile, the
    // category lists) with the one it was given, and a screen that changes one (the god's chat
    // setting) would otherwise change every later input's seed account. Copying the mapped account
    // costs a fraction of mapping its reply again.
    if (seedAccount_)
        session.updateWithMyself(unsharedCopy(*seedAccount_));
    // The IM service starts as at launch: the app's decoder reads the custom messages that arrive.
    kvr::KvrZazService::sharedInstance().startService();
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

void ScreenHarness::drawScreen() { ui::renderScreenImage(kDrawingScale); }

void ScreenHarness::advance(gcd::Seconds seconds) { gcd::mainQueue().advance(seconds); }

void ScreenHarness::runUntilIdle() { gcd::mainQueue().runUntilIdle(); }

} // namespace fuzz

// Font configuration keeps process-wide caches that it never frees once text has been drawn; the
// leak checker is told they are not ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
