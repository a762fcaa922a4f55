/*
 * Holds one shared screen, created on first use, and sorts screen sizes into device classes. A
 * rejected size or scale leaves both earlier values in place.
 */
#include "ui/Screen.h"

#include "foundation/Log.h"

#include <algorithm>

namespace ui {

Screen& Screen::main()
{
    static Screen screen;
    return screen;
}

void Screen::set(Size size, double scale)
{
    if (size.isEmpty() || scale <= 0) {
        KVR_LOGW("ignoring screen size {}x{} at scale {}", size.width, size.height, scale);
        return;
    }
    size_ = size;
    scale_ = scale;
}

DeviceSizeClass Screen::sizeClassOf(Size size, double scale)
{
    // Taking the longer side makes orientation irrelevant. 375x667 at scale 3 is caught by the
    // first test, before the plain 667 one.
    const double longer = std::max(size.width, size.height);
    if (longer == 736 || (longer == 667 && scale > 2.9))
        return DeviceSizeClass::Inch5_5;
    if (longer == 667)
        return DeviceSizeClass::Inch4_7;
    if (longer == 568)
        return DeviceSizeClass::Inch4;
    if (longer == 480)
        return DeviceSizeClass::Inch3_5;
    return DeviceSizeClass::None;
}

} // namespace ui
