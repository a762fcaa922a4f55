/*
 * Builds the sender's view once from four subviews, which fillData fills and layoutSubviews
 * places. The avatar, name and amount go through fillSender, shared with the receiver's view,
 * while the status wording is chosen here.
 */
#include "Vender/KvrPopoverViewController/MyRedEnvelopeView.h"

#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Vender/KvrPopoverViewController/RedEnvelopeLooks.h"

namespace kvr {
namespace {

constexpr double kMyEnvelopeAvatarSide = 60;

} // namespace

MyRedEnvelopeView::MyRedEnvelopeView(ui::Rect frame)
    : ui::View(frame), avatarImageView_(redenvelope::makeAvatar(kMyEnvelopeAvatarSide)),
      nameLabel_(ui::Label::make(ui::Font::boldSystemFont(redenvelope::scaled(17)), ui::Color::whiteColor(), ui::TextAlignment::Center)),
      priceLabel_(ui::Label::make(ui::Font::boldSystemFont(redenvelope::scaled(40)), zv::toColor("F8E71C"), ui::TextAlignment::Center)),
      statusLabel_(ui::Label::make(ui::Font::systemFont(redenvelope::scaled(12)), zv::toColor("EF6159"), ui::TextAlignment::Center))
{
    // The array converts pointers of two view types to one common type, so a single loop can add
    // them.
    for (const ui::ViewPtr& part : {ui::ViewPtr(avatarImageView_), ui::ViewPtr(nameLabel_), ui::ViewPtr(priceLabel_),
                                    ui::ViewPtr(statusLabel_)})
        addSubview(part);
}

std::string MyRedEnvelopeView::statusText(const std::string& status)
{
    if (status == "1")
        return localizedString("等待领取");
    if (status == "3")
        return localizedString("已领取");
    if (status == "4")
        return localizedString("已退还");
    return {};
}

void MyRedEnvelopeView::fillData(const CashGiveInfo& info)
{
    if (!info.cash)
        return;
    redenvelope::fillSender(*info.cash, *avatarImageView_, *nameLabel_, *priceLabel_);
    // A missing status counts as an unknown one: statusText gives an empty string and the label is
    // left untouched.
    if (const auto text = statusText(info.cash->status.value_or("")); !text.empty())
        statusLabel_->setText(text);
}

void MyRedEnvelopeView::layoutSubviews()
{
    const double width = bounds().width();
    // The first three frames build on each other through maxY, so their order matters: the avatar
    // spans 10 to 70, the name 82 to 102, the amount 147 to 187.
    avatarImageView_->setFrame({(width - kMyEnvelopeAvatarSide) / 2, 10, kMyEnvelopeAvatarSide, kMyEnvelopeAvatarSide});
    nameLabel_->setFrame({0, avatarImageView_->frame().maxY() + 12, width, 20});
    priceLabel_->setFrame({0, nameLabel_->frame().maxY() + 45, width, 40});
    // Anchored to the bottom edge instead: 20 high with 20 below it, so in a view 310 high it
    // starts at 270.
    statusLabel_->setFrame({0, bounds().height() - 20 - 20, width, 20});
    ui::View::layoutSubviews();
}

} // namespace kvr
