#pragma once
// The layout-constraint builder. A view's constraints relate its edges, centre, width and height
// to those of its superview, a sibling, any other view in the same window, or a constant:
//
//     label->makeConstraints([&](ui::ConstraintMaker& make) {
//         make.left().right().equalTo(superview).inset(15);
//         make.top().equalTo(icon, ui::LayoutAttribute::Bottom).offset(8);
//         make.height().equalTo(20);
//     });
//
// A constant given to an edge or centre means "the superview's same attribute plus the constant";
// given to a width or height it is the length itself. The superview solves its subviews'
// constraints into frames on each layout pass (see LayoutConstraints).
#include "ui/Geometry.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class View;

enum class LayoutAttribute { Left, Right, Top, Bottom, Width, Height, CenterX, CenterY };
enum class LayoutRelation { Equal, LessOrEqual, GreaterOrEqual };

struct LayoutConstraint {
    LayoutAttribute attribute = LayoutAttribute::Left;
    LayoutRelation relation = LayoutRelation::Equal;
    /// The other view; empty means the superview (edges, centres) or a plain constant (lengths).
    std::weak_ptr<View> target;
    bool toConstant = false;
    LayoutAttribute targetAttribute = LayoutAttribute::Left;
    double multiplier = 1;
    double constant = 0;
    float priority = 1000;
};

class ConstraintBuilder {
public:
    explicit ConstraintBuilder(LayoutAttribute first) { attributes_.push_back(first); }

    ConstraintBuilder& left() { return add(LayoutAttribute::Left); }
    ConstraintBuilder& right() { return add(LayoutAttribute::Right); }
    ConstraintBuilder& leading() { return add(LayoutAttribute::Left); }
    ConstraintBuilder& trailing() { return add(LayoutAttribute::Right); }
    ConstraintBuilder& top() { return add(LayoutAttribute::Top); }
    ConstraintBuilder& bottom() { return add(LayoutAttribute::Bottom); }
    ConstraintBuilder& width() { return add(LayoutAttribute::Width); }
    ConstraintBuilder& height() { return add(LayoutAttribute::Height); }
    ConstraintBuilder& centerX() { return add(LayoutAttribute::CenterX); }
    ConstraintBuilder& centerY() { return add(LayoutAttribute::CenterY); }

    /// The same attributes of `view` (null: the superview).
    ConstraintBuilder& equalTo(const View* view) { return relate(LayoutRelation::Equal, view, std::nullopt); }
    ConstraintBuilder& equalTo(const std::shared_ptr<View>& view) { return equalTo(view.get()); }
    /// Another attribute of `view` (for a builder of one attribute).
    ConstraintBuilder& equalTo(const View* view, LayoutAttribute attribute) { return relate(LayoutRelation::Equal, view, attribute); }
    ConstraintBuilder& equalTo(const std::shared_ptr<View>& view, LayoutAttribute attribute) { return equalTo(view.get(), attribute); }
    ConstraintBuilder& equalTo(double constant) { return relateConstant(LayoutRelation::Equal, {constant, constant}); }
    ConstraintBuilder& equalTo(Size size) { return relateConstant(LayoutRelation::Equal, size); }
    ConstraintBuilder& equalToSuperview() { return equalTo(static_cast<const View*>(nullptr)); }

    ConstraintBuilder& lessThanOrEqualTo(const View* view, std::optional<LayoutAttribute> attribute = std::nullopt)
    {
        return relate(LayoutRelation::LessOrEqual, view, attribute);
    }
    ConstraintBuilder& lessThanOrEqualTo(const std::shared_ptr<View>& view, std::optional<LayoutAttribute> attribute = std::nullopt)
    {
        return lessThanOrEqualTo(view.get(), attribute);
    }
    ConstraintBuilder& lessThanOrEqualTo(double constant) { return relateConstant(LayoutRelation::LessOrEqual, {constant, constant}); }
    ConstraintBuilder& greaterThanOrEqualTo(const View* view, std::optional<LayoutAttribute> attribute = std::nullopt)
    {
        return relate(LayoutRelation::GreaterOrEqual, view, attribute);
    }
    ConstraintBuilder& greaterThanOrEqualTo(const std::shared_ptr<View>& view, std::optional<LayoutAttribute> attribute = std::nullopt)
    {
        return greaterThanOrEqualTo(view.get(), attribute);
    }
    ConstraintBuilder& greaterThanOrEqualTo(double constant) { return relateConstant(LayoutRelation::GreaterOrEqual, {constant, constant}); }

    /// Added to every attribute's value.
    ConstraintBuilder& offset(double value);
    /// Moves edges inwards: added to left and top, taken from right and bottom.
    ConstraintBuilder& inset(double value) { return insets({value, value, value, value}); }
    ConstraintBuilder& insets(EdgeInsets insets);
    ConstraintBuilder& multipliedBy(double factor);
    ConstraintBuilder& dividedBy(double divisor) { return multipliedBy(divisor == 0 ? 1 : 1 / divisor); }
    ConstraintBuilder& priority(float value);

    std::vector<LayoutConstraint> build() const;

private:
    ConstraintBuilder& add(LayoutAttribute attribute);
    ConstraintBuilder& relate(LayoutRelation relation, const View* view, std::optional<LayoutAttribute> attribute);
    ConstraintBuilder& relateConstant(LayoutRelation relation, Size size);

    std::vector<LayoutAttribute> attributes_;
    LayoutRelation relation_ = LayoutRelation::Equal;
    std::weak_ptr<View> target_;
    std::optional<LayoutAttribute> targetAttribute_;
    std::optional<Size> constantSize_;
    double offset_ = 0;
    EdgeInsets insets_;
    double multiplier_ = 1;
    float priority_ = 1000;
};

class ConstraintMaker {
public:
    ConstraintBuilder& left() { return start(LayoutAttribute::Left); }
    ConstraintBuilder& right() { return start(LayoutAttribute::Right); }
    ConstraintBuilder& leading() { return start(LayoutAttribute::Left); }
    ConstraintBuilder& trailing() { return start(LayoutAttribute::Right); }
    ConstraintBuilder& top() { return start(LayoutAttribute::Top); }
    ConstraintBuilder& bottom() { return start(LayoutAttribute::Bottom); }
    ConstraintBuilder& width() { return start(LayoutAttribute::Width); }
    ConstraintBuilder& height() { return start(LayoutAttribute::Height); }
    ConstraintBuilder& centerX() { return start(LayoutAttribute::CenterX); }
    ConstraintBuilder& centerY() { return start(LayoutAttribute::CenterY); }
    ConstraintBuilder& edges() { return start(LayoutAttribute::Left).right().top().bottom(); }
    ConstraintBuilder& size() { return start(LayoutAttribute::Width).height(); }
    ConstraintBuilder& center() { return start(LayoutAttribute::CenterX).centerY(); }

    std::vector<LayoutConstraint> build() const;

private:
    ConstraintBuilder& start(LayoutAttribute attribute) { return builders_.emplace_back(attribute); }
    std::deque<ConstraintBuilder> builders_;
};

} // namespace ui
