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

} // namespace

KvrResult KvrResult::fromReply(const nlohmann::json& reply)
{
    if (!reply.is_object())
        return {};
    KvrResult read;
    if (const auto code = reply.find("code"); code != reply.end())
        read.code = scalarText(*code);
    if (const auto msg = reply.find("msg"); msg != reply.end())
        read.msg = scalarText(*msg);
    if (const auto result = reply.find("result"); result != reply.end())
        read.result = *result;
    return read;
}

} // namespace kvr
