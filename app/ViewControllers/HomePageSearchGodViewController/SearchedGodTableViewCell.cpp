/*
 * Fills and places the views of one found god's row. The constructor makes the fixed views once; a
 * fill sets their texts and pictures, rebuilds the category icons and lays the row out at once.
 * Layout works with frames because some texts take their natural width and others get what is
 * left. `icons_` and the tagged subviews describe the same icons and must change together, since
 * layout walks `icons_` while removal goes by tag.
 */
#include "ViewControllers/HomePageSearchGodViewController/SearchedGodTableViewCell.h"

#include "KvrNestUtility.h"
#include "Vender/Category/UIKit/UIView/UIView+Frame.h"

#include "ui/WebImage.h"

namespace kvr {
namespace {

// Inset, avatar and inset add up to 9 + 68 + 9 = 86, the row height, so these change together with
// `kRowHeight`.
constexpr double kSearchedGodAvatar = 68;
constexpr double kSearchedGodInset = 9;
constexpr double kSearchedGodIconSide = 14;
constexpr double kSearchedGodIconGap = 4;

} // namespace

SearchedGodTableViewCell::SearchedGodTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      avatarImageView_(std::make_shared<ui::ImageView>()),
      locationTimeLabel_(ui::Label::make(ui::Font::systemFont(11), ui::Color::lightGrayColor())),
      nameLabel_(ui::Label::make(KvrNestUtility::getFontForDeviceSize())),
      ageLabel_(ui::Label::make(ui::Font::systemFont(12))),
      starLabel_(ui::Label::make(ui::Font::systemFont(15), ui::Color::hex(0xF78B73))),
      starImageView_(std::make_shared<ui::ImageView>(ui::Image::named("star_small"))),
      orderCountLabel_(ui::Label::make(ui::Font::systemFont(12)))
{
    avatarImageView_->setCornerRadius(5);
    avatarImageView_->setClipsToBounds(true);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             avatarImageView_, locationTimeLabel_, nameLabel_, ageLabel_, starLabel_, starImageView_, orderCountLabel_})
        contentView()->addSubview(view);
}

void SearchedGodTableViewCell::configureWithGodViewModel(const SearchedGodViewModel& model)
{
    auto& images = ui::WebImage::shared();
    images.setImage(*avatarImageView_, model.avatarImageUrl, ui::Image::named("touxiang_moren.png"));
    nameLabel_->setText(model.nickNameText);
    locationTimeLabel_->setText(model.extraInfoText);
    ageLabel_->setText(model.ageText);
    ageLabel_->setTextColor(model.genderColor);
    // A missing god or rating gives an empty text, so a reused row does not keep the previous
    // rating.
    starLabel_->setText(model.god ? model.god->comment_rate.value_or("") : std::string());
    orderCountLabel_->setText(model.orderCountText);
    // Walks a copy, because removing a view changes the list of subviews. Tags from 9527 up are
    // icons; the fixed views get no tag here and stay.
    for (const auto& view : std::vector(contentView()->subviews()))
        if (view->tag() > kFirstIconTag - 1)
            view->removeFromSuperview();
    icons_.clear();
    for (size_t index = 0; index < model.gameIconURLs.size(); ++index) {
        auto icon = std::make_shared<ui::ImageView>();
        icon->setTag(kFirstIconTag + static_cast<long>(index));
        icon->setCornerRadius(2);
        icon->setClipsToBounds(true);
        images.setImage(*icon, model.gameIconURLs[index], ui::Image::named("touxiang_moren.png"));
        contentView()->addSubview(icon);
        icons_.push_back(std::move(icon));
    }
    // Marks the layout as stale and then runs it now, so the new texts and icons have their frames
    // before this returns.
    setNeedsLayout();
    layoutIfNeeded();
}

void SearchedGodTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    avatarImageView_->setFrame({kSearchedGodInset, kSearchedGodInset, kSearchedGodAvatar, kSearchedGodAvatar});
    const double textLeft = kSearchedGodInset + kSearchedGodAvatar + kSearchedGodInset;
    const double nameCentre = kSearchedGodInset + 12;
    const double ageCentre = kSearchedGodInset + kSearchedGodAvatar / 2;
    const double locationLeft = frame::placeFittingUpTo(*locationTimeLabel_, width - 8, nameCentre);
    frame::placeFittingFrom(*nameLabel_, textLeft, nameCentre, locationLeft - 5 - textLeft);
    frame::placeFittingFrom(*ageLabel_, textLeft, ageCentre, width - textLeft);
    const double starLeft = frame::placeFittingUpTo(*starLabel_, width - 9, ageCentre);
    starImageView_->setFrame({starLeft - 4 - kSearchedGodIconSide, ageCentre - kSearchedGodIconSide / 2,
                              kSearchedGodIconSide, kSearchedGodIconSide});
    const auto orderSize = orderCountLabel_->sizeThatFits({0, 0});
    // The count's bottom edge lies on the avatar's, at 9 + 68 = 77.
    orderCountLabel_->setFrame({width - 9 - orderSize.width, kSearchedGodInset + kSearchedGodAvatar - orderSize.height,
                                orderSize.width, orderSize.height});
    double iconLeft = textLeft;
    const double iconCentre = kSearchedGodInset + 56;
    // Icons start at 86 and step by 14 + 4 = 18, so the next two stand at 104 and 122.
    for (const auto& icon : icons_) {
        icon->setFrame({iconLeft, iconCentre - kSearchedGodIconSide / 2, kSearchedGodIconSide, kSearchedGodIconSide});
        iconLeft += kSearchedGodIconSide + kSearchedGodIconGap;
    }
}

} // namespace kvr
