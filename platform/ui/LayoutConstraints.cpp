/*
 * Works out subviews' frames from their constraints, each axis by direct rules rather than as a
 * system of equations. make stores what a builder describes and asks for layout. solve goes
 * through a superview's constrained subviews, and solvedFrame gathers each one's constraints into
 * two Axis records through apply, which settle turns into a position and a length. Targets are
 * read at their current frames, so solve repeats until nothing moves or its passes run out.
 */
#include "ui/LayoutConstraints.h"

#include "ui/View.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace ui {
namespace {

// The height offered to sizeThatFits when only the width should limit the text.
constexpr double Unbounded = 1e7;

bool isHorizontal(LayoutAttribute attribute)
{
    return attribute == LayoutAttribute::Left || attribute == LayoutAttribute::Right ||
           attribute == LayoutAttribute::Width || attribute == LayoutAttribute::CenterX;
}

bool isLength(LayoutAttribute attribute) { return attribute == LayoutAttribute::Width || attribute == LayoutAttribute::Height; }

double valueOf(const Rect& rect, LayoutAttribute attribute)
{
    switch (attribute) {
    case LayoutAttribute::Left: return rect.minX();
    case LayoutAttribute::Right: return rect.maxX();
    case LayoutAttribute::Top: return rect.minY();
    case LayoutAttribute::Bottom: return rect.maxY();
    case LayoutAttribute::Width: return rect.width();
    case LayoutAttribute::Height: return rect.height();
    case LayoutAttribute::CenterX: return rect.midX();
    case LayoutAttribute::CenterY: return rect.midY();
    }
    return 0;
}

// The rectangle of `target` in the coordinates the superview gives its subviews' frames.
Rect rectIn(const View& superview, const View* target)
{
    // Subview frames are relative to the superview's own corner, so its rectangle starts at 0, 0
    // whatever its frame. No target means the superview too.
    if (!target || target == &superview)
        return {0, 0, superview.bounds().width(), superview.bounds().height()};
    return target->convertRect(target->bounds(), &superview);
}

// What the constraints ask of one axis: start is left or top, end is right or bottom. An empty
// optional means that nothing was asked.
struct Axis {
    std::optional<double> start, end, center, length;
    double minLength = 0;
    double maxLength = INFINITY;
    std::optional<double> startAtLeast, endAtMost;
};

// An equal constraint overwrites an earlier one on the same attribute, which is why the caller
// applies them from the lowest priority up. Limits on length tighten instead, so their order does
// not matter.
void apply(Axis& axis, const LayoutConstraint& constraint, double value)
{
    const bool horizontal = isHorizontal(constraint.attribute);
    const LayoutAttribute a = constraint.attribute;
    const bool isStart = a == (horizontal ? LayoutAttribute::Left : LayoutAttribute::Top);
    const bool isEnd = a == (horizontal ? LayoutAttribute::Right : LayoutAttribute::Bottom);
    switch (constraint.relation) {
    case LayoutRelation::Equal:
        if (isLength(a))
            axis.length = std::max(0.0, value);
        else if (isStart)
            axis.start = value;
        else if (isEnd)
            axis.end = value;
        else
            axis.center = value;
        break;
    case LayoutRelation::LessOrEqual:
        if (isLength(a))
            axis.maxLength = std::min(axis.maxLength, value);
        else if (isEnd)
            axis.endAtMost = value;
        break;
    case LayoutRelation::GreaterOrEqual:
        if (isLength(a))
            axis.minLength = std::max(axis.minLength, value);
        else if (isStart)
            axis.startAtLeast = value;
        break;
    }
}

// Position and length on one axis. `natural()` gives the length when nothing else does, if the
// view has one; it is asked only then (a label's height is measured at its solved width).
template <class Natural>
std::pair<double, double> settle(const Axis& axis, double currentStart, double currentLength, const Natural& natural)
{
    double length;
    const bool fixedLength = axis.length.has_value();
    // The first rule that applies gives the length: one set outright, the distance between both
    // edges, twice the distance from an edge to the centre (start 70 and centre 100 give 60), and
    // last the natural or current length.
    if (axis.length)
        length = *axis.length;
    else if (axis.start && axis.end)
        length = *axis.end - *axis.start;
    else if (axis.center && (axis.start || axis.end))
        length = 2 * std::abs(*axis.center - axis.start.value_or(axis.end.value_or(0)));
    else
        length = natural().value_or(currentLength);
    // The maximum is applied after the minimum and so wins when the two conflict. Both limit a
    // length set outright as well.
    length = std::max(0.0, std::min(std::max(length, axis.minLength), axis.maxLength));

    double start;
    if (axis.start)
        start = *axis.start;
    else if (axis.end)
        start = *axis.end - length;
    else if (axis.center)
        start = *axis.center - length / 2;
    else
        start = currentStart;

    // A view pinned at its end gives up length so that the end stays put: start 10, end 100 and a
    // start of at least 30 give a length of 90 - 20 = 70. Otherwise the whole view shifts.
    if (axis.startAtLeast && start < *axis.startAtLeast) {
        if (axis.end && !fixedLength)
            length -= *axis.startAtLeast - start;
        start = *axis.startAtLeast;
    }
    // With start 20, length 100 and an end of at most 80, a flexible length is cut to 60. A fixed
    // length, or a view held by its end alone, moves back to start at -20 instead.
    if (axis.endAtMost && start + length > *axis.endAtMost) {
        if (!fixedLength && (axis.start || !axis.end))
            length = std::max(0.0, *axis.endAtMost - start);
        else
            start = *axis.endAtMost - length;
    }
    return {start, std::max(0.0, length)};
}

} // namespace

