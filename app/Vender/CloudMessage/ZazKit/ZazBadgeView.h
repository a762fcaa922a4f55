#pragma once
// A drawn badge: a red dot for an empty value, else the value in a red circle (integer value up to
// 9) or pill (above) inside a white ring. Setting a value resizes the badge around its origin. Its
// visible text is the value, or "[dot]" for the dot.
#include "ui/Color.h"
#include "ui/Font.h"
#include "ui/View.h"

#include <memory>
#include <string>

namespace kvr {

class ZazBadgeView : public ui::View {
public:
    static std::shared_ptr<ZazBadgeView> viewWithBadgeTip(const std::string& badgeValue);

    const std::string& badgeValue() const { return badgeValue_; }
    /// Stores the value, sets the paddings (top 2; left 2 up to 9, else 6) and resizes the frame.
    void setBadgeValue(std::string value);
    /// The value's size in the badge font, at least as wide as high; zero for an empty value.
    ui::Size badgeSizeWithStr(const std::string& value) const;
    /// The current origin with room for the value, the paddings and the ring on each side.
    ui::Rect frameWithStr(const std::string& value) const;

    ui::Color badgeBackgroundColor = ui::Color::redColor();
    ui::Color badgeTextColor = ui::Color::whiteColor();
    ui::Font badgeTextFont = ui::Font::boldSystemFont(12);
    double badgeTopPadding = 2;
    double badgeLeftPadding = 2;
    double whiteCircleWidth = 2;

    /// Whether the value draws as a pill (integer value above 9) rather than a circle.
    bool drawsPill() const;
    void draw(cairo_t* cairo, ui::Rect rect) const override;
    std::string visibleText() const override { return badgeValue_.empty() ? "[dot]" : badgeValue_; }

    ZazBadgeView();
private:
    std::string badgeValue_;
};

} // namespace kvr
