#pragma once
// Views waiting to be used again, by reuse identifier, and the factories registered to make new
// ones. Lists take a view from here before asking for a new one.
#include "foundation/Log.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

template <class T>
class ReusePool {
public:
    using Factory = std::function<std::shared_ptr<T>(const std::string& identifier)>;

    void registerFactory(const std::string& identifier, Factory factory) { factories_[identifier] = std::move(factory); }
    bool isRegistered(const std::string& identifier) const { return factories_.contains(identifier); }

    void put(std::shared_ptr<T> view, const std::string& identifier)
    {
        if (view && !identifier.empty())
            waiting_[identifier].push_back(std::move(view));
    }

    /// A waiting view, or nothing.
    std::shared_ptr<T> take(const std::string& identifier)
    {
        auto found = waiting_.find(identifier);
        if (found == waiting_.end() || found->second.empty())
            return nullptr;
        auto view = found->second.back();
        found->second.pop_back();
        return view;
    }

    /// A waiting view, or a new one from the registered factory; nothing (and one log line) when
    /// the identifier was never registered.
    std::shared_ptr<T> takeOrMake(const std::string& identifier)
    {
        if (auto view = take(identifier))
            return view;
        const auto factory = factories_.find(identifier);
        if (factory == factories_.end()) {
            KVR_LOGE("no view registered for reuse identifier \"{}\"", identifier);
            return nullptr;
        }
        return factory->second(identifier);
    }

    void clear() { waiting_.clear(); }

private:
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::vector<std::shared_ptr<T>>> waiting_;
};

} // namespace ui
