/*
 * Shows one progress step by switching colours, visibility and the dot's picture. The look methods
 * choose the dot's size and top through placeDot, which only stores them and asks for a layout;
 * layoutSubviews then turns them into frames.
 */
#include "Views/MessageOrderProgressView/MessageOrderStepView.h"

#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr double kOrderStepLineTop = 7;
constexpr double kOrderStepLineHeight = 1.5;
constexpr double kOrderStepLabelBottom = 2;
constexpr double kOrderStepLabelHeight = 20;
// The small dot's centre is at 7.5 and the large one's at 7, so both sit on the line, which spans
// 7 to 8.5.
constexpr double kOrderStepSmallDot = 9;
constexpr double kOrderStepSmallDotTop = 3;
constexpr double kOrderStepLargeDot = 10;
constexpr double kOrderStepLargeDotTop = 2;
constexpr const char* kOrderStepGreyLine = "E5E5E5";

ui::Color orderStepThemeColour() { return ui::Color::rgb(0, 185, 239); }

std::shared_ptr<ui::View> orderStepLine(bool hidden)
{
    auto line = std::make_shared<ui::View>();
    line->setBackgroundColor(zv::toColor(kOrderStepGreyLine));
    line->setHidden(hidden);
    return line;
}

} // namespace

MessageOrderStepView::MessageOrderStepView(ui::Rect frame, bool godShow)
    : ui::View(frame),
      godShow_(godShow),
      lineView_(orderStepLine(false)),
      iconImageView_(std::make_shared<ui::ImageView>()),
      halfLine_(orderStepLine(true)),
      statusLabel_(std::make_shared<ui::Label>())
{
    statusLabel_->setFont(ui::Font::systemFont(12));
    statusLabel_->setTextColor(zv::toColor("9b9b9b"));
    statusLabel_->setTextAlignment(ui::TextAlignment::Center);
    addSubview(lineView_);
    addSubview(statusLabel_);
    // Added after the full line so that it covers it, and before the dot so that the dot covers
    // its end.
    addSubview(halfLine_);
    addSubview(iconImageView_);
    // Gives the dot a picture and a size before the first layout.
    configWithOrderStatus(false);
}

void MessageOrderStepView::configWithOrderStatus(bool current)
{
    // The full line is left alone here, so a step that was passed before keeps its theme-coloured
    // line until the future look greys it.
    if (current) {
        halfLine_->setHidden(false);
        halfLine_->setBackgroundColor(orderStepThemeColour());
        placeDot("message_order_emptydot", kOrderStepSmallDot, kOrderStepSmallDotTop);
        return;
    }
    lineView_->setBackgroundColor(zv::toColor(kOrderStepGreyLine));
    halfLine_->setHidden(true);
    placeDot("message_order_graydot", kOrderStepSmallDot, kOrderStepSmallDotTop);
}

void MessageOrderStepView::arriveMe()
{
    lineView_->setBackgroundColor(orderStepThemeColour());
    // The whole line now has the theme colour, so the half line isn't needed.
    halfLine_->setHidden(true);
    placeDot("message_order_bluedot", kOrderStepLargeDot, kOrderStepLargeDotTop);
}

void MessageOrderStepView::placeDot(const std::string& image, double side, double top)
{
    iconImageView_->setImage(ui::Image::named(image));
    dotSide_ = side;
    dotTop_ = top;
    setNeedsLayout();
}

void MessageOrderStepView::layoutSubviews()
{
    ui::View::layoutSubviews();
    const auto size = bounds().size;
    lineView_->setFrame({0, kOrderStepLineTop, size.width, kOrderStepLineHeight});
    statusLabel_->setFrame({0, size.height - kOrderStepLabelBottom - kOrderStepLabelHeight, size.width, kOrderStepLabelHeight});
    const double stepWidth = ui::Screen::main().bounds().width() / (godShow_ ? 3 : 4);
    // On a 375 pt screen a quarter step gives 93.75 / 2 - 4 = 42.875. The small dot starts at
    // 42.375, so the line ends just inside it.
    halfLine_->setFrame({0, kOrderStepLineTop, static_cast<double>(static_cast<float>(stepWidth / 2 - 4)), kOrderStepLineHeight});
    iconImageView_->setFrame({(size.width - dotSide_) / 2, dotTop_, dotSide_, dotSide_});
}

} // namespace kvr
