#pragma once
// A picture or view that takes the place of one character (U+FFFC) in a rich-text label's text:
// fitted into a box of a maximum size, with margins around it inside the box, and aligned to the
// line (0 top, 1 centre, 2 bottom). The line metrics the box asks for follow from its alignment
// and the label font's ascent and descent.
#include "ui/Geometry.h"
#include "ui/Image.h"
#include "ui/View.h"

#include <any>
#include <memory>

namespace kvr {

struct ZazAttributedLabelAttachment {
    enum Alignment : int { Top = 0, Centre = 1, Bottom = 2 };

    int alignment = Bottom;
    std::any content; ///< ui::ImagePtr or std::shared_ptr<ui::View>; anything else is not drawn
    double fontAscent = 0;
    double fontDescent = 0;
    ui::Size maxSize; ///< either side 0 or less: no limit
    ui::EdgeInsets margin;

    using Ptr = std::shared_ptr<ZazAttributedLabelAttachment>;
    static Ptr attachmentWith(std::any content, ui::EdgeInsets margin, int alignment, ui::Size maxSize);

    /// The content fitted into the maximum size, plus the margins.
    ui::Size boxSize() const;
    /// The placeholder's height above and below the baseline.
    double ascent() const;
    double descent() const;

    ui::ImagePtr image() const;
    std::shared_ptr<ui::View> view() const;
};

} // namespace kvr
