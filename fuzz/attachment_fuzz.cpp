// Arbitrary bytes as the content of a custom IM message, through the app's attachment decoder.
#include "FuzzerDefaults.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachmentDecoder.h"

#include "foundation/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // An explicit -timeout= on the command line wins over these 5 seconds.
    fuzz::useFuzzerDefaults(argc, argv, {"-timeout=5"});
    ns::Log::logger().set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::hangWhenProbed();
    // Built with the explicit size, so zero bytes inside the input stay part of the content.
    const std::string content(reinterpret_cast<const char*>(data), size);
    kvr::ZIZECustomAttachmentDecoder decoder;
    // Content that decodes to nothing ends here. The results below are discarded, because a
    // finding is a crash or a hang, not a wrong value.
    if (const auto attachment = decoder.decodeAttachment(content)) {
        static_cast<void>(decoder.checkAttachment(attachment.get()));
        static_cast<void>(attachment->encode());
    }
    return 0;
}
