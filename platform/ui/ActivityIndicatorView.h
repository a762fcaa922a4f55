/*
 * Declares a spinner whose style decides its size and default colour, with the animating and
 * hiding flags kept apart so that either can change without the other.
 */
#pragma once
// A spinner. It hides itself while stopped unless told not to.
#include "ui/View.h"

namespace ui {

class ActivityIndicatorView : public View {
public:
    enum class Style { WhiteLarge, White, Gray };

    explicit ActivityIndicatorView(Style style = Style::White);

    Style style() const { return style_; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);
    // When set, replaces the colour of the style at the next draw; the size still follows the
    // style.
    std::optional<Color> color;

    Size sizeThatFits(Size) const override;
    Size intrinsicContentSize() const override { return sizeThatFits({}); }
    void draw(cairo_t* cairo, Rect rect) const override;
    // Follows animating_, not visibility: a stopped spinner that stays shown still gives no text.
    std::string visibleText() const override { return animating_ ? "[spinner]" : ""; }

private:
    Style style_;
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
};

using ActivityIndicatorViewPtr = std::shared_ptr<ActivityIndicatorView>;

} // namespace ui
