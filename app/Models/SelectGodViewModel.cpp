/*
 * Turns the reply to an order request into the remaining response time and one row model per
 * response. Later responses are appended through addNewResponseGod, which does not look for
 * duplicates, so hasResponse is the check to make before it.
 */
#include "Models/SelectGodViewModel.h"

#include "foundation/TextValue.h"

#include <algorithm>

namespace kvr {

SelectGodViewModel::SelectGodViewModel(std::shared_ptr<GodResponseInfo> info) : godResponseInfo(std::move(info))
{
    // Without a reply the texts and rows stay empty and the remaining time 0.
    if (!godResponseInfo)
        return;
    const auto& reply = *godResponseInfo;
    orderId = reply.request_id.value_or("");
    expireTimeMinutes = reply.exprise_minutes.value_or("");
    expireTimestamp = reply.exprise_time.value_or("");
    nowTimestamp = reply.now_time.value_or("");
    // An expiry of "1600" with a now of "1000" leaves 600 seconds; an equal or earlier expiry
    // leaves 0.
    const std::int64_t expiry = ns::TextValue::longLongValue(expireTimestamp);
    const std::int64_t now = ns::TextValue::longLongValue(nowTimestamp);
    // Compared before subtracting, so clamped extremes cannot overflow.
    orderRemainSeconds = now < expiry ? static_cast<std::uint64_t>(expiry) - static_cast<std::uint64_t>(now) : 0;
    for (const auto& response : reply.response_list)
        dataSource.push_back(std::make_shared<ResponseGodViewModel>(response));
}

void SelectGodViewModel::addNewResponseGod(std::shared_ptr<ResponseGod> response)
{
    dataSource.push_back(std::make_shared<ResponseGodViewModel>(std::move(response)));
}

bool SelectGodViewModel::hasResponse(const std::string& responseId) const
{
    // Rows without a response are passed over, and a response without an id matches nothing, not
    // even an empty responseId.
    return std::any_of(dataSource.begin(), dataSource.end(), [&](const auto& row) {
        return row && row->responseGod && row->responseGod->response_id == responseId;
    });
}

} // namespace kvr
