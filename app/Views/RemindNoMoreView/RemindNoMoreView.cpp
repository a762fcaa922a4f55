/*
 * Shows a short text in a rounded pill, with or without an arrow at its right end. The factory
 * constructs the view and then builds its tree once; afterwards the two config methods only switch
 * text, arrow and tappability, so one view can change between both forms. A tap travels from the
 * label's recognizer through titleTapAction to the block, if one is set.
 */
#include "Views/RemindNoMoreView/RemindNoMoreView.h"

#include "ui/GestureRecognizer.h"
#include "ui/Image.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kPillHeight = 19;

} // namespace

std::shared_ptr<RemindNoMoreView> RemindNoMoreView::initWithFrame(ui::Rect frame)
{
    // Building is a step of its own after construction. A view made straight from the constructor
    // never gets its label and arrow as subviews, since build is called only here.
    auto view = std::make_shared<RemindNoMoreView>(frame);
    view->build();
    return view;
}

RemindNoMoreView::RemindNoMoreView(ui::Rect frame) : View(frame) { setBackgroundColor(ui::Color::clearColor()); }

const std::shared_ptr<ui::Label>& RemindNoMoreView::titleLabel()
{
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<ui::Label>();
        titleLabel_->setBackgroundColor(ui::Color::fromHexString("C6C6C6"));
        // Half the height, 9.5, rounds the ends to full semicircles; it has to stay in step with
        // the height constraint in build, which uses the same constant.
        titleLabel_->setCornerRadius(kPillHeight / 2);
        titleLabel_->setClipsToBounds(true);
        titleLabel_->setFont(ui::Font::systemFont(12));
        titleLabel_->setTextColor(ui::Color::whiteColor());
        titleLabel_->setUserInteractionEnabled(false);
    }
    return titleLabel_;
}

const std::shared_ptr<ui::ImageView>& RemindNoMoreView::arrowImageView()
{
    if (!arrowImageView_) {
        arrowImageView_ = std::make_shared<ui::ImageView>(ui::Image::named("arrow_white_right"));
        arrowImageView_->setHidden(true);
    }
    return arrowImageView_;
}

void RemindNoMoreView::build()
{
    const auto& label = titleLabel();
    addSubview(label);
    label->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [tap = ui::weakCall(this, &RemindNoMoreView::titleTapAction)](ui::GestureRecognizer&) { tap(); }));
    // No width is constrained here, so the pill's width is left to the label's text with its
    // padding spaces.
    label->makeConstraints([](ui::ConstraintMaker& make) {
        make.center().equalToSuperview();
        make.height().equalTo(kPillHeight);
    });
    const auto& arrow = arrowImageView();
    addSubview(arrow);
    arrow->makeConstraints([&label](ui::ConstraintMaker& make) {
        make.width().equalTo(7);
        make.height().equalTo(10);
        make.centerY().equalToSuperview();
        // The arrow, 7 wide, covers the stretch from 16.5 to 9.5 before the pill's right end.
        make.right().equalTo(label, ui::LayoutAttribute::Right).offset(-9.5);
    });
}

void RemindNoMoreView::confighWithOnlyText(const std::string& text)
{
    titleLabel()->setText("  " + text + "  ");
    titleLabel()->setUserInteractionEnabled(false);
    arrowImageView()->setHidden(true);
    setNeedsLayout();
}

void RemindNoMoreView::confighWithArrowAndText(const std::string& text)
{
    // Five spaces at the end instead of two keep the text clear of the arrow, which lies over the
    // label and takes no room in it.
    titleLabel()->setText("  " + text + "     ");
    titleLabel()->setUserInteractionEnabled(true);
    arrowImageView()->setHidden(false);
    setNeedsLayout();
}

void RemindNoMoreView::titleTapAction()
{
    if (titleTapBlock)
        titleTapBlock();
}

} // namespace kvr
