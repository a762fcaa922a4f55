/*
 * Creates the row's views once, in the constructor, then works in two stages: configuring copies a
 * view model's texts, colour and images into them, and layout measures the filled labels and
 * places everything by hand. Rows are reused, so a configure call must overwrite whatever the
 * previous god left behind. It ends by asking for layout, because the label frames depend on the
 * new texts.
 */
#include "ViewControllers/MapGodListViewController/GodTableViewCell.h"

#include "KvrNestUtility.h"
#include "Vender/Category/UIKit/UILabel/UILabel+Font.h"
#include "Vender/Category/UIKit/UIView/UIView+Frame.h"

#include "ui/WebImage.h"

#include <algorithm>

namespace kvr {
namespace {

const ui::Color kGodRowGrey = ui::Color::white(0.608);
constexpr double kGodRowAvatarSide = 68;
constexpr double kGodRowIconSide = 14;
constexpr double kGodRowIconStep = 16;

ui::WebImage::Options godRowImageOptions()
{
    ui::WebImage::Options options;
    options.progressive = true;
    options.fadeIn = true;
    return options;
}

} // namespace

GodTableViewCell::GodTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      avatarImageView_(std::make_shared<ui::ImageView>()),
      nameLabel_(labelfont::labelWithFont(KvrNestUtility::getFontForDeviceSize())),
      locationTimeLabel_(labelfont::labelWithFont(ui::Font::systemFont(11), kGodRowGrey)),
      ageLabel_(labelfont::labelWithFont(ui::Font::systemFont(12))),
      starImageView_(std::make_shared<ui::ImageView>(ui::Image::named("star_small"))),
      starScoreLabel_(labelfont::labelWithFont(ui::Font::systemFont(12), kGodRowGrey)),
      orderCountLabel_(labelfont::labelWithFont(ui::Font::systemFont(12), kGodRowGrey)),
      gamesView_(std::make_shared<ui::View>(ui::Rect{{0, 0}, {126, kGodRowIconSide}})),
      cornerLabel_(labelfont::labelWithFont(ui::Font::systemFont(12), ui::Color::whiteColor()))
{
    avatarImageView_->setCornerRadius(4);
    avatarImageView_->setClipsToBounds(true);
    // All eight icon views are made up front, 16 points apart and hidden. The last one starts at 7
    // * 16 = 112 and ends at 126, which is the width given to gamesView_, so a change to the count
    // or the step has to change that width too.
    for (std::size_t i = 0; i < kMostIcons; ++i) {
        gameIconViews_[i] = std::make_shared<ui::ImageView>(
            ui::Rect{{static_cast<double>(i) * kGodRowIconStep, 0}, {kGodRowIconSide, kGodRowIconSide}});
        gameIconViews_[i]->setHidden(true);
        gamesView_->addSubview(gameIconViews_[i]);
    }
    cornerLabel_->setAdjustsFontSizeToFitWidth(true);
    cornerLabel_->setHidden(true);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             avatarImageView_, nameLabel_, locationTimeLabel_, ageLabel_, starImageView_, starScoreLabel_, orderCountLabel_,
             gamesView_, cornerLabel_})
        contentView()->addSubview(view);
}

void GodTableViewCell::configureWithGodViewModel(const GodViewModel& model)
{
    ui::WebImage::shared().setImage(*avatarImageView_, model.avatarImageUrl, ui::Image::named("touxiang_moren"), nullptr,
                                    godRowImageOptions());
    locationTimeLabel_->setText(model.extraInfoText);
    nameLabel_->setText(model.nickNameText);
    ageLabel_->setText(model.ageText);
    ageLabel_->setTextColor(model.genderColor);
    starScoreLabel_->setText(model.comment_rate);
    orderCountLabel_->setText(model.orderCountText);
    configGamesIcon(model.godIconUrlList);
    cornerLabel_->setHidden(!isSubCat);
    setNeedsLayout();
}

void GodTableViewCell::configGamesIcon(const std::vector<std::string>& urls)
{
    // Three addresses show views 0 to 2 and hide 3 to 7; with ten addresses the last two are
    // ignored. An empty list hides all eight.
    const auto shown = std::min(urls.size(), kMostIcons);
    for (std::size_t i = 0; i < kMostIcons; ++i) {
        // Visibility is set for every view, not just the filled ones, since a reused row may still
        // show icons of a god who had more.
        gameIconViews_[i]->setHidden(i >= shown);
        if (i < shown)
            ui::WebImage::shared().setImage(*gameIconViews_[i], urls[i], ui::Image::named("touxiang_moren.png"), nullptr,
                                            godRowImageOptions());
    }
}

void GodTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double right = contentView()->bounds().width() - 9;
    avatarImageView_->setFrame({{9, 9}, {kGodRowAvatarSide, kGodRowAvatarSide}});
    cornerLabel_->setFrame({{11, 9}, {kGodRowAvatarSide, 16}});
    // The text column starts at 9 + 68 + 9 = 86.
    const double left = avatarImageView_->frame().maxX() + 9;
    frame::placeFittingUpTo(*locationTimeLabel_, right, 21);
    frame::placeFittingFrom(*nameLabel_, left, 21);
    auto name = nameLabel_->frame();
    // The name gives way to the text on its right, so that label has to be placed first. If it
    // starts at x 231, the name gets at most 231 - 9 - 86 = 136 points; the outer max keeps the
    // width from going negative in a narrow row.
    name.size.width = std::max(0.0, std::min(name.width(), locationTimeLabel_->frame().minX() - 9 - left));
    nameLabel_->setFrame(name);
    frame::placeFittingFrom(*ageLabel_, left, 43);
    frame::placeFittingUpTo(*starScoreLabel_, right, 43);
    // The star hangs 2 points left of the score and therefore needs the score's final frame. Its
    // top is 43 - 7 = 36, which centres it on 43.
    starImageView_->setFrame({{starScoreLabel_->frame().minX() - 2 - kGodRowIconSide, 43 - kGodRowIconSide / 2},
                              {kGodRowIconSide, kGodRowIconSide}});
    gamesView_->setFrame({{left, 65 - kGodRowIconSide / 2}, gamesView_->frame().size});
    frame::placeFittingUpTo(*orderCountLabel_, right, 65);
}

} // namespace kvr
