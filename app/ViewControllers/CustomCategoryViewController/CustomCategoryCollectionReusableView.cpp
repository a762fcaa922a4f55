/*
 * Builds the views of a section header once, then shows, hides and fills them for the section it
 * serves. A dequeued header may have served another section, so both configurations set the
 * visibility of every view and the collapsed flag before they ask for layout. Frames come from the
 * current texts in layoutSubviews. A tap on the button runs the block kept from the last
 * subscribed configuration.
 */
#include "ViewControllers/CustomCategoryViewController/CustomCategoryCollectionReusableView.h"

#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"


namespace kvr {
namespace {

constexpr double kCustomCategoryHeaderMargin = 14;
constexpr double kCustomCategoryHeaderNameGap = 10;
constexpr ui::Size kCustomCategoryFinishSize{55, 22};

} // namespace

CustomCategoryCollectionReusableView::CustomCategoryCollectionReusableView(std::string reuseIdentifier)
    : ui::CollectionReusableView(std::move(reuseIdentifier)),
      titleLabel(ui::Label::make(ui::Font::systemFont(14), zv::toColor("383535"))),
      detailLabel(ui::Label::make(ui::Font::systemFont(12), zv::toColor("9C999D"))),
      confirmButton(std::make_shared<ui::Button>(ui::Button::Type::Custom)),
      cityCategoryNameLabel(ui::Label::make(ui::Font::systemFont(12), ui::Color::rgb(0, 185, 239))),
      lineView(std::make_shared<ui::View>())
{
    // The editor gives some headers less height than their labels need, down to 0 for a later
    // category without items. Clipping keeps the name from drawing over the next section.
    setClipsToBounds(true);
    const auto theme = ui::Color::rgb(0, 185, 239);
    confirmButton->setTitle(localizedString("Finish"));
    confirmButton->setTitleColor(theme);
    confirmButton->titleLabel()->setFont(ui::Font::systemFont(14));
    confirmButton->setBorderWidth(0.5);
    confirmButton->setBorderColor(theme);
    // Half of the button's height of 22, which makes its ends round.
    confirmButton->setCornerRadius(11);
    confirmButton->setClipsToBounds(true);
    confirmButton->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control& control) {
        confirmButtonAction(static_cast<ui::Button&>(control));
    });
    lineView->setBackgroundColor(ui::Color::white(0.898));
    lineView->setHidden(true);
    addSubview(titleLabel);
    addSubview(detailLabel);
    addSubview(confirmButton);
    addSubview(cityCategoryNameLabel);
    addSubview(lineView);
}

void CustomCategoryCollectionReusableView::configWithConfirmButtonActionBlock(ConfirmBlock block, bool shouldShowConfirmButton)
{
    confirmButtonActionBlock = std::move(block);
    titleCollapsed_ = false;
    titleLabel->setHidden(false);
    titleLabel->setText(localizedString("Subscribed"));
    detailLabel->setText(localizedString("Tap To Delete Long Press to Drag"));
    // The hint and the button share the right-hand corner, so exactly one of them shows.
    detailLabel->setHidden(shouldShowConfirmButton);
    confirmButton->setHidden(!shouldShowConfirmButton);
    cityCategoryNameLabel->setHidden(true);
    lineView->setHidden(true);
    setNeedsLayout();
}

void CustomCategoryCollectionReusableView::configWithUnsubscribedCityCategory(const UnsubscribedCityCategory& category, bool isShowTitle)
{
    // Hiding the title does not free its row; layoutSubviews reads this flag to do that.
    titleCollapsed_ = !isShowTitle;
    titleLabel->setHidden(!isShowTitle);
    titleLabel->setText(localizedString("Unsubscribed"));
    detailLabel->setText(localizedString("Click to Add"));
    detailLabel->setHidden(!isShowTitle);
    confirmButton->setHidden(true);
    cityCategoryNameLabel->setHidden(false);
    cityCategoryNameLabel->setText(category.cityCategoryName.value_or(""));
    lineView->setHidden(!isShowTitle);
    setNeedsLayout();
}

void CustomCategoryCollectionReusableView::confirmButtonAction(ui::Button& button)
{
    // The category configuration leaves an earlier block in place and relies on the hidden button,
    // so an empty block is found just before the first subscribed configuration.
    if (confirmButtonActionBlock)
        confirmButtonActionBlock(button);
}

void CustomCategoryCollectionReusableView::layoutSubviews()
{
    ui::CollectionReusableView::layoutSubviews();
    const double width = bounds().width();
    const auto title = titleLabel->sizeThatFits({0, 0});
    const double titleTop = titleCollapsed_ ? 0 : kCustomCategoryHeaderMargin;
    titleLabel->setFrame({kCustomCategoryHeaderMargin, titleTop, title.width, titleCollapsed_ ? 0 : title.height});
    const auto detail = detailLabel->sizeThatFits({0, 0});
    detailLabel->setFrame({width - kCustomCategoryHeaderMargin - detail.width, kCustomCategoryHeaderMargin, detail.width, detail.height});
    // Placed from the right edge: at a width of 320 the button starts at 320 - 14 - 55 = 251.
    confirmButton->setFrame({width - kCustomCategoryHeaderMargin - kCustomCategoryFinishSize.width, kCustomCategoryHeaderMargin,
                             kCustomCategoryFinishSize.width, kCustomCategoryFinishSize.height});
    const auto name = cityCategoryNameLabel->sizeThatFits({0, 0});
    // The name hangs below the title's frame. With a title 17 high it starts at 14 + 17 + 10 = 41;
    // with the title collapsed, at 0 + 0 + 10 = 10. The editor's header heights count on both
    // sums.
    cityCategoryNameLabel->setFrame(
        {kCustomCategoryHeaderMargin, titleLabel->frame().maxY() + kCustomCategoryHeaderNameGap, name.width, name.height});
    lineView->setFrame({0, 5, width, 0.5});
}

} // namespace kvr
