#pragma once
// A window: the root of a view tree on screen. It holds the root screen, sizes the root view to
// itself, and runs the layout pass of its tree on the main queue after anything asked for one.
#include "ui/View.h"

#include <memory>
#include <vector>

namespace ui {

class ViewController;

class Window : public View {
public:
    static constexpr double NormalLevel = 0;
    static constexpr double StatusBarLevel = 1000;
    static constexpr double AlertLevel = 2000;

    /// A window over the whole main screen unless a frame is given.
    Window();
    explicit Window(Rect frame);

    const std::shared_ptr<ViewController>& rootViewController() const { return root_; }
    /// Replaces the root screen; on a visible window the old root disappears and the new one appears.
    void setRootViewController(std::shared_ptr<ViewController> controller);

    /// Shows the window in front of the others of its level and makes it the key window.
    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    bool isShown() const { return shown_; }
    void setHidden(bool hidden) override;
    double windowLevel() const { return level_; }
    void setWindowLevel(double level) { level_ = level; }

    /// The subviews a person sees: from the last full-screen screen's view (the root's or a
    /// presented one's) up to the front.
    std::vector<std::shared_ptr<View>> visibleLayers() const;

    /// Asks for a layout pass on the next turn of the main queue (one per turn).
    void scheduleLayoutPass();

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ViewController> root_;
    double level_ = NormalLevel;
    bool shown_ = false;
    bool layoutScheduled_ = false;
};

using WindowPtr = std::shared_ptr<Window>;

} // namespace ui
