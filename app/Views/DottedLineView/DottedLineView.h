#pragma once
// A short vertical dotted rule from (0, 0) to (0, 25): 1 pt, 3 on and 3 off, grey (white 0.538).
// The yellow flag is kept but drawing stays grey whatever it says.
#include "ui/View.h"

#include <memory>

namespace kvr {

class DottedLineView : public ui::View {
public:
    static std::shared_ptr<DottedLineView> initWithYellowColor(bool yellow);

    bool isYellow = false;
    void draw(cairo_t* cairo, ui::Rect rect) const override;
};

} // namespace kvr
