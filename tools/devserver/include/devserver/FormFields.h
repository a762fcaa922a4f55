#pragma once
// The text fields of a call posted to the stand-in service as a multipart form (the IM and push
// routes, the pay provider's and the stores' notices): a URL-encoded form would cap a message at a
// few kilobytes.
#include <httplib.h>

#include <string>

namespace devserver {

/// The text of the field `key` of `request`'s form; "" when it has none.
inline std::string formField(const httplib::Request& request, const char* key)
{
    return request.has_file(key) ? request.get_file_value(key).content : std::string();
}

} // namespace devserver
