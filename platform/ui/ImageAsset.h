#pragma once
// One entry of the asset catalogue: how the client draws a picture it names, with nothing taken
// from a picture file. Every entry has a "kind" and a "size" [width, height] in points:
//   "icon"     a glyph of the icon font by its ligature name ("glyph"), in "tint"; with an optional
//              "background" colour under it, "round" (the default) or "rounded" ("shape"); with
//              "template": true only its shape counts, drawn in the tint of the view that shows it
//   "fill"     "colors": one colour (flat) or two (a gradient, "direction" "vertical" by default or
//              "horizontal"); an optional corner "radius" makes it a rounded badge; an optional
//              "glyph" in "tint" stands near its left end, where a stretched picture keeps its left cap
//              whole (the city button's mark); optional "words" in "tint" across it (a badge's label)
//   "picture"  a generated scene: a two-colour gradient ("colors") with the icon "glyph" in "tint"
//              centred on it (launch and guide pictures); with "words", the glyph stands above them
//              (beside them in a picture more than twice as wide as high), both in the tint
//   "pin"      a map's centre pin: a bubble in "colors" (one colour) whose point, at the middle of
//              the bottom edge, marks the place, with a round spot in "tint" near its left end for
//              a count; its "words", if any, stand in white beside the spot
//   "emoji"    a colour emoji by its "codepoints" (hexadecimal, separated by blanks: "1F600")
// Colours are "#RRGGBB" or "#AARRGGBB".
#include "ui/Color.h"
#include "ui/Geometry.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct ImageAsset {
    enum class Kind { Icon, Fill, Picture, Emoji, Pin };
    enum class Shape { Round, RoundedSquare };

    /// The longest side an entry may ask for, in points.
    static constexpr double kMaxSide = 2048;

    Kind kind = Kind::Fill;
    Size size;
    /// Icon and picture: the ligature name; emoji: the UTF-8 text of the code points.
    std::string glyph;
    Color tint;
    /// Fill and picture: one colour or two gradient stops (top to bottom, or left to right); pin:
    /// the bubble's colour.
    std::vector<Color> colors;
    bool horizontal = false;
    /// Icon: the colour under the glyph, when it has one, and its shape.
    std::optional<Color> background;
    Shape shape = Shape::Round;
    /// Icon: drawn in the showing view's tint (its "tint" is the colour of the drawn bitmap only).
    bool isTemplate = false;
    /// Fill: the corner radius of a badge.
    double radius = 0;
    /// Picture and pin: the words it carries, if any.
    std::string words;

    /// The entry `name` describes; nothing, with one log line naming `name` and the fault, when
    /// it is not one this reader knows.
    static std::optional<ImageAsset> read(std::string_view name, const nlohmann::json& entry);
};

} // namespace ui
