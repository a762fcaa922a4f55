// Arbitrary bytes as the content of a custom IM message, through the app's attachment decoder.
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachmentDecoder.h"

#include "foundation/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ns::Log::logger().set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string content(reinterpret_cast<const char*>(data), size);
    kvr::ZIZECustomAttachmentDecoder decoder;
    if (const auto attachment = decoder.decodeAttachment(content)) {
        static_cast<void>(decoder.checkAttachment(attachment.get()));
        static_cast<void>(attachment->encode());
    }
    return 0;
}
