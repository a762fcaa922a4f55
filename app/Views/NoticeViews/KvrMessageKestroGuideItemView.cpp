/*
 * Builds a guide row whose inner layout is fixed in the constructor, so that later calls change
 * only its contents and its place in the card. The icon is the anchor: it is centred in the row,
 * and the texts hang from its right and top edges. Cards position the row with `placeBelow` and
 * fill it through `showTexts`, either directly or by way of a god guide item model.
 */
#include "Views/NoticeViews/KvrMessageKestroGuideItemView.h"

#include "KvrNestUtility.h"
#include "Views/NoticeViews/NoticeCardStyle.h"

#include "ui/ConstraintMaker.h"
#include "ui/Image.h"

namespace kvr {
namespace {

// Together these start the title and detail 70 from the row's left edge: 16 + 40 + 14.
constexpr double kGuideItemIconSide = 40;
constexpr double kGuideItemSideInset = 16;
constexpr double kGuideItemTextGap = 14;

} // namespace

KvrMessageKestroGuideItemView::KvrMessageKestroGuideItemView(ui::Rect frame)
    : ui::View(frame),
      itemIconImageView(std::make_shared<ui::ImageView>()),
      itemTitleLabel(std::make_shared<ui::Label>()),
      itemDetailLabel(noticecard::label(10, ui::Color::white(0.608))),
      mustReadLabel(noticecard::label(11, ui::Color::whiteColor(), ui::TextAlignment::Center)),
      itemGuideButton(std::make_shared<ui::Button>())
{
    itemIconImageView->setCornerRadius(3);
    itemIconImageView->setClipsToBounds(true);
    itemTitleLabel->setFont(KvrNestUtility::getFontForDeviceSize());
    itemTitleLabel->setTextColor(ui::Color::white(0.29));
    // The blanks pad the red background at both sides, since the tag gets a height but no width or
    // inset.
    mustReadLabel->setText(" 必看 ");
    mustReadLabel->setBackgroundColor(ui::Color::redColor());
    mustReadLabel->setCornerRadius(3);
    mustReadLabel->setClipsToBounds(true);
    mustReadLabel->setHidden(true);
    itemGuideButton->setImage(ui::Image::named("gray_right_arrow"));
    // Using the same picture for the highlighted state keeps the arrow unchanged while it is
    // pressed.
    itemGuideButton->setImage(ui::Image::named("gray_right_arrow"), ui::ControlState::Highlighted);
    addSubview(itemIconImageView);
    addSubview(itemTitleLabel);
    addSubview(itemDetailLabel);
    addSubview(itemGuideButton);
    addSubview(mustReadLabel);
    setBackgroundColor(ui::Color::whiteColor());
    // The constraints name the superview and sibling views, so they come after all views have been
    // added.
    setupUIConstrain();
}

void KvrMessageKestroGuideItemView::setupUIConstrain()
{
    itemIconImageView->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(kGuideItemSideInset);
        make.centerY().equalToSuperview();
        make.size().equalTo(ui::Size{kGuideItemIconSide, kGuideItemIconSide});
    });
    itemTitleLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(itemIconImageView, ui::LayoutAttribute::Right).offset(kGuideItemTextGap);
        // In a row 59 high the icon's top lies at 9.5, which centres the title at 21.5 and the
        // detail, offset by 29, at 38.5.
        make.centerY().equalTo(itemIconImageView, ui::LayoutAttribute::Top).offset(12);
    });
    mustReadLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        // The tag follows the end of the title, so its position depends on the title's text.
        make.left().equalTo(itemTitleLabel, ui::LayoutAttribute::Right).offset(4);
        make.centerY().equalTo(itemIconImageView, ui::LayoutAttribute::Top).offset(12);
        make.height().equalTo(14);
    });
    itemDetailLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(itemIconImageView, ui::LayoutAttribute::Right).offset(kGuideItemTextGap);
        // Stops a long detail at the arrow, while a short one keeps its own width.
        make.right().lessThanOrEqualTo(itemGuideButton, ui::LayoutAttribute::Left);
        make.centerY().equalTo(itemIconImageView, ui::LayoutAttribute::Top).offset(29);
    });
    itemGuideButton->makeConstraints([](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-kGuideItemSideInset);
        make.centerY().equalToSuperview();
        make.size().equalTo(ui::Size{9, 16});
    });
}

void KvrMessageKestroGuideItemView::placeBelow(const std::shared_ptr<ui::View>& header, double top)
{
    // Remaking drops the previous placement, which lets a card move the same row to another slot
    // each time it is configured.
    remakeConstraints([&](ui::ConstraintMaker& make) {
        make.left().right().equalTo(header);
        make.top().equalTo(header, ui::LayoutAttribute::Bottom).offset(top);
        make.height().equalTo(kHeight);
    });
}

void KvrMessageKestroGuideItemView::showTexts(const std::string& title, const std::string& detail, bool mustLook)
{
    itemTitleLabel->setText(title);
    itemDetailLabel->setText(detail);
    mustReadLabel->setHidden(!mustLook);
    // A new title moves the tag beside it, so the row must be laid out again.
    setNeedsLayout();
}

void KvrMessageKestroGuideItemView::configWithGodGuideItemModel(const GodGuideItemViewModel& model)
{
    // The welcome card passes a fixed false for the tag; here the model decides.
    showTexts(model.titleText, model.descriptionText, model.isMustLook);
    noticecard::loadPicture(*itemIconImageView, model.imageUrl);
}

} // namespace kvr
