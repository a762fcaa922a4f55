/*
 * Draws one row from its model and can be configured repeatedly, as the table reuses cells.
 * Configuring starts the logo load, picks the state's text and colour, then rebuilds the
 * constraints, because the state label's width depends on its text. The logo is finished later in
 * a callback, which works from the state the row had when it was configured.
 */
#include "ViewControllers/MyselfAptitudeListViewController/MyselfGodAptitudeListTableViewCell.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Blur.h"
#include "ViewControllers/MyselfAptitudeListViewController/MyselfAptitudeListViewModel.h"

#include "ui/ConstraintMaker.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr double kOwnAptitudeStatusWrapWidth = 150;

struct OwnAptitudeStatusLook {
    std::string text;
    ui::Color color;
    bool shown;
};

// Chooses text, colour and visibility together. An approved row needs the second check, since a
// pending change shows a text while plain approval shows none.
OwnAptitudeStatusLook ownAptitudeStatusLook(const MyselfAptitudeListViewModel& viewModel)
{
    const auto grey = ui::Color::white(0.608);
    switch (viewModel.myselfAptitudeStatus()) {
    case aptitudestatus::kInReview:
        return {localizedString("In Review"), grey, true};
    case aptitudestatus::kOnline:
        if (viewModel.isMyselfAptitudeModifyInReview())
            return {localizedString("Aptitude Editing In Review"), ui::Color::rgb(0, 185, 239), true};
        // The text is still returned though hidden, so the label's width is measured from it all
        // the same.
        return {localizedString("Online"), grey, false};
    case aptitudestatus::kRejected:
        return {localizedString("Reject"), grey, true};
    default:
        return {"", grey, false};
    }
}

} // namespace

MyselfGodAptitudeListTableViewCell::MyselfGodAptitudeListTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      logoImageView_(std::make_shared<ui::ImageView>()),
      nameLabel_(std::make_shared<ui::Label>()),
      statusLabel_(std::make_shared<ui::Label>())
{
    // The cell has the list's grey and the content view is white; the margin cut in layoutSubviews
    // lets the grey show around the card.
    setBackgroundColor(ui::Color::white(0.973));
    contentView()->setBackgroundColor(ui::Color::whiteColor());
    logoImageView_->setCornerRadius(5);
    // Rounded corners alone would not cut the picture, so it is clipped to them.
    logoImageView_->setClipsToBounds(true);
    nameLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    nameLabel_->setTextColor(ui::Color::darkGrayColor());
    statusLabel_->setFont(ui::Font::systemFont(14));
    statusLabel_->setTextAlignment(ui::TextAlignment::Center);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{logoImageView_, nameLabel_, statusLabel_})
        contentView()->addSubview(view);
    auto arrow = std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow"));
    arrow->sizeToFit();
    setAccessoryView(arrow);
}

// Shrinks the frame the base class has just set, so the base call must come first. A content frame
// of 300 × 69 at (0, 0) becomes 292 × 65 at (4, 2), which leaves a gap between neighbouring cards.
void MyselfGodAptitudeListTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto bounds = contentView()->frame();
    contentView()->setFrame({bounds.x() + 4, bounds.y() + 2, bounds.width() - 8, bounds.height() - 4});
}

void MyselfGodAptitudeListTableViewCell::configWithMyselfAptitudeListViewModel(const MyselfAptitudeListViewModel& viewModel)
{
    const bool approved = viewModel.myselfAptitudeStatus() == aptitudestatus::kOnline;
    ui::WebImage::Options progressive;
    progressive.progressive = true;
    progressive.fadeIn = true;
    ui::WebImage::shared().setImage(*logoImageView_, viewModel.aptitudeLogoImageURL().value_or(""), ui::Image::named("touxiang_moren"),
                                    [logo = std::weak_ptr<ui::ImageView>(logoImageView_), approved](ui::ImagePtr image, const std::string&) {
                                        const auto view = logo.lock();
                                        // An approved row keeps the colours, and a failed load has
                                        // no image to convert.
                                        if (!view || !image || approved)
                                            return;
                                        // If the filter gives no result, the loaded coloured logo
                                        // stays.
                                        if (auto mono = imageblur::filterImage(*image, "CIPhotoEffectMono"))
                                            view->setImage(mono);
                                    },
                                    progressive);
    nameLabel_->setText(viewModel.aptitudeNameText());
    const auto look = ownAptitudeStatusLook(viewModel);
    statusLabel_->setText(look.text);
    statusLabel_->setHidden(!look.shown);
    // A hidden label keeps its old colour; the next visible state sets its own.
    if (look.shown)
        statusLabel_->setTextColor(look.color);
    // Measured at size 14 to match the label's font, plus 10 points of room: a text 60 wide gives
    // a label 70 wide.
    const double statusWidth = KvrNestUtility::sizeForString(look.text, kOwnAptitudeStatusWrapWidth, 14).width + 10;
    // Remaking replaces the constraints of the previous configuration; adding new ones on a reused
    // cell would leave the old state width in force beside the new one.
    logoImageView_->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(14);
        make.centerY().equalToSuperview();
        make.size().equalTo(ui::Size{40, 40});
    });
    nameLabel_->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(logoImageView_, ui::LayoutAttribute::Right).offset(14);
        make.centerY().equalTo(logoImageView_, ui::LayoutAttribute::CenterY);
    });
    statusLabel_->remakeConstraints([this, statusWidth](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-30);
        make.centerY().equalTo(logoImageView_, ui::LayoutAttribute::CenterY);
        make.width().equalTo(statusWidth);
    });
    layoutIfNeeded();
}

} // namespace kvr
