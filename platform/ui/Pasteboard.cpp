/*
 * Holds the one pasteboard, created on first use; reset assigns an empty one.
 */
#include "ui/Pasteboard.h"

namespace ui {

Pasteboard& Pasteboard::generalPasteboard()
{
    static Pasteboard board;
    return board;
}

void Pasteboard::reset() { generalPasteboard() = Pasteboard(); }

} // namespace ui
