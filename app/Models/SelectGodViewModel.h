#pragma once
// The response window and the responses of one published order request, as the waiting screens
// show them. Made from the reply of "CustomerGetResponseList"; live responses are appended. The
// waiting screens archive it whole (`SelectGodSettings`) and use a restored one unchanged.
#include "Models/GodResponseInfo.h"
#include "Models/ResponseGodViewModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kvr {

struct SelectGodViewModel {
    std::shared_ptr<GodResponseInfo> godResponseInfo;
    std::string orderId;           // "request_id"
    std::string expireTimeMinutes; // "exprise_minutes": the window's length
    std::string expireTimestamp;   // "exprise_time", server seconds
    std::string nowTimestamp;      // "now_time", server seconds
    /// "exprise_time" - "now_time" when positive, else 0 (texts that are no number read as 0).
    std::uint64_t orderRemainSeconds = 0;
    std::vector<std::shared_ptr<ResponseGodViewModel>> dataSource;

    /// Empty; what decoding starts from.
    SelectGodViewModel() = default;
    explicit SelectGodViewModel(std::shared_ptr<GodResponseInfo> info);

    /// Appends the row of `response` at the end; duplicates are the caller's to drop.
    void addNewResponseGod(std::shared_ptr<ResponseGod> response);
    /// Whether a row answers with `responseId`.
    bool hasResponse(const std::string& responseId) const;
};
KVR_DESCRIBE_STRUCT(SelectGodViewModel, (),
                    (godResponseInfo, orderId, expireTimeMinutes, expireTimestamp, nowTimestamp, orderRemainSeconds,
                     dataSource))

} // namespace kvr
