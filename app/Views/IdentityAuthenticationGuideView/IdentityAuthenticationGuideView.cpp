/*
 * Lays out and paints a small bubble that holds a title, a detail text and one button. The
 * constructor fills in the fixed texts and styles, layoutSubviews stacks the three views from the
 * top down, and draw paints the bubble and its arrow from the bounds alone. The view does not size
 * itself: the owner's frame gives the height, and its lowest kArrowHeight points belong to the
 * arrow. A tap goes from the button to authenButtonAction and on to the block the owner has set.
 */
#include "Views/IdentityAuthenticationGuideView/IdentityAuthenticationGuideView.h"

#include "KvrNestUtility.h"
#include "Navigation/KvrNavigationController.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "ui/Painter.h"
#include "ui/Screen.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kGuideInset = 5;
constexpr double kGuideButtonGap = 10;
constexpr double kGuideButtonHeight = 30;
constexpr double kGuideCornerRadius = 4;
constexpr double kGuideArrowHalfWidth = 7.5;
constexpr const char* kGuideBubbleColor = "303030";

} // namespace

IdentityAuthenticationGuideView::IdentityAuthenticationGuideView(ui::Rect frame)
    : ui::View(frame),
      titleLabel_(std::make_shared<ui::Label>()),
      detailLabel_(std::make_shared<ui::Label>()),
      authenticationButton_(std::make_shared<ui::Button>())
{
    // A clear background keeps the rounded corners and the strip beside the arrow see-through,
    // since draw paints the shape itself.
    setBackgroundColor(ui::Color::clearColor());
    titleLabel_->setText("大神开启了聊天保护设置");
    titleLabel_->setTextColor(ui::Color::whiteColor());
    titleLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    detailLabel_->setText("你需要下一次成功单，或者身份认证才能与TA开启对话哦~");
    detailLabel_->setTextColor(zv::toColor("7d7d7d"));
    detailLabel_->setFont(ui::Font::systemFont(13));
    detailLabel_->setNumberOfLines(0);
    authenticationButton_->setTitle("立即认证");
    authenticationButton_->setTitleColor(ui::Color::whiteColor());
    authenticationButton_->setBackgroundColor(themeColor());
    authenticationButton_->setCornerRadius(kGuideCornerRadius);
    authenticationButton_->setClipsToBounds(true);
    authenticationButton_->titleLabel()->setFont(ui::Font::systemFont(13));
    authenticationButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { authenButtonAction(); });
    addSubview(titleLabel_);
    addSubview(detailLabel_);
    addSubview(authenticationButton_);
}

void IdentityAuthenticationGuideView::authenButtonAction()
{
    if (jumpToIdentityAuthenticationBlock_)
        jumpToIdentityAuthenticationBlock_();
}

double IdentityAuthenticationGuideView::arrowShift()
{
    const auto screen = ui::Screen::main().bounds();
    // Taking the longer side gives the same answer in either orientation: 320 x 568 and 568 x 320
    // both yield 568 and a shift of 20.
    const double longer = std::max(screen.width(), screen.height());
    return longer == 480 || longer == 568 ? 20 : 0;
}

void IdentityAuthenticationGuideView::layoutSubviews()
{
    ui::View::layoutSubviews();
    const double width = std::max(0.0, bounds().width() - 2 * kGuideInset);
    // Each top edge is derived from the frame above it, so the order of these steps matters. With
    // a title 20 high, the detail starts at 5 + 20 + 5 = 30.
    const double titleHeight = titleLabel_->sizeThatFits({width, 0}).height;
    titleLabel_->setFrame({kGuideInset, kGuideInset, width, titleHeight});
    const double detailHeight = detailLabel_->sizeThatFits({width, 0}).height;
    detailLabel_->setFrame({kGuideInset, titleLabel_->frame().maxY() + kGuideInset, width, detailHeight});
    authenticationButton_->setFrame({kGuideInset, detailLabel_->frame().maxY() + kGuideButtonGap, width, kGuideButtonHeight});
}

void IdentityAuthenticationGuideView::draw(cairo_t* cairo, ui::Rect rect) const
{
    ui::View::draw(cairo, rect);
    const double width = bounds().width();
    const double height = bounds().height();
    ui::paint::setColor(cairo, zv::toColor(kGuideBubbleColor));
    // The body stops kArrowHeight above the bottom edge: a view 100 high gets a body of 85, and
    // one lower than 15 gets a body of no height.
    ui::paint::roundedRectangle(cairo, {0, 0, width, std::max(0.0, height - kArrowHeight)}, kGuideCornerRadius);
    cairo_fill(cairo);
    const double tipX = width / 2 - arrowShift();
    cairo_move_to(cairo, tipX - kGuideArrowHalfWidth, height - kArrowHeight);
    cairo_line_to(cairo, tipX + kGuideArrowHalfWidth, height - kArrowHeight);
    cairo_line_to(cairo, tipX, height);
    cairo_close_path(cairo);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    // cairo_fill would drop the path. Keeping it lets the stroke trace the same triangle, which
    // widens the arrow by half a point on each side.
    cairo_fill_preserve(cairo);
    cairo_set_line_width(cairo, 1);
    cairo_stroke(cairo);
}

} // namespace kvr
