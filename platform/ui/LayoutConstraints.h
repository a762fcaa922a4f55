#pragma once
// The constraints of one view, and the solver that turns the constraints of a superview's
// subviews into frames. Each axis is solved on its own: a length from a width/height constraint,
// from two edges, or from the view's natural size (a label measured at its solved width); a
// position from an edge or the centre. Views that depend on one another are settled by repeating
// the pass until no frame moves. A view without a constraint on an axis keeps its frame there.
#include "ui/ConstraintMaker.h"

#include <functional>
#include <vector>

namespace ui {

class View;

class LayoutConstraints {
public:
    enum class Mode { Add, Replace, Update };

    explicit LayoutConstraints(View& owner) : owner_(owner) {}

    void make(const std::function<void(ConstraintMaker&)>& build, Mode mode);
    const std::vector<LayoutConstraint>& all() const { return constraints_; }
    bool empty() const { return constraints_.empty(); }

    /// Places the constrained subviews of `superview`.
    static void solve(View& superview);
    /// The frame `view` takes in its superview under its constraints.
    Rect solvedFrame(const View& superview) const;

private:
    View& owner_;
    std::vector<LayoutConstraint> constraints_;
};

} // namespace ui
