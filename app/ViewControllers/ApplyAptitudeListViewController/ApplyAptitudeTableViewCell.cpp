/*
 * Builds the row's views once in the constructor and refills them on a later configure call, so
 * that a reused cell can serve another aptitude. The logo and the name are constrained at
 * construction, because their places do not depend on the text. The status label is constrained in
 * the configure call, because its width follows its text, so a cell has to be configured before
 * its status has a place in the row.
 */
#include "ViewControllers/ApplyAptitudeListViewController/ApplyAptitudeTableViewCell.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/ApplyAptitudeListViewController/ApplyAptitudeListViewModel.h"

#include "ui/ConstraintMaker.h"
#include "ui/WebImage.h"

namespace kvr {

ApplyAptitudeTableViewCell::ApplyAptitudeTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      logoImageView_(std::make_shared<ui::ImageView>()),
      nameLabel_(std::make_shared<ui::Label>()),
      statusLabel_(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    nameLabel_->setFont(ui::Font::systemFont(14));
    nameLabel_->setTextColor(ui::Color::darkGrayColor());
    statusLabel_->setFont(ui::Font::systemFont(14));
    statusLabel_->setTextColor(ui::Color::white(0.608));
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{logoImageView_, nameLabel_, statusLabel_})
        contentView()->addSubview(view);
    auto arrow = std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow"));
    arrow->sizeToFit();
    arrow->setContentMode(ui::ContentMode::Center);
    arrow->setClipsToBounds(false);
    setAccessoryView(arrow);
    logoImageView_->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().top().equalToSuperview().offset(8);
        make.size().equalTo(ui::Size{28, 28});
    });
    nameLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(logoImageView_, ui::LayoutAttribute::Right).offset(8);
        make.centerY().equalTo(logoImageView_, ui::LayoutAttribute::CenterY);
    });
}

void ApplyAptitudeTableViewCell::configWithApplyGodStepTwoViewModel(const ApplyAptitudeListViewModel& viewModel)
{
    ui::WebImage::Options progressive;
    progressive.progressive = true;
    progressive.fadeIn = true;
    ui::WebImage::shared().setImage(*logoImageView_, viewModel.aptitudeLogoURL().value_or(""), ui::Image::named("touxiang_moren"), nullptr,
                                    progressive);
    nameLabel_->setText(viewModel.aptitudeNameText());
    const auto& status = viewModel.aptitudeStatusDescriptionText();
    statusLabel_->setText(status);
    // The test compares display text, not the status number, so the view model has to take its
    // text from the same "Online" key for the label to hide.
    statusLabel_->setHidden(status == localizedString("Online"));
    // The measured text width plus 10 becomes a fixed label width: a text measured at 42 gets a
    // label 52 wide.
    const double width = KvrNestUtility::sizeForString(status, 150, 14).width + 10;
    // Remade, not added to: a reused cell still carries the width of its previous text, which
    // would conflict with the new one.
    statusLabel_->remakeConstraints([width](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-30);
        make.centerY().equalToSuperview();
        make.width().equalTo(width);
    });
}

} // namespace kvr
