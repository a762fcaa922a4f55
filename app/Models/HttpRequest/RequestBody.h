#pragma once
// Builds the body of a remote method from a request's fields: an absent value (std::nullopt) is
// left out, empty text is sent as empty text, and a list travels as a JSON array.
//   return RequestBody().add("token", token_).add("pic_urls", picUrls_);
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace kvr {

class RequestBody {
public:
    RequestBody& add(const std::string& key, const std::optional<std::string>& value)
    {
        if (value)
            body_[key] = *value;
        return *this;
    }

    RequestBody& add(const std::string& key, const std::optional<std::vector<std::string>>& values)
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
