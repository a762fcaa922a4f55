#include "devserver/WorldState.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace devserver {

std::optional<Cents> centsFromText(const std::string& text)
{
    const auto point = text.find('.');
    const auto whole = text.substr(0, point);
    const auto fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    const auto digits = [](const std::string& part) {
        for (const unsigned char c : part)
            if (!std::isdigit(c))
                return false;
        return true;
    };
    if (whole.empty() || whole.size() > 12 || fraction.size() > 2 || !digits(whole) || !digits(fraction))
        return std::nullopt;
    Cents cents = std::stoll(whole) * 100;
    if (!fraction.empty())
        cents += std::stoll(fraction) * (fraction.size() == 1 ? 10 : 1);
    return cents;
}

std::string textFromCents(Cents cents)
{
    const auto sign = cents < 0 ? "-" : "";
    const auto magnitude = cents < 0 ? -cents : cents;
    const auto fraction = std::to_string(magnitude % 100);
    return sign + std::to_string(magnitude / 100) + "." + (fraction.size() == 1 ? "0" : "") + fraction;
}

std::int64_t countFromText(const std::string& text)
{
    std::int64_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    return error == std::errc() && end == text.data() + text.size() ? count : 0;
}

bool listHas(const nlohmann::json& list, const std::string& value)
{
    return list.is_array() && std::find(list.begin(), list.end(), value) != list.end();
}

std::string textOf(const nlohmann::json& object, const std::string& key)
{
    if (!object.is_object())
        return {};
    const auto found = object.find(key);
    if (found == object.end())
        return {};
    if (found->is_string())
        return found->get<std::string>();
    if (found->is_number_integer())
        return std::to_string(found->get<std::int64_t>());
    return {};
}

namespace {

// The `key` entry of the `section` table, const or not as `data` is.
template <class Json> Json* entry(Json& data, const std::string& section, const std::string& key)
{
    const auto table = data.find(section);
    if (key.empty() || table == data.end() || !table->is_object())
        return nullptr;
    const auto found = table->find(key);
    return found == table->end() ? nullptr : &*found;
}

} // namespace

nlohmann::json* WorldState::user(const std::string& token) { return entry(data, "users", token); }

const nlohmann::json* WorldState::user(const std::string& token) const { return entry(data, "users", token); }

nlohmann::json* WorldState::userByMobile(const std::string& mobile)
{
    if (mobile.empty())
        return nullptr;
    for (auto& account : data["users"])
        if (textOf(account, "mobile") == mobile)
            return &account;
    return nullptr;
}

nlohmann::json* WorldState::order(const std::string& id) { return entry(data, "orders", id); }

const nlohmann::json* WorldState::order(const std::string& id) const { return entry(data, "orders", id); }

nlohmann::json* WorldState::request(const std::string& id) { return entry(data, "requests", id); }

nlohmann::json* WorldState::requestWithResponse(const std::string& responseId)
{
    if (responseId.empty())
        return nullptr;
    for (auto& published : data["requests"])
        for (const auto& response : published["responses"])
            if (textOf(response, "response_id") == responseId)
                return &published;
    return nullptr;
}

const nlohmann::json* WorldState::person(const std::string& token) const
{
    return entry(data, "people", token);
}

const nlohmann::json* WorldState::god(const std::string& godId) const
{
    return entry(data, "gods", godId);
}

nlohmann::json* WorldState::feed(const std::string& id) { return entry(data, "feeds", id); }

const nlohmann::json* WorldState::feed(const std::string& id) const { return entry(data, "feeds", id); }

nlohmann::json* WorldState::group(const std::string& id) { return entry(data, "groups", id); }

const nlohmann::json* WorldState::group(const std::string& id) const { return entry(data, "groups", id); }

std::string WorldState::takeId(const std::string& counter)
{
    const auto id = data.value(counter, std::int64_t{1});
    data[counter] = id + 1;
    return std::to_string(id);
}

Cents WorldState::balance(const nlohmann::json& user) const { return user.value("balance", Cents{0}); }

void WorldState::setBalance(nlohmann::json& user, Cents cents)
{
    user["balance"] = cents;
    const auto shown = textFromCents(cents);
    for (const char* reply : {"profile", "member"})
        if (user.contains(reply) && user[reply].is_object())
            user[reply]["kvr_balance"] = shown;
}

} // namespace devserver
