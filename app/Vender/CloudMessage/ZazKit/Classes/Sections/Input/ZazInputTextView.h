#pragma once
// The input bar's text field: 14-point black text on light grey with rounded corners and the Send
// return key. While the text is empty it draws its placeholder at (10, 7) in grey, cut at the tail.
#include "ui/TextView.h"

#include <string>

namespace kvr {

class ZazInputTextView : public ui::TextView {
public:
    explicit ZazInputTextView(ui::Rect frame = {});

    const std::string& placeHolder() const { return placeHolder_; }
    void setPlaceHolder(std::string placeHolder);

    void draw(cairo_t* cairo, ui::Rect rect) const override;

private:
    void customUI();

    std::string placeHolder_;
};

} // namespace kvr
