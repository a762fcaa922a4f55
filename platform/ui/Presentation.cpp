/*
 * Lays the values of running animations over a view's model values without changing the view.
 * forEachPresentedValue is the shared walk over the animations, and the three queries hand it
 * visitors that pick what they need. They differ when several animations drive the same path:
 * presentationOf and presentedValueForKeyPath let the last one visited win, while presentedNumber
 * keeps the first.
 */
#include "ui/Presentation.h"

#include "ui/View.h"

#include "dispatch/MainQueue.h"

#include <functional>
#include <map>
#include <optional>

namespace ui {
namespace {

double presentedDouble(const AnimationValue& value, double otherwise)
{
    const auto* held = std::get_if<double>(&value);
    return held ? *held : otherwise;
}

/// `field` takes the value when it is of the field's kind.
template <class Value>
void presentedAssign(Value& field, const AnimationValue& value)
{
    // A value of another kind leaves the field alone, so the model value stays.
    if (const auto* held = std::get_if<Value>(&value))
        field = *held;
}

/// A scale animated as a number or as a whole transform.
Transform presentedScale(const AnimationValue& value)
{
    if (const auto* whole = std::get_if<Transform>(&value))
        return *whole;
    // A number scales both axes alike; a value that is neither number nor transform gives factor
    // 1, which changes nothing.
    const double factor = presentedDouble(value, 1);
    return Transform::scale(factor, factor);
}

using PresentationApply = std::function<void(Presentation&, const AnimationValue&)>;

const std::map<std::string, PresentationApply>& presentationAppliers()
{
    // Built once, on first use. Both "position" and "center" drive the centre, and
    // "transform.scale" replaces the whole transform instead of multiplying into it.
    static const std::map<std::string, PresentationApply> table{
        {"opacity", [](Presentation& p, const AnimationValue& v) { presentedAssign(p.alpha, v); }},
        {"position", [](Presentation& p, const AnimationValue& v) { presentedAssign(p.center, v); }},
        {"center", [](Presentation& p, const AnimationValue& v) { presentedAssign(p.center, v); }},
        {"position.x", [](Presentation& p, const AnimationValue& v) { presentedAssign(p.center.x, v); }},
        {"position.y", [](Presentation& p, const AnimationValue& v) { presentedAssign(p.center.y, v); }},
        {"bounds", [](Presentation& p, const AnimationValue& v) { presentedAssign(p.bounds, v); }},
        {"bounds.size", [](Presentation& p, const AnimationValue& v) { presentedAssign(p.bounds.size, v); }},
        {"transform", [](Presentation& p, const AnimationValue& v) { presentedAssign(p.transform, v); }},
        {"transform.scale", [](Presentation& p, const AnimationValue& v) { p.transform = presentedScale(v); }},
        {"backgroundColor", [](Presentation& p, const AnimationValue& v) {
             // The field is an optional, so presentedAssign would look for an optional in the
             // variant; the colour is fetched by its own type.
             if (const auto* held = std::get_if<Color>(&v))
                 p.backgroundColor = *held;
         }},
    };
    return table;
}

} // namespace

void forEachPresentedValue(const View& view,
    const std::function<void(const std::string& keyPath, const AnimationValue& value)>& visit)
{
    const auto keys = view.animationKeys();
    if (keys.empty())
        return;
    // One clock reading serves all animations, so their values belong to the same instant.
    const double now = gcd::mainQueue().now();
    for (const auto& key : keys) {
        const auto animation = view.animationForKey(key);
        for (const auto& path : animation->animatedKeyPaths()) {
            if (const auto value = animation->presentedValue(path, now))
                visit(path, *value);
        }
    }
}

Presentation presentationOf(const View& view)
{
    Presentation shown{view.center(), view.bounds(), view.transform(), view.alpha(), view.backgroundColor()};
    // Order matters here: "position" followed by "position.x" keeps both effects, while the other
    // way round the whole point overwrites the x. Paths without an entry in the table are skipped.
    forEachPresentedValue(view, [&shown](const std::string& path, const AnimationValue& value) {
        if (const auto apply = presentationAppliers().find(path); apply != presentationAppliers().end())
            apply->second(shown, value);
    });
    return shown;
}

AnimationValue presentedValueForKeyPath(const View& view, const std::string& keyPath)
{
    std::optional<AnimationValue> shown;
    forEachPresentedValue(view, [&](const std::string& path, const AnimationValue& value) {
        if (path == keyPath)
            shown = value;
    });
    return shown ? *shown : LayerAnimation::valueForKeyPath(view, keyPath);
}

double presentedNumber(const View& view, const std::string& keyPath, double model)
{
    std::optional<double> shown;
    forEachPresentedValue(view, [&](const std::string& path, const AnimationValue& value) {
        // The first match settles the result even when it holds no number; it then counts as the
        // model value.
        if (!shown && path == keyPath)
            shown = presentedDouble(value, model);
    });
    return shown.value_or(model);
}

} // namespace ui
