#pragma once
// Services that live per logged-in IM account. The registry (`ZIZEServiceManager`) holds, between
// `start` and `destory`, one `ZazServiceManagerImpl` for the current account, which makes one
// instance of each service class on its first lookup and keeps it until `destory`. The manager
// forwards the application's memory-warning, background, foreground and terminate notices to every
// service made so far. Before `start` (and after `destory`) a lookup finds nothing.
#include "foundation/NotificationCenter.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

namespace kvr {

/// The base of per-account services; each hook is optional (does nothing here).
class ZIZEService {
public:
    virtual ~ZIZEService() = default;

    /// The current account's instance of T, or nothing while no registry runs.
    template <class T>
    static std::shared_ptr<T> sharedInstance();

    /// Logs "ZazService <class> Started".
    void start() const;

    virtual void onCleanData() {}
    virtual void onReceiveMemoryWarning() {}
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}
    virtual void onAppWillTerminate() {}
};

using ZIZEServiceSelector = void (ZIZEService::*)();

/// The registry of one IM account: one service instance per class name.
class ZazServiceManagerImpl {
public:
    using Factory = std::function<std::shared_ptr<ZIZEService>()>;

    static std::shared_ptr<ZazServiceManagerImpl> coreImpl(std::string key);

    const std::string& key() const { return key_; }
    /// The instance stored under `className`, made with `factory` and stored on the first request.
    std::shared_ptr<ZIZEService> singletonByClass(const std::string& className, const Factory& factory);
    /// Calls `selector` on every stored instance.
    void callSingletonSelector(ZIZEServiceSelector selector) const;

private:
    explicit ZazServiceManagerImpl(std::string key) : key_(std::move(key)) {}

    std::string key_;
    std::map<std::string, std::shared_ptr<ZIZEService>> singletons_;
};

class ZIZEServiceManager {
public:
    static ZIZEServiceManager& sharedManager();
    /// A fresh manager in place of the shared one (tests).
    static void resetSharedManager();

    ZIZEServiceManager();

    /// Creates the registry of the IM client's current account.
    void start();
    /// Cleans every service and drops the registry.
    void destory();

    template <class T>
    std::shared_ptr<T> singletonByClass()
    {
        return std::static_pointer_cast<T>(singletonByClassName(className<T>(), [] { return std::make_shared<T>(); }));
    }

    void callSingletonClean() { callSelector(&ZIZEService::onCleanData); }
    void callReceiveMemoryWarning() { callSelector(&ZIZEService::onReceiveMemoryWarning); }
    void callEnterBackground() { callSelector(&ZIZEService::onEnterBackground); }
    void callEnterForeground() { callSelector(&ZIZEService::onEnterForeground); }
    void callAppWillTerminate() { callSelector(&ZIZEService::onAppWillTerminate); }
    void callSelector(ZIZEServiceSelector selector);

private:
    template <class T>
    static std::string className();
    std::shared_ptr<ZIZEService> singletonByClassName(const std::string& name, const ZazServiceManagerImpl::Factory& factory);

    std::recursive_mutex lock_;
    std::shared_ptr<ZazServiceManagerImpl> core_;
    std::vector<ns::ObserverToken> observations_;
};

std::string zizeServiceClassName(const std::type_info& type);

template <class T>
std::string ZIZEServiceManager::className()
{
    return zizeServiceClassName(typeid(T));
}

template <class T>
std::shared_ptr<T> ZIZEService::sharedInstance()
{
    return ZIZEServiceManager::sharedManager().singletonByClass<T>();
}

} // namespace kvr
