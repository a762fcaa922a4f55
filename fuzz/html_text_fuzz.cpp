// Arbitrary bytes as a web page read for its text: the text is always well-formed UTF-8 within the
// size limit, whatever the page holds.
#include "FuzzerDefaults.h"
#include "ui/HtmlText.h"

#include "foundation/Log.h"
#include "foundation/PrintableText.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::useFuzzerDefaults(argc, argv, {"-timeout=5"});
    ns::Log::logger().set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::hangWhenProbed();
    const std::string page(reinterpret_cast<const char*>(data), size);
    const auto text = ui::HtmlText::read(page, ui::Font::systemFont(16)).string();
    if (!ns::isUtf8(text) || text.size() > ui::HtmlText::kMaxTextBytes + 8)
        __builtin_trap();
    return 0;
}
