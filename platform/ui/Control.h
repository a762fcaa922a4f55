#pragma once
// A view that sends actions for control events (touch up inside, value changed, editing changed)
// and has the enabled, selected and highlighted states.
#include "ui/View.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ui {

struct ControlEvent {
    static constexpr uint32_t TouchDown = 1 << 0;
    static constexpr uint32_t TouchDownRepeat = 1 << 1;
    static constexpr uint32_t TouchDragInside = 1 << 2;
    static constexpr uint32_t TouchDragOutside = 1 << 3;
    static constexpr uint32_t TouchDragEnter = 1 << 4;
    static constexpr uint32_t TouchDragExit = 1 << 5;
    static constexpr uint32_t TouchUpInside = 1 << 6;
    static constexpr uint32_t TouchUpOutside = 1 << 7;
    static constexpr uint32_t TouchCancel = 1 << 8;
    static constexpr uint32_t ValueChanged = 1 << 12;
    static constexpr uint32_t EditingDidBegin = 1 << 16;
    static constexpr uint32_t EditingChanged = 1 << 17;
    static constexpr uint32_t EditingDidEnd = 1 << 18;
    static constexpr uint32_t EditingDidEndOnExit = 1 << 19;
    static constexpr uint32_t AllTouchEvents = 0x0FFF;
    static constexpr uint32_t AllEvents = 0xFFFFFFFF;
};

/// Control states; a state with several flags (selected and highlighted) is their union.
struct ControlState {
    static constexpr unsigned Normal = 0;
    static constexpr unsigned Highlighted = 1 << 0;
    static constexpr unsigned Disabled = 1 << 1;
    static constexpr unsigned Selected = 1 << 2;
};

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

class Control : public View {
public:
    using Action = std::function<void(Control&)>;
    using ActionId = uint64_t;

    using View::View;

    ActionId addAction(uint32_t events, Action action);
    /// Removes every action for any of `events`.
    void removeActions(uint32_t events);
    void removeAction(ActionId id);
    bool hasActions(uint32_t events) const;
    void sendActionsForControlEvents(uint32_t events);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    unsigned state() const;

    ContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
    ContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(ContentVerticalAlignment alignment);

    /// A finger down and up inside: touch down, highlight, touch up inside. Nothing when disabled.
    virtual bool tap();

protected:
    /// Called when the state flags change.
    virtual void stateDidChange() {}

private:
    struct Target {
        ActionId id;
        uint32_t events;
        Action action;
    };
    std::vector<Target> targets_;
    ActionId nextId_ = 1;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    ContentHorizontalAlignment horizontalAlignment_ = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment verticalAlignment_ = ContentVerticalAlignment::Center;
};

} // namespace ui
