/*
 * Joins a subclass's body and method name into the posted form, and turns two reply codes into
 * app-wide notifications.
 */
#include "Models/HttpRequest/KVRZPRRequest.h"

#include "KvrNestUtility.h"
#include "foundation/NotificationCenter.h"

namespace kvr {

net::Form KVRZPRRequest::requestArgument() const
{
    return KvrNestUtility::requestArgumentWithBody(requestBody(), methodName());
}

void KVRZPRRequest::requestCompleteFilter()
{
    net::Request::requestCompleteFilter();
    const auto& reply = responseJSONObject();
    if (!reply.is_object())
        return;
    // Just a textual code counts here: a numeric 8060 posts nothing, although KvrResult would read
    // it as "8060".
    const auto code = reply.find("code");
    if (code == reply.end() || !code->is_string())
        return;
    if (*code == "8060")
        ns::NotificationCenter::defaultCenter().post(kKVR_USER_FORBIDDEN);
    else if (*code == "10001")
        ns::NotificationCenter::defaultCenter().post(kKVR_TOURIST_NEED_LOGIN);
}

} // namespace kvr
