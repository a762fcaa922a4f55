#pragma once
// The main screen: its size in points and its scale. Settable before launch to stand in for the
// phones the app supports (320x480@2, 320x568@2, 375x667@2 and @3, 414x736@3); 375x667@2 by default.
#include "ui/Geometry.h"

namespace ui {

/// Phones by the longer side of their screen.
enum class DeviceSizeClass { None = 0, Inch3_5 = 1, Inch4 = 2, Inch4_7 = 3, Inch5_5 = 4 };

class Screen {
public:
    static Screen& main();

    Rect bounds() const { return {0, 0, size_.width, size_.height}; }
    double scale() const { return scale_; }
    /// Ignored for an empty size or a scale that is not positive.
    void set(Size size, double scale);
    void reset() { set({375, 667}, 2); }

    /// 736 points (or 667 above a scale of 2.9) is the 5.5-inch class; 667 the 4.7-inch; 568 the
    /// 4-inch; 480 the 3.5-inch; anything else none.
    DeviceSizeClass sizeClass() const { return sizeClassOf(size_, scale_); }
    static DeviceSizeClass sizeClassOf(Size size, double scale);

    static constexpr double statusBarHeight = 20;
    static constexpr double navigationBarHeight = 44;
    static constexpr double tabBarHeight = 49;

private:
    Size size_{375, 667};
    double scale_ = 2;
};

} // namespace ui
