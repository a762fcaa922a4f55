/*
 * Lays out and measures a row with a title on the left and a wrapping value on the right. The
 * configure methods pick the two texts and pass them to show, which fills the labels and places
 * them. show and the static rowHeight both build a DescriptionRowGeometry from the title, so the
 * height a host asks for agrees with the layout the cell later takes. A change to an inset in the
 * constraints needs the same change in kValueInsets.
 */
#include "ViewControllers/MyselfGodCategoryDetailViewController/MyselfGodCategoryDescriptionCell.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/ModifyMyselfAptitudeViewController/ModifyMyselfAptitudeViewModel.h"
#include "ViewControllers/UploadAptitudesViewController/ApplyAptitudeViewModel.h"

#include "ui/ConstraintMaker.h"
#include "ui/Screen.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kDescriptionCellBaseHeight = 50;

/// The geometry both the height and the labels' places follow.
struct DescriptionRowGeometry {
    double titleWidth;   // the title on one line
    double titleTop;     // half of what the 50-pt row leaves beside the title wrapped at the screen's width
    double valueWidth;   // where the value wraps, at least 1 pt

    explicit DescriptionRowGeometry(const std::string& title)
    {
        const auto font = KvrNestUtility::getFontForDeviceSize();
        const double screenWidth = ui::Screen::main().bounds().width();
        titleWidth = KvrNestUtility::widthForString(title, font);
        // With a title 20 pt high this gives (50 - 20) / 2 = 15 above the title; a title wrapped
        // to more than 50 pt makes it negative.
        titleTop = (kDescriptionCellBaseHeight - KvrNestUtility::sizeForString(title, screenWidth, font).height) / 2;
        // On a 375-pt screen a 30-pt title leaves 375 - (30 + 72.5) = 272.5; the floor of 1 keeps
        // a very long title from giving a zero or negative wrapping width.
        valueWidth = std::max(1.0, screenWidth - (titleWidth + MyselfGodCategoryDescriptionCell::kValueInsets));
    }
};

} // namespace

MyselfGodCategoryDescriptionCell::MyselfGodCategoryDescriptionCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      staticLabel_(std::make_shared<ui::Label>()),
      descriptionLabel_(std::make_shared<ui::Label>())
{
    const auto font = KvrNestUtility::getFontForDeviceSize();
    staticLabel_->setFont(font);
    staticLabel_->setTextColor(ui::Color::hex(0x7B7A7C));
    descriptionLabel_->setFont(font);
    descriptionLabel_->setTextColor(ui::Color::hex(0x6B6B6B));
    descriptionLabel_->setNumberOfLines(0);
    descriptionLabel_->setTextAlignment(ui::TextAlignment::Right);
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setClipsToBounds(true);
    contentView()->addSubview(staticLabel_);
    contentView()->addSubview(descriptionLabel_);
}

double MyselfGodCategoryDescriptionCell::rowHeight(const std::string& title, const std::string& value)
{
    const DescriptionRowGeometry geometry(title);
    const auto font = KvrNestUtility::getFontForDeviceSize();
    const double valueHeight = KvrNestUtility::sizeForString(value, geometry.valueWidth, font).height;
    const double titleHeight = KvrNestUtility::sizeForString(title, std::max(1.0, geometry.titleWidth), font).height;
    // A title and a value of 20 pt each give 2 * 15 + 20 + 1 = 51; a value wrapped to 60 pt gives
    // 91. The floor of 0 covers a negative titleTop.
    return std::max(0.0, 2 * geometry.titleTop + std::max(valueHeight, titleHeight) + 1);
}

void MyselfGodCategoryDescriptionCell::configWithModifyMyselfAptitudeViewModel(const ModifyMyselfAptitudeViewModel& viewModel)
{
    show(viewModel.myselfAptitudeDescriptionCellStaticLabelText(), viewModel.myselfAptitudeDescriptionText());
}

void MyselfGodCategoryDescriptionCell::configWithApplyAptitudeViewModel(const ApplyAptitudeViewModel& viewModel)
{
    show(localizedString("Introductions"), viewModel.aptitudeApplyDescriptionText());
}

void MyselfGodCategoryDescriptionCell::configWithLevel(const std::optional<std::string>& level)
{
    show(localizedString("level"), level.value_or(""));
}

void MyselfGodCategoryDescriptionCell::show(const std::string& title, const std::string& value)
{
    staticLabel_->setText(title);
    descriptionLabel_->setText(value);
    const DescriptionRowGeometry geometry(title);
    // Remade, not added to: the title's width changes with its text, and constraints from an
    // earlier configure would contradict the new ones.
    staticLabel_->remakeConstraints([&](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(geometry.titleTop);
        make.left().equalToSuperview().offset(15);
        make.width().equalTo(geometry.titleWidth);
    });
    descriptionLabel_->remakeConstraints([&](ui::ConstraintMaker& make) {
        make.top().equalTo(staticLabel_, ui::LayoutAttribute::Top);
        make.left().equalTo(staticLabel_, ui::LayoutAttribute::Right).offset(20);
        make.right().equalToSuperview().offset(-15);
    });
    // The same width rowHeight wraps the value at, so the label breaks its lines where the
    // measured height expects them.
    descriptionLabel_->setPreferredMaxLayoutWidth(geometry.valueWidth);
}

} // namespace kvr
