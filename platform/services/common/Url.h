#pragma once
// The small URL form that the outside apps hand back through the client's open-URL path:
// "scheme://host?key=value&...", values percent-encoded.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace svc {

struct Url {
    std::string scheme;
    std::string host;
    std::map<std::string, std::string> query;

    /// Reads "scheme://host[/path][?query]"; nothing when the text is not of that form or a value
    /// carries a broken escape. The path, if any, is not kept.
    static std::optional<Url> parse(std::string_view text);

    /// "scheme://host?k=v&..." with every key and value percent-encoded, in the order given.
    static std::string build(std::string_view scheme, std::string_view host,
                             const std::vector<std::pair<std::string, std::string>>& query);

    std::string value(const std::string& key) const;
    bool has(const std::string& key) const { return query.contains(key); }
};

} // namespace svc
