/*
 * Provides the shared look of the event field rows: three labels with two layouts, the measured
 * height of a place row, the arrow accessory and the set-up of a tappable picture. A cell adds its
 * labels and lays them out plainly when made; a row that shows a place with an address is then
 * switched to the stacked layout. The height is computed apart from the constraints but from the
 * same gap constants and value width, so a change to the layout has to be matched in the height.
 */
#include "ViewControllers/OrderKvrEventViewController/KvrEventFieldRow.h"

#include "KvrNestUtility.h"

#include "ui/ConstraintMaker.h"
#include "ui/GestureRecognizer.h"
#include "ui/ImageView.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr double kEventFieldSideInset = 14;
constexpr double kEventPlaceRowPlainHeight = 45;
constexpr double kEventPlaceRowTopGap = 10;
constexpr double kEventPlaceRowLineGap = 8;
constexpr double kEventPlaceRowBottomGap = 10;
constexpr double kEventPlaceAddressFontSize = 12;
constexpr double kEventAvatarCornerRadius = 5;

} // namespace

// Used both to measure the texts and to constrain the labels; if the two differed, the text would
// wrap at other points than those measured.
double kvrEventFieldValueWidth() { return ui::Screen::main().bounds().width() - 100; }

double kvrEventPlaceRowHeight(const std::string& placeName, const std::string& placeAddress)
{
    if (placeAddress.empty())
        return kEventPlaceRowPlainHeight;
    const double width = kvrEventFieldValueWidth();
    const double nameHeight = KvrNestUtility::sizeForString(placeName, width, KvrNestUtility::getFontForDeviceSize()).height;
    const double addressHeight =
        KvrNestUtility::sizeForString(placeAddress, width, ui::Font::systemFont(kEventPlaceAddressFontSize)).height;
    // A name 20 high over an address 30 high gives 10 + 20 + 8 + 30 + 10 = 78.
    return kEventPlaceRowTopGap + nameHeight + kEventPlaceRowLineGap + addressHeight + kEventPlaceRowBottomGap;
}

KvrEventFieldRowLabels::KvrEventFieldRowLabels(ui::TableViewCell& cell, double addressRightInset)
    : nameLabel(std::make_shared<ui::Label>()),
      detailLabel(std::make_shared<ui::Label>()),
      addressDetailLabel(std::make_shared<ui::Label>()),
      addressRightInset_(addressRightInset)
{
    const auto bodyFont = KvrNestUtility::getFontForDeviceSize();
    nameLabel->setFont(bodyFont);
    nameLabel->setTextColor(ui::Color::blackColor());
    nameLabel->setTextAlignment(ui::TextAlignment::Left);
    detailLabel->setFont(bodyFont);
    detailLabel->setTextColor(ui::Color::white(0.608));
    detailLabel->setTextAlignment(ui::TextAlignment::Right);
    addressDetailLabel->setFont(ui::Font::systemFont(kEventPlaceAddressFontSize));
    addressDetailLabel->setTextColor(ui::Color::lightGrayColor());
    addressDetailLabel->setTextAlignment(ui::TextAlignment::Right);
    addressDetailLabel->setNumberOfLines(0);
    // Hidden from the start, and neither layout method shows it, so a row with an address has to
    // unhide it itself.
    addressDetailLabel->setHidden(true);
    for (const auto& label : {nameLabel, detailLabel, addressDetailLabel})
        cell.contentView()->addSubview(label);
}

void KvrEventFieldRowLabels::layOut()
{
    const double width = kvrEventFieldValueWidth();
    nameLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(kEventFieldSideInset);
        make.centerY().equalToSuperview();
    });
    detailLabel->remakeConstraints([width](ui::ConstraintMaker& make) {
        make.centerY().equalToSuperview();
        make.right().equalToSuperview().offset(-kEventFieldSideInset);
        make.width().equalTo(width);
    });
    addressDetailLabel->remakeConstraints([this, width](ui::ConstraintMaker& make) {
        make.width().equalTo(width);
        // Hangs from the value label and not from the cell, so the address follows when
        // stackValueAtTop moves the value.
        make.top().equalTo(detailLabel, ui::LayoutAttribute::Bottom).offset(kEventPlaceRowLineGap);
        make.right().equalToSuperview().offset(-addressRightInset_);
    });
}

void KvrEventFieldRowLabels::stackValueAtTop()
{
    const double width = kvrEventFieldValueWidth();
    // Remaking drops the vertical centring from layOut, which would otherwise conflict with the
    // top offset. Calling layOut again brings a reused row back to the plain layout.
    detailLabel->remakeConstraints([width](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(kEventPlaceRowTopGap);
        make.right().equalToSuperview().offset(-kEventFieldSideInset);
        make.width().equalTo(width);
    });
}

void KvrEventFieldRowLabels::setValueColor(const std::optional<ui::Color>& color)
{
    // The fallback is black, not the grey from the constructor, which lasts only until the first
    // call.
    detailLabel->setTextColor(color.value_or(ui::Color::blackColor()));
}

// The base class is built before labels_, which matters because the labels are added to the cell's
// content view in their constructor.
KvrEventFieldRowCell::KvrEventFieldRowCell(ui::TableViewCellStyle style, std::string reuseIdentifier, double addressRightInset)
    : ui::TableViewCell(style, std::move(reuseIdentifier)), labels_(*this, addressRightInset)
{
    labels_.layOut();
}

std::shared_ptr<ui::View> kvrEventRowArrow() { return std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow")); }

void kvrEventAvatarPicture(ui::ImageView& picture, std::function<void(ui::ImageView& tapped)> onTap)
{
    picture.setContentMode(ui::ContentMode::ScaleAspectFill);
    picture.setCornerRadius(kEventAvatarCornerRadius);
    picture.setClipsToBounds(true);
    picture.setUserInteractionEnabled(true);
    // The recogniser refers to the picture by plain reference, so the picture must live as long as
    // it does. Each call adds another recogniser, so a picture should be set up once, not on every
    // reuse.
    picture.addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([&picture, onTap = std::move(onTap)](ui::GestureRecognizer&) {
        onTap(picture);
    }));
}

} // namespace kvr
