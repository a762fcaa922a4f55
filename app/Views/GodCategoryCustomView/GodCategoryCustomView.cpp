/*
 * Builds a centred column of category picture, name, badges and memo, with a strip of four
 * pictures tied to the bottom edge. The constructor does all the work: it creates the views,
 * styles them, adds them and then constrains them to the panel and to one another. Texts and
 * images stay empty until the owner sets them through the public members. Sizes that depend on the
 * screen are worked out once, during construction, and not from `frame`.
 */
#include "Views/GodCategoryCustomView/GodCategoryCustomView.h"

#include "Navigation/KvrNavigationController.h"

#include "ui/ConstraintMaker.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr double kCustomViewIconSide = 43;
constexpr double kCustomViewBadgeWidth = 49;
constexpr double kCustomViewBadgeHeight = 20;

/// A price or level badge: centred theme-coloured text in a thin theme-coloured frame.
ui::LabelPtr customViewBadge()
{
    auto badge = ui::Label::make(ui::Font::systemFont(12), themeColor());
    badge->setTextAlignment(ui::TextAlignment::Center);
    badge->setCornerRadius(5);
    badge->setBorderWidth(0.5);
    badge->setBorderColor(themeColor());
    return badge;
}

// Aspect fill lets an image that isn't square spill over the frame, so clipping is needed to cut
// it to the square and its rounded corners.
std::shared_ptr<ui::ImageView> customViewPicture()
{
    auto picture = std::make_shared<ui::ImageView>();
    picture->setContentMode(ui::ContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    picture->setCornerRadius(4);
    return picture;
}

} // namespace

double GodCategoryCustomView::pictureSide()
{
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch4_7:
        return 81;
    case ui::DeviceSizeClass::Inch5_5:
        return 86;
    // Four pictures of 69 take 276 points, which still fits the 298-point panel of a 320-point
    // screen.
    default:
        return 69;
    }
}

// Four pictures leave five gaps, counting the two outer ones. For W = 375 and a side of 81 this
// gives (375 − 22 − 324) / 5 = 5.8; for 320 and 69 it gives 4.4. The result turns negative, and
// the pictures overlap, once four sides exceed W − 22.
double GodCategoryCustomView::pictureGap(double screenWidth, double side) { return (screenWidth - 22 - 4 * side) / 5; }

// The picture array shares ownership of the same four views as the named members. It is declared
// after them in the class, so they are already built when it copies their pointers; moving it
// ahead of them would copy unset pointers.
GodCategoryCustomView::GodCategoryCustomView(ui::Rect frame)
    : ui::View(frame),
      categoryImageView(std::make_shared<ui::ImageView>()),
      categoryNameLabel(ui::Label::make(ui::Font::systemFont(14), ui::Color::blackColor())),
      orderCountLabel(ui::Label::make(ui::Font::systemFont(11), ui::Color::whiteColor())),
      priceLabel(customViewBadge()),
      levelLabel(customViewBadge()),
      memoLabel(ui::Label::make(ui::Font::systemFont(13), ui::Color::white(0.608))),
      godCategoryImage_0(customViewPicture()),
      godCategoryImage_1(customViewPicture()),
      godCategoryImage_2(customViewPicture()),
      godCategoryImage_3(customViewPicture()),
      godCategoryImageArray_{godCategoryImage_0, godCategoryImage_1, godCategoryImage_2, godCategoryImage_3}
{
    const double width = ui::Screen::main().bounds().width();
    setBackgroundColor(ui::Color::whiteColor());
    setCornerRadius(5);
    categoryImageView->setContentMode(ui::ContentMode::ScaleToFill);
    // Half the side, 21.5, turns the square into a circle.
    categoryImageView->setCornerRadius(kCustomViewIconSide / 2);
    categoryImageView->setClipsToBounds(true);
    orderCountLabel->setTextAlignment(ui::TextAlignment::Center);
    orderCountLabel->setBackgroundColor(ui::Color::hex(0xFFC668));
    memoLabel->setTextAlignment(ui::TextAlignment::Center);
    memoLabel->setNumberOfLines(2);
    // The wrapping width equals the panel width that the picture gaps assume, W − 22, so both must
    // change together.
    memoLabel->setPreferredMaxLayoutWidth(width - 22);
    // All views join the panel before the first constraint is made, because the constraints below
    // refer to the superview and to sibling views.
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{categoryImageView, categoryNameLabel, orderCountLabel,
                                                                             priceLabel, levelLabel, memoLabel})
        addSubview(part);
    for (const auto& picture : godCategoryImageArray_)
        addSubview(picture);

    categoryImageView->makeConstraints([](ui::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{kCustomViewIconSide, kCustomViewIconSide});
        make.centerX().equalToSuperview();
        make.top().equalToSuperview().offset(14);
    });
    categoryNameLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.centerX().equalToSuperview();
        make.top().equalTo(categoryImageView, ui::LayoutAttribute::Bottom).offset(5);
    });
    // Only the name is centred; this badge hangs off its right edge and doesn't shift it.
    orderCountLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(categoryNameLabel, ui::LayoutAttribute::Right).offset(5);
        make.centerY().equalTo(categoryNameLabel, ui::LayoutAttribute::CenterY);
    });
    priceLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{kCustomViewBadgeWidth, kCustomViewBadgeHeight});
        // The two badges keep 3.5 points each from the centre line, so the pair with its 7-point
        // gap is 105 points wide and centred as a whole.
        make.right().equalTo(this, ui::LayoutAttribute::CenterX).offset(-3.5);
        make.top().equalTo(categoryNameLabel, ui::LayoutAttribute::Bottom).offset(5);
    });
    levelLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{kCustomViewBadgeWidth, kCustomViewBadgeHeight});
        make.left().equalTo(this, ui::LayoutAttribute::CenterX).offset(3.5);
        make.centerY().equalTo(priceLabel, ui::LayoutAttribute::CenterY);
    });
    // The memo is placed from the top and the pictures from the bottom, with no constraint between
    // them, so the panel's height has to leave room for both.
    memoLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(priceLabel, ui::LayoutAttribute::Bottom).offset(10);
        make.left().equalToSuperview();
        make.right().equalToSuperview();
    });
    const double side = pictureSide();
    const double gap = pictureGap(width, side);
    for (size_t index = 0; index < godCategoryImageArray_.size(); ++index) {
        // The first picture starts one gap from the left edge and each later one follows its
        // predecessor, so the fifth gap is simply what remains at the right.
        const auto previous = index == 0 ? nullptr : godCategoryImageArray_[index - 1];
        godCategoryImageArray_[index]->makeConstraints([&](ui::ConstraintMaker& make) {
            make.size().equalTo(ui::Size{side, side});
            make.bottom().equalToSuperview().offset(-10);
            if (previous)
                make.left().equalTo(previous, ui::LayoutAttribute::Right).offset(gap);
            else
                make.left().equalToSuperview().offset(gap);
        });
    }
}

} // namespace kvr
