#pragma once
// What the kestrova program does with a link that leaves the app (KvrOutsideLink): this machine has
// no dialler and no browser of the phone's, so the terminal says what would open, one line a link:
// "would dial 10086", "would open https://… in the browser". Only links KvrOutsideLink allows
// reach it; a link is shown escaped and cut.
#include "KvrOutsideLink.h"

#include <ostream>
#include <string>

namespace kvr::shell {

class OutsideLinkOpener {
public:
    /// Installs the opener, which writes to `out` while this object lives.
    explicit OutsideLinkOpener(std::ostream& out);
    ~OutsideLinkOpener();
    OutsideLinkOpener(const OutsideLinkOpener&) = delete;
    OutsideLinkOpener& operator=(const OutsideLinkOpener&) = delete;

    /// The line the terminal shows for `link`.
    static std::string said(const OutsideLink& link);
};

} // namespace kvr::shell
