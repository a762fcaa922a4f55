/*
 * Keeps settings as JSON in memory, reads them under a lock and writes them all to the file after
 * a change. The typed getters take a copy through objectForKey and convert it once the lock is
 * released; the typed setters end in setObject. Two locks are involved: standardMutex guards the
 * making and resetting of the shared instance, mutex_ guards the values and file of one instance.
 * mutex_ is not recursive, so a method holding it must not call another that takes it.
 */
#include "foundation/UserDefaults.h"

#include "foundation/DataRoot.h"
#include "foundation/Log.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

namespace ns {
namespace {

constexpr const char* kFileName = "UserDefaults.json";

std::unique_ptr<UserDefaults>& standardInstance()
{
    static std::unique_ptr<UserDefaults> instance;
    return instance;
}

std::mutex& standardMutex()
{
    static std::mutex mutex;
    return mutex;
}

/// The text after leading spaces and one '+' (a '-' stays for the number readers).
std::string_view numberStart(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n'))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    return text;
}

// Zeros are skipped and then one character decides, so "007" is true while "0.5" is false because
// the point comes next.
bool textAsBool(std::string_view text)
{
    text = numberStart(text);
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    while (!text.empty() && text.front() == '0')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const char first = text.front();
    return first == 'y' || first == 'Y' || first == 't' || first == 'T' || (first >= '1' && first <= '9');
}

int64_t textAsInteger(std::string_view text)
{
    text = numberStart(text);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out of range means digits were read, so text is not empty and front() is valid. from_chars
    // leaves value untouched, so the sign picks the limit.
    if (error == std::errc::result_out_of_range)
        return text.front() == '-' ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return error == std::errc() ? value : 0;
}

double textAsDouble(std::string_view text)
{
    text = numberStart(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", which the finite test turns into 0. A number out of
    // range, such as "1e400", gives 0 too.
    return error == std::errc() && std::isfinite(value) ? value : 0;
}

int64_t doubleAsInteger(double value)
{
    // 2^63 is exactly representable; every double below it converts without overflow.
    constexpr double kLimit = 9223372036854775808.0;
    // NaN fails both comparisons below and would reach the cast, whose result is then undefined.
    if (std::isnan(value))
        return 0;
    if (value >= kLimit)
        return std::numeric_limits<int64_t>::max();
    // -2^63 itself fits in int64_t, so this test is strict while the upper one is not. The cast
    // below then cuts toward zero: -3.9 becomes -3.
    if (value < -kLimit)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

} // namespace

// file_ must stay declared before values_ in the class, because members are initialised in that
// order and values_ is loaded through file_.
UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file), "user defaults"), values_(file_.load())
{
}

UserDefaults& UserDefaults::standardUserDefaults()
{
    std::lock_guard lock(standardMutex());
    auto& instance = standardInstance();
    if (!instance)
        instance = std::make_unique<UserDefaults>(DataRoot::privateFolder() / kFileName);
    return *instance;
}

void UserDefaults::resetStandardUserDefaults()
{
    std::lock_guard lock(standardMutex());
    standardInstance().reset();
}

std::optional<nlohmann::json> UserDefaults::objectForKey(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end())
        return std::nullopt;
    return *found;
}

bool UserDefaults::hasObjectForKey(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

bool UserDefaults::boolForKey(std::string_view key) const
{
    const auto value = objectForKey(key);
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number())
        return value->get<double>() != 0;
    return value->is_string() && textAsBool(value->get_ref<const std::string&>());
}

int64_t UserDefaults::integerForKey(std::string_view key) const
{
    const auto value = objectForKey(key);
    if (!value)
        return 0;
    if (value->is_boolean())
        return value->get<bool>() ? 1 : 0;
    // is_number_integer is also true for unsigned values, so these are left to the next test,
    // where one above the signed maximum is clamped instead of wrapping negative.
    if (value->is_number_integer() && !value->is_number_unsigned())
        return value->get<int64_t>();
    if (value->is_number_unsigned())
        return static_cast<int64_t>(std::min<uint64_t>(value->get<uint64_t>(), std::numeric_limits<int64_t>::max()));
    if (value->is_number_float())
        return doubleAsInteger(value->get<double>());
    return value->is_string() ? textAsInteger(value->get_ref<const std::string&>()) : 0;
}

double UserDefaults::doubleForKey(std::string_view key) const
{
    const auto value = objectForKey(key);
    if (!value)
        return 0;
    if (value->is_boolean())
        return value->get<bool>() ? 1 : 0;
    if (value->is_number())
        return value->get<double>();
    return value->is_string() ? textAsDouble(value->get_ref<const std::string&>()) : 0;
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const
{
    const auto value = objectForKey(key);
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return value->get<std::string>();
    if (value->is_boolean())
        return value->get<bool>() ? "1" : "0";
    // Has to come before the is_number test, which floating values pass too.
    if (value->is_number_float())
        return fmt::format("{}", value->get<double>());
    if (value->is_number())
        return value->dump();
    return std::nullopt;
}

void UserDefaults::setObject(nlohmann::json value, std::string_view key)
{
    // Done before the lock is taken, since removeObjectForKey locks mutex_ itself.
    if (value.is_null()) {
        removeObjectForKey(key);
        return;
    }
    if (!JsonObjectFile::isStorable(key) || !JsonObjectFile::isStorable(value)) {
        KVR_LOGE("user default {} holds text that is not UTF-8; not stored", key);
        return;
    }
    std::lock_guard lock(mutex_);
    values_[std::string(key)] = std::move(value);
    store();
}

void UserDefaults::setBool(bool value, std::string_view key) { setObject(value, key); }
void UserDefaults::setInteger(int64_t value, std::string_view key) { setObject(value, key); }
void UserDefaults::setString(std::string value, std::string_view key) { setObject(std::move(value), key); }

void UserDefaults::setDouble(double value, std::string_view key)
{
    // JSON has no form for infinity or NaN; nlohmann would write them as null.
    if (!std::isfinite(value)) {
        KVR_LOGE("user default {} is not a finite number; not stored", key);
        return;
    }
    setObject(value, key);
}

void UserDefaults::removeObjectForKey(std::string_view key)
{
    std::lock_guard lock(mutex_);
    // Removing a key that is not there leaves the file unwritten.
    if (values_.erase(std::string(key)) > 0)
        store();
}

bool UserDefaults::synchronize()
{
    std::lock_guard lock(mutex_);
    return store();
}

// Call with mutex_ held, as it reads values_ and takes no lock itself.
bool UserDefaults::store() { return file_.save(values_); }

} // namespace ns
