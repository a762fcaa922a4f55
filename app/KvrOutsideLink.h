#pragma once
// Links that leave the app: web pages (http, https) and phone calls ("tel:" with a number made of
// digits, spaces and dashes, after an optional leading "+"). Anything else (script, file, app schemes, a "tel:" with letters) is
// refused with one log line that names only the scheme. The opening itself belongs to the shell,
// which installs the opener.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kvr {

enum class OutsideLinkKind {
    WebPage,    // http or https: opened in the web-page screen or the system browser
    PhoneCall,  // handed to the system's dialler
};

struct OutsideLink {
    OutsideLinkKind kind;
    std::string url;  // a web link as given; a call as "tel://" followed by the number ("+" and digits)

    bool operator==(const OutsideLink&) const = default;
};

class KvrOutsideLink {
public:
    using Opener = std::function<void(const OutsideLink& link)>;

    /// The shell's opener; none (the default) leaves allowed links unopened, with a log line.
    static void setOpener(Opener opener);

    /// The link `url` stands for when it may be opened; nothing otherwise.
    static std::optional<OutsideLink> checked(std::string_view url);

    /// Whether `url` is a web page the client's own web view may load (http or https); anything
    /// else is logged with its scheme alone.
    static bool isWebPage(std::string_view url);

    /// Hands `url` to the opener when it may be opened; true when it was handed over.
    static bool open(std::string_view url);
};

} // namespace kvr
