#pragma once
// The object store's side of a form upload (a multipart POST to ".../upload" naming the object's
// "key"), as the stand-in service's store answers it: the key it was put under, with the size of
// the picture (and the rotation and processing job a video's answer adds). The screens' uploads
// must succeed for the methods that follow them (a new avatar, a feed's pictures) to be sent.
#include "net/Transport.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace fuzz {

/// The key an upload carries; nothing for an exchange that is no upload, or names no key.
std::optional<std::string> uploadedKey(const net::HttpExchange& exchange);

/// The store's answer to the upload of `key`.
nlohmann::json storedAnswer(const std::string& key);

} // namespace fuzz
