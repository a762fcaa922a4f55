#pragma once
// Remote methods of the events: the current event, ordering an event item, paying an event order
// and reading it back.
#include "Models/HttpRequest/KVRZPRRequest.h"

#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// "GetActiveToFace": the current event.
class GetKvrEventRequest final : public KVRZPRRequest {
public:
    /// There is no current event: the archived one is deleted.
    static constexpr char kNoCurrentEvent[] = "8086";

    explicit GetKvrEventRequest(std::optional<std::string> token) : token_(std::move(token)) {}

    std::string methodName() const override { return "GetActiveToFace"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
};

/// One field of the event order form, sent back as {"key", "value"}; a field without a value as
/// {"key"} alone.
struct KvrEventOrderField {
    std::string key;                               // "post_hours", "post_level"
    std::optional<std::string> value;
};

/// "CreateActiveToOrder": orders an event item. With pay type "3" the result is the new order's id;
/// with "4" and "5" it holds "play_order_id" and "pay_result" for the payment app.
class OrderKvrEventRequest final : public KVRZPRRequest {
public:
    /// The event is no longer offered: the archived event is deleted.
    static constexpr char kEventNotOffered[] = "8086";

    OrderKvrEventRequest(std::optional<std::string> token, std::optional<std::string> eventId,
                         std::optional<std::string> eventSubId, std::optional<std::string> payType,
                         std::vector<KvrEventOrderField> extraInfo)
        : token_(std::move(token)), eventId_(std::move(eventId)), eventSubId_(std::move(eventSubId)),
          payType_(std::move(payType)), extraInfo_(std::move(extraInfo)) {}

    std::string methodName() const override { return "CreateActiveToOrder"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> eventId_;
    std::optional<std::string> eventSubId_;
    std::optional<std::string> payType_;
    std::vector<KvrEventOrderField> extraInfo_;
};

/// "PayForOrder": pays an event order ("pay_type" "3" balance, "4" WeChat Pay, "5" Alipay).
class KvrEventPayRequest final : public KVRZPRRequest {
public:
    KvrEventPayRequest(std::optional<std::string> token, std::optional<std::string> orderID,
                       std::optional<std::string> payType)
        : token_(std::move(token)), orderID_(std::move(orderID)), payType_(std::move(payType)) {}

    std::string methodName() const override { return "PayForOrder"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> orderID_;
    std::optional<std::string> payType_;
};

/// "GetActiveOrderInfo": one event order.
class GetKvrEventOrderDetailRequest final : public KVRZPRRequest {
public:
    GetKvrEventOrderDetailRequest(std::optional<std::string> token, std::optional<std::string> kvrEventId)
        : token_(std::move(token)), kvrEventId_(std::move(kvrEventId)) {}

    std::string methodName() const override { return "GetActiveOrderInfo"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> kvrEventId_;
};

} // namespace kvr
