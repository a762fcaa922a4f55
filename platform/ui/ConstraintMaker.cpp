/*
 * Turns chained builder calls into plain layout constraints. Each call only records a setting and
 * returns the builder, so offsets, insets, multiplier and priority may come before or after the
 * relation. Nothing is computed until build, which gives one constraint per recorded attribute,
 * all sharing the same settings.
 */
#include "ui/ConstraintMaker.h"

#include "ui/View.h"

namespace ui {

ConstraintBuilder& ConstraintBuilder::add(LayoutAttribute attribute)
{
    attributes_.push_back(attribute);
    return *this;
}

// Clears the constant size, as relateConstant clears the target, so the last relation given wins.
ConstraintBuilder& ConstraintBuilder::relate(LayoutRelation relation, const View* view, std::optional<LayoutAttribute> attribute)
{
    relation_ = relation;
    // The cast drops the const of the caller's pointer. target_ is weak, so a constraint does not
    // keep the other view alive.
    target_ = view ? std::const_pointer_cast<View>(view->weak_from_this().lock()) : std::shared_ptr<View>();
    targetAttribute_ = attribute;
    constantSize_.reset();
    return *this;
}

ConstraintBuilder& ConstraintBuilder::relateConstant(LayoutRelation relation, Size size)
{
    relation_ = relation;
    target_.reset();
    targetAttribute_.reset();
    constantSize_ = size;
    return *this;
}

ConstraintBuilder& ConstraintBuilder::offset(double value)
{
    offset_ = value;
    return *this;
}

ConstraintBuilder& ConstraintBuilder::insets(EdgeInsets value)
{
    insets_ = value;
    return *this;
}

ConstraintBuilder& ConstraintBuilder::multipliedBy(double factor)
{
    multiplier_ = factor;
    return *this;
}

ConstraintBuilder& ConstraintBuilder::priority(float value)
{
    priority_ = value;
    return *this;
}

std::vector<LayoutConstraint> ConstraintBuilder::build() const
{
    std::vector<LayoutConstraint> built;
    for (const auto attribute : attributes_) {
        LayoutConstraint constraint;
        constraint.attribute = attribute;
        constraint.relation = relation_;
        constraint.target = target_;
        // Without an explicit target attribute each one pairs with its own kind: left with left,
        // top with top.
        constraint.targetAttribute = targetAttribute_.value_or(attribute);
        constraint.multiplier = multiplier_;
        constraint.priority = priority_;
        double constant = offset_;
        // Insets shrink the view inside its target: an inset of 15 adds 15 to left, takes 15 from
        // right and takes 30 from width. Centres ignore insets.
        switch (attribute) {
        case LayoutAttribute::Left: constant += insets_.left; break;
        case LayoutAttribute::Top: constant += insets_.top; break;
        case LayoutAttribute::Right: constant -= insets_.right; break;
        case LayoutAttribute::Bottom: constant -= insets_.bottom; break;
        case LayoutAttribute::Width: constant -= insets_.horizontal(); break;
        case LayoutAttribute::Height: constant -= insets_.vertical(); break;
        default: break;
        }
        if (constantSize_) {
            const bool isLength = attribute == LayoutAttribute::Width || attribute == LayoutAttribute::Height;
            // Vertical attributes take the size's height and the others its width, so one Size can
            // serve width and height together.
            const double value = attribute == LayoutAttribute::Height || attribute == LayoutAttribute::Top ||
                                         attribute == LayoutAttribute::Bottom || attribute == LayoutAttribute::CenterY
                                     ? constantSize_->height
                                     : constantSize_->width;
            // Only lengths stand alone; an edge or centre given a constant stays relative to the
            // superview.
            constraint.toConstant = isLength;
            // Added to the offset and insets, not replacing them: a height equal to 20 with offset
            // 5 becomes 25.
            constant += value;
        }
        constraint.constant = constant;
        built.push_back(constraint);
    }
    return built;
}

std::vector<LayoutConstraint> ConstraintMaker::build() const
{
    std::vector<LayoutConstraint> all;
    for (const auto& builder : builders_) {
        auto some = builder.build();
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

} // namespace ui
