#pragma once
// The user defaults: small settings and flags by key, kept in one private JSON file
// ("Private/UserDefaults.json" under the data root) and written through atomically on every change.
// A missing or corrupt file reads as no settings (one log line).
//
// Reading a value as another type follows fixed rules:
//   boolForKey     true, a non-zero number, or a text that starts (after spaces, a sign and zeros)
//                  with y, Y, t, T or a digit 1-9 ("1", "yes", "true"); anything else is false.
//   integerForKey  a number cut toward zero, true as 1, or the leading integer of a text ("12px" is
//                  12, "3.9" is 3); clamped to the 64-bit range; anything else is 0.
//   doubleForKey   a number, true as 1, or the leading decimal number of a text; anything else is 0.
//   stringForKey   a text, or a number or bool written as text (5 -> "5", 1.5 -> "1.5", true -> "1");
//                  anything else (missing, list, object) is nothing.
#include "foundation/JsonObjectFile.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace ns {

class UserDefaults {
public:
    /// Defaults kept in `file`, read from it now.
    explicit UserDefaults(std::filesystem::path file);

    /// The shared defaults of the data root, read on first use.
    static UserDefaults& standardUserDefaults();
    /// Forgets the shared defaults; the next use reads them afresh from the current data root (tests).
    /// A reference taken before the reset must not be used after it.
    static void resetStandardUserDefaults();

    std::optional<nlohmann::json> objectForKey(std::string_view key) const;
    bool hasObjectForKey(std::string_view key) const;
    bool boolForKey(std::string_view key) const;
    int64_t integerForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;
    std::optional<std::string> stringForKey(std::string_view key) const;

    /// Stores any JSON value (a null value removes the key). A key or value holding text that is
    /// not UTF-8 is refused with a log line.
    void setObject(nlohmann::json value, std::string_view key);
    void setBool(bool value, std::string_view key);
    void setInteger(int64_t value, std::string_view key);
    /// A value that is not finite is refused with a log line.
    void setDouble(double value, std::string_view key);
    void setString(std::string value, std::string_view key);
    void removeObjectForKey(std::string_view key);

    /// Writes the defaults now; false when the file cannot be written (the previous file is kept).
    bool synchronize();

private:
    bool store();

    mutable std::mutex mutex_;
    JsonObjectFile file_;
    nlohmann::json values_;
};

} // namespace ns
