/*
 * Fixes the body of an upload-credential request at construction; the two QiNiu requests send the
 * same body and differ only in methodName().
 */
#include "Models/HttpRequest/UploadRequests.h"

#include "Models/HttpRequest/RequestBody.h"

namespace kvr {

GetQiNiuTokenRequest::GetQiNiuTokenRequest(const OptionalText& token) : body_(RequestBody().add("token", token)) {}

GetQiNiuVideoUploadTokenRequest::GetQiNiuVideoUploadTokenRequest(const OptionalText& token)
    : body_(RequestBody().add("token", token))
{
}

GetAliyunSTSRequest::GetAliyunSTSRequest(const OptionalText& token, const OptionalText& STSType)
    : body_(RequestBody().add("token", token).add("sts_type", STSType))
{
}

} // namespace kvr
