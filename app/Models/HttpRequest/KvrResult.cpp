/*
 * Reads a reply's code and message as text and binds "result" to the place where it lies in the
 * shared reply.
 */
#include "Models/HttpRequest/KvrResult.h"

#include <fmt/format.h>

namespace kvr {
namespace {

std::string scalarText(const nlohmann::json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_integer())
        return value.dump();
    if (value.is_number_float())
        return fmt::format("{}", value.get<double>()); // 8000.0 gives "8000"
    return {};
}

/// What a reply without a "result" reads as.
const nlohmann::json& absent()
{
    // Static, because KvrResult::result is a reference and must stay valid after this call.
    static const nlohmann::json none;
    return none;
}

} // namespace

KvrResult::KvrResult(std::shared_ptr<const nlohmann::json> reply, const nlohmann::json& resultInReply)
    : result(resultInReply), reply_(std::move(reply))
{
}

KvrResult KvrResult::fromReply(std::shared_ptr<const nlohmann::json> reply)
{
    if (!reply || !reply->is_object())
        return KvrResult(nullptr, absent());
    const auto found = reply->find("result");
    // Both branches are const references, so no temporary copy is made; `result` points into the
    // JSON that reply_ keeps alive.
    KvrResult read(reply, found != reply->end() ? *found : absent());
    if (const auto code = reply->find("code"); code != reply->end())
        read.code = scalarText(*code);
    if (const auto msg = reply->find("msg"); msg != reply->end())
        read.msg = scalarText(*msg);
    return read;
}

KvrResult KvrResult::fromReply(const nlohmann::json& reply)
{
    // The copy gets its own shared owner, so the caller's JSON may go away afterwards.
    return fromReply(reply.is_object() ? std::make_shared<const nlohmann::json>(reply) : nullptr);
}

} // namespace kvr
