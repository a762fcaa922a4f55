#pragma once
// A view whose content is the picture of its backing layer (ui/BackingLayer.h), drawn scaled to
// its bounds; an opaque layer shows its picture without transparency. The layer follows the
// view's size.
#include "ui/BackingLayer.h"
#include "ui/View.h"

namespace ui {

class LayerBackedView : public View {
public:
    explicit LayerBackedView(Rect frame = {});

    BackingLayer& layer() { return layer_; }
    const BackingLayer& layer() const { return layer_; }

    void draw(cairo_t* cairo, Rect rect) const override;

protected:
    void boundsSizeDidChange(Size oldSize) override;

private:
    BackingLayer layer_;
};

} // namespace ui
