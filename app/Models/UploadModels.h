#pragma once
// The upload credential that the server issues for the object store.
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// An upload token and the last day it may be used; archived by the uploading screens.
struct QiNiuToken : KvrModel {
    std::optional<std::string> ExpiresDate; // "yyyy-MM-dd"
    std::optional<std::string> UploadToken;
};
KVR_DESCRIBE_STRUCT(QiNiuToken, (KvrModel), (ExpiresDate, UploadToken))

} // namespace kvr
