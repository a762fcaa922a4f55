/*
 * Prints a line to a stream for each link the app hands to KvrOutsideLink, for as long as the
 * opener object lives.
 */
#include "shell/OutsideLinkOpener.h"

#include "foundation/PrintableText.h"

#include <string_view>

namespace kvr::shell {

OutsideLinkOpener::OutsideLinkOpener(std::ostream& out)
{
    // The lambda holds `out` by reference, so the stream must outlive this object; the
    // destructor's reset ends that use.
    KvrOutsideLink::setOpener([&out](const OutsideLink& link) { out << said(link) << '\n' << std::flush; });
}

OutsideLinkOpener::~OutsideLinkOpener() { KvrOutsideLink::setOpener(nullptr); }

std::string OutsideLinkOpener::said(const OutsideLink& link)
{
    constexpr std::string_view kCallScheme = "tel://";
    if (link.kind == OutsideLinkKind::PhoneCall) {
        std::string_view number = link.url;
        if (number.starts_with(kCallScheme))
            number.remove_prefix(kCallScheme.size());
        return "would dial " + ns::printable(number);
    }
    return "would open " + ns::printable(link.url) + " in the browser";
}

} // namespace kvr::shell
