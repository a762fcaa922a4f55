/*
 * Builds the JSON bodies of the event methods from the values stored at construction. The order
 * body alone is nested: the form fields become an array that is attached after the flat text
 * fields.
 */
#include "Models/HttpRequest/EventRequests.h"

#include "Models/HttpRequest/RequestBody.h"

namespace kvr {

nlohmann::json GetKvrEventRequest::requestBody() const { return RequestBody().add("token", token_); }

nlohmann::json OrderKvrEventRequest::requestBody() const
{
    // Starts as an explicit array so that an order without form fields sends [] rather than null.
    nlohmann::json fields = nlohmann::json::array();
    for (const KvrEventOrderField& field : extraInfo_) {
        nlohmann::json entry{{"key", field.key}};
        // A field without a value keeps its place but sends only its key: "post_hours" unset gives
        // {"key":"post_hours"}, not an empty text.
        if (field.value)
            entry["value"] = *field.value;
        fields.push_back(std::move(entry));
    }
    nlohmann::json body = RequestBody()
                              .add("token", token_)
                              .add("activity_id", eventId_)
                              .add("activity_item_id", eventSubId_)
                              .add("pay_type", payType_);
    body["activity_ext"] = std::move(fields);
    return body;
}

nlohmann::json KvrEventPayRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("play_order_id", orderID_).add("pay_type", payType_);
}

nlohmann::json GetKvrEventOrderDetailRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("request_id", kvrEventId_);
}

} // namespace kvr
