#pragma once
// A row of dots, one per page, the current one highlighted. A tap on it moves one page towards the
// tapped side and sends value changed. With dot pictures set, the current and the other dots are
// drawn from them instead of the tint colours.
#include "ui/Control.h"
#include "ui/Image.h"

namespace ui {

class PageControl : public Control {
public:
    explicit PageControl(Rect frame = {}) : Control(frame) {}

    long numberOfPages() const { return pages_; }
    void setNumberOfPages(long pages);
    long currentPage() const { return current_; }
    /// Kept between 0 and the last page.
    void setCurrentPage(long page);
    bool hidesForSinglePage = false;
    Color pageIndicatorTintColor = Color::white(1, 0.4);
    Color currentPageIndicatorTintColor = Color::whiteColor();
    ImagePtr currentPageImage;
    ImagePtr pageImage;

    /// The size the dots of `pages` pages take.
    static Size sizeForNumberOfPages(long pages);

    /// A tap on the next page's side.
    bool tap() override;

    Size sizeThatFits(Size) const override;
    void draw(cairo_t* cairo, Rect rect) const override;

private:
    long pages_ = 0;
    long current_ = 0;
};

} // namespace ui
