/*
 * Decides which links may leave the app and hands the allowed ones to an installed opener. A link
 * is first reduced to its lower-case scheme, then checked by the rules for web pages or phone
 * calls; whatever matches neither is refused. Opening and the web view test both go through the
 * same check. The opener is the only shared state and is guarded by a mutex.
 */
#include "KvrOutsideLink.h"

#include "PhoneNumber.h"

#include "foundation/Log.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace kvr {
namespace {

struct OpenerSlot {
    std::mutex mutex;
    KvrOutsideLink::Opener opener;
};

OpenerSlot& openerSlot()
{
    // Created on first use, so an opener can be installed even while other static objects are
    // still being set up.
    static OpenerSlot slot;
    return slot;
}

/// The scheme of `url` in lower case ("http"), or nothing when it does not start with one.
std::optional<std::string> schemeOf(std::string_view url)
{
    const auto colon = url.find(':');
    if (colon == 0 || colon == std::string_view::npos || !std::isalpha(static_cast<unsigned char>(url[0])))
        return std::nullopt;
    std::string scheme;
    for (const char c : url.substr(0, colon)) {
        // The character functions are undefined for negative values, which a plain char can hold
        // for bytes outside ASCII.
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isalnum(byte) && c != '+' && c != '-' && c != '.')
            return std::nullopt;
        scheme.push_back(static_cast<char>(std::tolower(byte)));
    }
    return scheme;
}

/// "//host..." with a host that is not empty.
bool hasHost(std::string_view rest)
{
    // Turns away "//" alone as well as "///path" and "//?query", where a path, query or fragment
    // starts before any host.
    return rest.starts_with("//") && rest.size() > 2 && std::string_view("/?#").find(rest[2]) == std::string_view::npos;
}

} // namespace

void KvrOutsideLink::setOpener(Opener opener)
{
    auto& slot = openerSlot();
    std::lock_guard lock(slot.mutex);
    slot.opener = std::move(opener);
}

std::optional<OutsideLink> KvrOutsideLink::checked(std::string_view url)
{
    const auto scheme = schemeOf(url);
    if (!scheme)
        return std::nullopt;
    // Lower-casing keeps the length, so the scheme's size plus the colon is the right offset into
    // the original text.
    auto rest = url.substr(scheme->size() + 1);
    if ((*scheme == "http" || *scheme == "https") && hasHost(rest))
        return OutsideLink{OutsideLinkKind::WebPage, std::string(url)};
    if (*scheme == "tel") {
        if (rest.starts_with("//"))
            rest.remove_prefix(2);
        if (auto digits = dialableDigits(rest))
            return OutsideLink{OutsideLinkKind::PhoneCall, "tel://" + *digits};
    }
    return std::nullopt;
}

bool KvrOutsideLink::isWebPage(std::string_view url)
{
    const auto link = checked(url);
    // A phone link passes the check but is still refused here, because a web view cannot load it
    // as a page.
    if (link && link->kind == OutsideLinkKind::WebPage)
        return true;
    KVR_LOGW("refused to load a page of scheme \"{}\"", schemeOf(url).value_or("(none)"));
    return false;
}

bool KvrOutsideLink::open(std::string_view url)
{
    const auto link = checked(url);
    if (!link) {
        KVR_LOGW("refused to open a link of scheme \"{}\"", schemeOf(url).value_or("(none)"));
        return false;
    }
    Opener opener;
    {
        auto& slot = openerSlot();
        std::lock_guard lock(slot.mutex);
        // Copied under the lock and called after it is released, so an opener that calls setOpener
        // does not deadlock and a slow one does not block other threads.
        opener = slot.opener;
    }
    if (!opener) {
        KVR_LOGW("no opener for outside links is installed");
        return false;
    }
    opener(*link);
    return true;
}

} // namespace kvr
