#pragma once
// What the recorder's walks of each screen of the catalog were answered with: the reply text of
// each remote method, and the fixture the screen was made from. A walk answered with a text other
// than the one the fuzzer answers with at the end of the recording (a reply kept later in place
// of an empty one, the provider's notice of a payment, which the fuzzer never answers) may have
// gone elsewhere than the same path goes in the fuzzer: its screen is walked again.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace fuzz {

class AnswersSeen {
public:
    /// What the fuzzer answers `key` with on `screen`'s walks; none when it never answers it.
    using Current = std::function<std::optional<std::string>(const std::string& screen, const std::string& key)>;

    /// The screen whose walk is answered from now on.
    void walking(const std::string& screen) { screen_ = screen; }
    /// The walk in progress was answered `text` for `key` (a method, or whatever the recorder
    /// names an answer by).
    void saw(const std::string& key, std::string_view text);
    /// The screens of which a walk was answered for some key otherwise than `current` gives, each
    /// with those keys.
    std::map<std::string, std::set<std::string>> answeredOtherwise(const Current& current) const;

private:
    static std::size_t digest(std::string_view text) { return std::hash<std::string_view>()(text); }

    std::string screen_;
    /// By screen and key, the digests of the texts answered.
    std::map<std::string, std::map<std::string, std::set<std::size_t>>> seen_;
};

} // namespace fuzz