void LayoutConstraints::make(const std::function<void(ConstraintMaker&)>& build, Mode mode)
{
    ConstraintMaker maker;
    if (build)
        build(maker);
    auto made = maker.build();
    if (mode == Mode::Replace)
        constraints_.clear();
    for (auto& constraint : made) {
        // An update matches on attribute and relation alone, so the new constraint may bring
        // another target, constant or priority. One without a match is added.
        if (mode == Mode::Update) {
            const auto same = std::find_if(constraints_.begin(), constraints_.end(), [&](const LayoutConstraint& old) {
                return old.attribute == constraint.attribute && old.relation == constraint.relation;
            });
            if (same != constraints_.end()) {
                *same = constraint;
                continue;
            }
        }
        constraints_.push_back(constraint);
    }
    // The superview's layout is what solves this view's frame, so it must be marked as well as the
    // view itself.
    owner_.setNeedsLayout();
    if (View* superview = owner_.superview())
        superview->setNeedsLayout();
}

Rect LayoutConstraints::solvedFrame(const View& superview) const
{
    Axis horizontal;
    Axis vertical;
    const auto applyInOrder = [&](const std::vector<LayoutConstraint>& constraints) {
        for (const auto& constraint : constraints) {
            // A target that has been destroyed locks to null, which rectIn reads as the superview.
            const auto target = constraint.target.lock();
            // Half of a target 200 wide with a constant of -10 gives 200 * 0.5 - 10 = 90.
            const double value = constraint.toConstant ? constraint.constant
                                                       : valueOf(rectIn(superview, target.get()), constraint.targetAttribute) *
                                                                 constraint.multiplier +
                                                             constraint.constant;
            apply(isHorizontal(constraint.attribute) ? horizontal : vertical, constraint, value);
        }
    };
    // The constraints apply from the lowest priority up, so that a higher one wins; they are nearly
    // always made in that order, and a layout pass solves every view's constraints again.
    const auto byPriority = [](const LayoutConstraint& a, const LayoutConstraint& b) { return a.priority < b.priority; };
    if (std::is_sorted(constraints_.begin(), constraints_.end(), byPriority)) {
        applyInOrder(constraints_);
    } else {
        auto ordered = constraints_;
        // The stable sort keeps constraints of equal priority in the order they were made, so the
        // later one wins.
        std::stable_sort(ordered.begin(), ordered.end(), byPriority);
        applyInOrder(ordered);
    }
    const Rect current = owner_.frame();
    const Size natural = owner_.intrinsicContentSize();
    // Width comes before height because the height of wrapped text depends on it. A negative
    // natural size means there is none on that axis, and the current length stays.
    const auto [x, width] = settle(horizontal, current.x(), current.width(), [&]() -> std::optional<double> {
        return natural.width >= 0 ? std::optional(natural.width) : std::nullopt;
    });
    // Only a width set outright or by both edges has the height measured again at that width;
    // otherwise the natural height serves.
    const bool widthSolved = horizontal.length || (horizontal.start && horizontal.end);
    const auto [y, height] = settle(vertical, current.y(), current.height(), [&, w = width]() -> std::optional<double> {
        if (natural.height < 0)
            return std::nullopt;
        return widthSolved ? owner_.sizeThatFits({w, Unbounded}).height : natural.height;
    });
    return {x, y, width, height};
}

void LayoutConstraints::solve(View& superview)
{
    // These are plain pointers, so the subviews must stay in place while their frames are being
    // set.
    std::vector<View*> constrained;
    constrained.reserve(superview.subviews().size());
    for (const auto& subview : superview.subviews()) {
        if (subview->constraints() && !subview->constraints()->empty())
            constrained.push_back(subview.get());
    }
    // Each pass settles at least one more link of a chain of dependent views.
    for (size_t pass = 0; pass <= constrained.size(); ++pass) {
        // A view reads frames already moved in this pass, so a chain in subview order settles in
        // one pass and the next confirms it, while one in reverse order needs a pass for each
        // link. The limit also ends the loop when views depend on each other in a circle.
        bool moved = false;
        for (View* view : constrained) {
            const Rect frame = view->constraints()->solvedFrame(superview);
            if (frame != view->frame()) {
                view->setFrame(frame);
                moved = true;
            }
        }
        if (!moved)
            break;
    }
}

} // namespace ui
