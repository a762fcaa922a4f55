#include "Views/NearUsersTableViewCell/NearUsersTableViewCell.h"

#include "KvrNestUtility.h"

#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr double kInset = 9;
constexpr double kNicknameCentre = 12;
constexpr double kAgeCentre = 34;
constexpr double kSignatureCentre = 56;
constexpr double kIconSide = 14;
constexpr double kIconGap = 4;

ui::LabelPtr label(const ui::Font& font, std::optional<ui::Color> colour = std::nullopt)
{
    auto made = std::make_shared<ui::Label>();
    made->setFont(font);
    if (colour)
        made->setTextColor(*colour);
    return made;
}

/// Places `view` with its vertical centre at `centreY`, at its fitting height.
void centre(ui::View& view, double x, double centreY, double width)
{
    const double height = view.sizeThatFits({width, 0}).height;
    view.setFrame({{x, centreY - height / 2}, {std::max(0.0, width), height}});
}

} // namespace

NearUsersTableViewCell::NearUsersTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier),
      cellID_(std::move(reuseIdentifier)),
      avatarImageView_(std::make_shared<ui::ImageView>()),
      ageLabel_(label(ui::Font::systemFont(12))),
      userNickNameLabel_(label(KvrNestUtility::getFontForDeviceSize())),
      userExtraInfoLabel_(label(ui::Font::systemFont(11), ui::Color::lightGrayColor()))
{
    avatarImageView_->setCornerRadius(4);
    avatarImageView_->setClipsToBounds(true);
    userExtraInfoLabel_->setTextAlignment(ui::TextAlignment::Right);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{avatarImageView_, userNickNameLabel_, userExtraInfoLabel_, ageLabel_})
        contentView()->addSubview(view);
    if (!isFollowingRow()) {
        userSignatureLabel_ = label(ui::Font::systemFont(12), ui::Color::white(0.608));
        userSignatureLabel_->setNumberOfLines(1);
        contentView()->addSubview(userSignatureLabel_);
    }
}

bool NearUsersTableViewCell::isFollowingRow() const { return cellID_ == "FollowingCellId" || cellID_ == "FollowersCellId"; }

void NearUsersTableViewCell::configWithNearUsersListViewModel(const NearUsersListViewModel& model)
{
    for (const auto& icon : icons_)
        icon->removeFromSuperview();
    icons_.clear();
    ui::WebImage::shared().setImage(*avatarImageView_, model.avatarImageUrl, ui::Image::named("touxiang_moren"));
    userExtraInfoLabel_->setText(model.extraInfoText);
    userNickNameLabel_->setText(model.nickNameText.value_or(""));
    ageLabel_->setTextColor(model.genderColor);
    ageLabel_->setText(model.ageText);
    if (userSignatureLabel_)
        userSignatureLabel_->setText(model.signatureText.value_or(""));
    for (std::size_t i = 0; i < model.gameIconURLs.size(); ++i) {
        auto icon = std::make_shared<ui::ImageView>();
        icon->setTag(kFirstIconTag + static_cast<long>(i));
        icon->setCornerRadius(2);
        icon->setClipsToBounds(true);
        ui::WebImage::shared().setImage(*icon, model.gameIconURLs[i], ui::Image::named("touxiang_moren.png"));
        contentView()->addSubview(icon);
        icons_.push_back(std::move(icon));
    }
    setNeedsLayout();
}

void NearUsersTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    const double avatar = isFollowingRow() ? 70 : 68;
    avatarImageView_->setFrame({{kInset, kInset}, {avatar, avatar}});
    const double textLeft = kInset + avatar + kInset;
    const double extraWidth = userExtraInfoLabel_->sizeThatFits({0, 0}).width;
    const double extraRight = width - kInset;
    centre(*userExtraInfoLabel_, extraRight - extraWidth, kNicknameCentre, extraWidth);
    // The nickname runs on under the extra information rather than stopping before it.
    centre(*userNickNameLabel_, textLeft, kNicknameCentre, extraRight - kInset - textLeft);
    const double ageWidth = ageLabel_->sizeThatFits({0, 0}).width;
    centre(*ageLabel_, textLeft, kAgeCentre, ageWidth);
    double iconLeft = textLeft + ageWidth + kIconGap;
    for (const auto& icon : icons_) {
        icon->setFrame({{iconLeft, kAgeCentre - kIconSide / 2}, {kIconSide, kIconSide}});
        iconLeft += kIconSide + kIconGap;
    }
    if (userSignatureLabel_)
        centre(*userSignatureLabel_, textLeft, kSignatureCentre, width - 8 - textLeft);
}

} // namespace kvr
