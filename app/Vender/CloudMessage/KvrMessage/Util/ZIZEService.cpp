/*
 * Keeps the services of the logged-in account and passes application events on to them. A lookup
 * goes from the shared manager to the account's registry, which builds a service when its name is
 * first asked for. `start` makes that registry and `destory` drops it; outside that span lookups
 * return null and events reach no service. The registry is reached under the manager's recursive
 * lock, which stays held while factories and hooks run.
 */
#include "ZIZEService.h"

#include "foundation/Log.h"
#include "services/im/ChatClient.h"
#include "ui/Application.h"
#include "ui/TypeName.h"

namespace kvr {
namespace {

std::unique_ptr<ZIZEServiceManager>& sharedServiceManagerSlot()
{
    static std::unique_ptr<ZIZEServiceManager> manager;
    return manager;
}

} // namespace

std::string zizeServiceClassName(const std::type_info& type) { return ui::shortTypeName(type); }

void ZIZEService::start() const { KVR_LOGI("ZazService {} Started", zizeServiceClassName(typeid(*this))); }

std::shared_ptr<ZazServiceManagerImpl> ZazServiceManagerImpl::coreImpl(std::string key)
{
    return std::shared_ptr<ZazServiceManagerImpl>(new ZazServiceManagerImpl(std::move(key)));
}

std::shared_ptr<ZIZEService> ZazServiceManagerImpl::singletonByClass(const std::string& className, const Factory& factory)
{
    // `operator[]` adds an empty slot for a new name. Map references survive later insertions, so
    // a factory that looks up another service leaves `slot` valid.
    auto& slot = singletons_[className];
    if (!slot)
        slot = factory();
    return slot;
}

void ZazServiceManagerImpl::callSingletonSelector(ZIZEServiceSelector selector) const
{
    for (const auto& [name, service] : singletons_)
        ((*service).*selector)();
}

ZIZEServiceManager& ZIZEServiceManager::sharedManager()
{
    auto& slot = sharedServiceManagerSlot();
    // After a reset the slot is empty, so the next call builds a manager that has no registry
    // until `start` runs.
    if (!slot)
        slot = std::make_unique<ZIZEServiceManager>();
    return *slot;
}

void ZIZEServiceManager::resetSharedManager() { sharedServiceManagerSlot().reset(); }

ZIZEServiceManager::ZIZEServiceManager()
{
    auto& center = ns::NotificationCenter::defaultCenter();
    const std::pair<const char*, void (ZIZEServiceManager::*)()> forwards[] = {
        {ui::Application::kDidReceiveMemoryWarningNotification, &ZIZEServiceManager::callReceiveMemoryWarning},
        {ui::Application::kDidEnterBackgroundNotification, &ZIZEServiceManager::callEnterBackground},
        {ui::Application::kWillEnterForegroundNotification, &ZIZEServiceManager::callEnterForeground},
        {ui::Application::kWillTerminateNotification, &ZIZEServiceManager::callAppWillTerminate},
    };
    for (const auto& forward : forwards) {
        // The member pointer is copied into the handler because `forwards` is gone once the
        // constructor returns.
        const auto call = forward.second;
        observations_.push_back(center.addObserver(forward.first, [this, call](const ns::Notification&) { (this->*call)(); }));
    }
}

void ZIZEServiceManager::start()
{
    std::lock_guard guard(lock_);
    core_ = ZazServiceManagerImpl::coreImpl(svc::im::ChatClient::sharedClient().loginManager().currentAccount());
}

void ZIZEServiceManager::destory()
{
    std::lock_guard guard(lock_);
    // The hooks must run while `core_` is still set. This call locks `lock_` again through
    // `callSelector`, which is why the mutex has to be recursive.
    callSingletonClean();
    core_.reset();
}

std::shared_ptr<ZIZEService> ZIZEServiceManager::singletonByClassName(const std::string& name,
                                                                        const ZazServiceManagerImpl::Factory& factory)
{
    std::lock_guard guard(lock_);
    return core_ ? core_->singletonByClass(name, factory) : nullptr;
}

void ZIZEServiceManager::callSelector(ZIZEServiceSelector selector)
{
    std::lock_guard guard(lock_);
    if (core_)
        core_->callSingletonSelector(selector);
}

} // namespace kvr
