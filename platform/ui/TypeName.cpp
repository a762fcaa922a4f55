/*
 * Demangles a runtime type name and cuts it down to the bare class name, starting from the raw
 * mangled name when demangling fails.
 */
#include "ui/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace ui {

std::string shortTypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Template arguments go first because a :: inside them would win the rfind below:
    // a::Box<b::Item> becomes a::Box, then Box.
    if (const auto template_start = name.find('<'); template_start != std::string::npos)
        name.erase(template_start);
    if (const auto colon = name.rfind("::"); colon != std::string::npos)
        name.erase(0, colon + 2);
    return name;
}

} // namespace ui
