#pragma once
// Things the shell can make by name for a person at the terminal: screens that no screen of the
// app opens, and views (rows) that nothing shows yet. Each entry is a factory that takes a fixture,
// the JSON the thing is filled from (an empty object when none was given).
#include "foundation/Log.h"
#include "foundation/PrintableText.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kvr::shell {

template <class Product>
class Registry {
public:
    using Factory = std::function<std::shared_ptr<Product>(const nlohmann::json& fixture)>;

    /// `kind` names what the registry makes, in its log lines ("screen", "view").
    explicit Registry(std::string kind) : kind_(std::move(kind)) {}

    /// Adds or replaces the factory under `name`.
    void add(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }

    /// A new product made from `fixture`; nothing (and one log line) for an unknown name or a
    /// factory that refuses the fixture.
    std::shared_ptr<Product> make(const std::string& name, const nlohmann::json& fixture) const
    {
        const auto found = factories_.find(name);
        if (found == factories_.end()) {
            KVR_LOGW("shell: no {} named \"{}\"", kind_, ns::printable(name));
            return nullptr;
        }
        std::shared_ptr<Product> product;
        try {
            product = found->second(fixture);
        } catch (const std::exception& error) {
            KVR_LOGW("shell: the {} \"{}\" cannot be made from that fixture: {}", kind_, ns::printable(name), error.what());
            return nullptr;
        }
        if (!product)
            KVR_LOGW("shell: the {} \"{}\" cannot be made from that fixture", kind_, ns::printable(name));
        return product;
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> all;
        for (const auto& [name, factory] : factories_)
            all.push_back(name);
        return all;
    }

private:
    std::string kind_;
    std::map<std::string, Factory> factories_;
};

/// The string at `key` of a fixture, or `fallback` when the fixture holds none there (no such key,
/// another type, or a fixture that is no object).
inline std::string fixtureText(const nlohmann::json& fixture, const char* key, const std::string& fallback = "")
{
    const auto found = fixture.find(key);
    return found != fixture.end() && found->is_string() ? found->get<std::string>() : fallback;
}

} // namespace kvr::shell
