#pragma once
// One tag of a rating: a small button as wide as its text at 13 pt plus 20, 19 high, titled with
// two spaces before the tag, grey "4a4a4a" on "rateTagNormal" and white on "rateTagSelected" when
// selected (both pictures stretched from a left cap of 10 and a top cap of 1).
#include "ui/Button.h"

#include <string>

namespace kvr {

class RateTagButton : public ui::Button {
public:
    static constexpr double kHeight = 19;

    /// `initWithTitle:`.
    explicit RateTagButton(const std::string& title);

private:
    void initUI(const std::string& title);
};

} // namespace kvr
