// Arbitrary bytes as a line typed into the shell, read as Shell::execute reads one before it acts:
// refused when too long or not UTF-8, else cut into a command name and its arguments, which are
// read again as the commands read them (a subcommand, a whole number, seconds) and echoed back.
// The commands themselves are left out: they drive the client.
#include "FuzzerDefaults.h"
#include "shell/Shell.h"
#include "shell/Words.h"

#include "foundation/PrintableText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

void check(bool holds)
{
    if (!holds)
        std::abort();
}

bool hasBlankAtAnEnd(std::string_view text)
{
    return !text.empty() && (kBlanks.find(text.front()) != std::string_view::npos ||
                             kBlanks.find(text.back()) != std::string_view::npos);
}

// What a failure echoes holds no control character (bytes below 0x20, or DEL).
void checkShown(std::string_view text)
{
    for (const char c : kvr::shell::shown(text))
        check(static_cast<unsigned char>(c) >= 0x20 && c != '\x7f');
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::useFuzzerDefaults(argc, argv, {"-timeout=5"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::hangWhenProbed();
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    checkShown(line);
    if (line.size() > kvr::shell::Shell::kMaxLineBytes || !ns::isUtf8(line))
        return 0;
    const auto [name, arguments] = kvr::shell::firstWord(line);
    check(!hasBlankAtAnEnd(name) && name.find_first_of(kBlanks) == std::string::npos);
    check(!hasBlankAtAnEnd(arguments));
    check(name.size() + arguments.size() <= line.size());
    check(name.empty() <= arguments.empty());
    const auto [subcommand, rest] = kvr::shell::firstWord(arguments);
    check(subcommand.size() + rest.size() <= arguments.size());
    (void)kvr::shell::wholeNumber(arguments);
    if (const auto seconds = kvr::shell::seconds(arguments))
        check(*seconds >= 0);
    checkShown(name);
    checkShown(arguments);
    return 0;
}
