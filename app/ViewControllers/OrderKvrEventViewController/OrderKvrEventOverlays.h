#pragma once
// The event order form's overlays on the application window, above the navigation bar: the dim
// layer (black at 0.4 over the whole screen), the count bar (the count field, 44 pt, at the
// window's bottom) and the option picker (210 pt at the screen's bottom), in that order, all hidden
// until shown. They are attached once a key window exists and detached when the overlays go, so a
// closed form leaves nothing on the window.
#include "Views/InviteStarNumberKeyboardView/InviteStarNumberKeyboardView.h"
#include "Views/InviteTimesView/InviteTimesView.h"
#include "Views/LocationPickerView/LocationPickerView.h"

#include "ui/View.h"

#include <array>
#include <functional>
#include <memory>

namespace ui {
class Window;
}

namespace kvr {

class OrderKvrEventOverlays {
public:
    static constexpr double kCountBarHeight = 44;
    static constexpr double kPickerHeight = 210;
    static constexpr double kSmallKeypadHeight = 210;
    static constexpr double kKeypadHeight = 238;

    /// `dimTapped` runs on a tap on the dim layer.
    explicit OrderKvrEventOverlays(std::function<void()> dimTapped);
    ~OrderKvrEventOverlays();
    OrderKvrEventOverlays(const OrderKvrEventOverlays&) = delete;
    OrderKvrEventOverlays& operator=(const OrderKvrEventOverlays&) = delete;

    /// The keypad's height: 210 pt on 4-inch and smaller screens (and unknown ones), else 238.
    static double keypadHeight();

    /// Adds the overlays to the key window unless they are on it already.
    void attachToKeyWindow();

    const std::shared_ptr<ui::View>& blackView() const { return blackView_; }
    const std::shared_ptr<ui::View>& inviteTimesEditView() const { return inviteTimesEditView_; }
    const std::shared_ptr<InviteTimesView>& inviteTimesView() const { return inviteTimesView_; }
    const std::shared_ptr<InviteStarNumberKeyboardView>& keypad() const { return keypad_; }
    const std::shared_ptr<LocationPickerView>& locationPickerView() const { return locationPickerView_; }

    /// Puts the count bar with its bottom `keyboardHeight` above the window's bottom.
    void placeCountBar(double keyboardHeight);
    /// Hides the three overlays.
    void hideAll();

private:
    /// The overlays from the bottom up.
    std::array<std::shared_ptr<ui::View>, 3> layers() const;

    std::shared_ptr<ui::View> blackView_;
    std::shared_ptr<ui::View> inviteTimesEditView_;
    std::shared_ptr<InviteTimesView> inviteTimesView_;
    std::shared_ptr<InviteStarNumberKeyboardView> keypad_;
    std::shared_ptr<LocationPickerView> locationPickerView_;
};

} // namespace kvr
