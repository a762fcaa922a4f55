#pragma once
// A small drawn tag pointing left: a blue 36 x 14 pt outline with a light grey hole near its point
// and its text in light grey 9-point type, centred on the 26 x 14 pt area right of the hole and cut
// to it. The caller sizes the view; the drawing keeps to its top-left corner.
#include "ui/View.h"

#include <string>

namespace kvr {

class GodPropertyTagView : public ui::View {
public:
    /// `initWithText:`: a zero frame.
    explicit GodPropertyTagView(std::string tagText) : text(std::move(tagText)) {}

    std::string text;

    void draw(cairo_t* cairo, ui::Rect rect) const override;
};

} // namespace kvr
