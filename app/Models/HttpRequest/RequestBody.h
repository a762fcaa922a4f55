#pragma once
// Builds the body of a remote method from a request's fields: an absent value (std::nullopt) is
// left out, empty text is sent as empty text, and a list travels as a JSON array.
//   return RequestBody().add("token", token_).add("pic_urls", picUrls_);
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// A request field that may be absent from the body.
using OptionalText = std::optional<std::string>;
using OptionalTextList = std::optional<std::vector<std::string>>;

class RequestBody {
public:
    RequestBody& add(const std::string& key, const OptionalText& value)
    {
        if (value)
            body_[key] = *value;
        return *this;
    }

    RequestBody& add(const std::string& key, const OptionalTextList& values)
    {
        if (values)
            body_[key] = *values;
        return *this;
    }

    operator nlohmann::json() const { return body_; }

private:
    nlohmann::json body_ = nlohmann::json::object();
};

} // namespace kvr
