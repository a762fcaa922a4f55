#pragma once
// A toast: a short text in a dark rounded box over a view, gone after a number of seconds on the
// main queue's clock or at once when tapped.
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>
#include <string>

namespace ui {

class Toast : public View {
public:
    enum class Position { Top, Center, Bottom };

    /// Shows `text` over `view` for `duration` seconds.
    static std::shared_ptr<Toast> show(View& view, std::string text, double duration, Position position = Position::Bottom);
    /// The position named "top", "center" or "bottom" (bottom for anything else).
    static Position positionNamed(const std::string& name);

    explicit Toast(std::string text);
    const std::string& text() const { return label_->text(); }
    void dismiss();

private:
    LabelPtr label_;
};

} // namespace ui
