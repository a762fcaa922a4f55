#include "Models/HttpRequest/SettingsRequests.h"

#include "Models/HttpRequest/RequestBody.h"

namespace kvr {

nlohmann::json GetSimpleSettingsRequest::requestBody() const { return RequestBody().add("v_num", vNumber_); }

} // namespace kvr
