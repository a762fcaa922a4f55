/*
 * Shows the receiver an opened envelope, using the same scheme as the sender's view: subviews made
 * once, filled from a record, placed on layout. It adds a fixed description line between name and
 * amount and has its own status wording. A refill changes the avatar, name and amount, and the
 * status line where the status has a text.
 */
#include "Vender/KvrPopoverViewController/OthersRedEnvelopeView.h"

#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Vender/KvrPopoverViewController/RedEnvelopeLooks.h"

namespace kvr {
namespace {

constexpr double kOthersEnvelopeAvatarSide = 50;

// A function instead of a namespace constant, so the colour is converted when a view is built and
// not during static initialisation.
ui::Color othersEnvelopeTextRed() { return zv::toColor("EF6159"); }

} // namespace

OthersRedEnvelopeView::OthersRedEnvelopeView(ui::Rect frame)
    : ui::View(frame), headImageView_(redenvelope::makeAvatar(kOthersEnvelopeAvatarSide)),
      nameLab_(ui::Label::make(ui::Font::boldSystemFont(redenvelope::scaled(17)), ui::Color::whiteColor(), ui::TextAlignment::Center)),
      descLab_(ui::Label::make(ui::Font::systemFont(redenvelope::scaled(12)), othersEnvelopeTextRed(), ui::TextAlignment::Center)),
      priceLab_(ui::Label::make(ui::Font::boldSystemFont(redenvelope::scaled(40)), ui::Color::yellowColor(), ui::TextAlignment::Center)),
      statusLab_(ui::Label::make(ui::Font::systemFont(redenvelope::scaled(12)), othersEnvelopeTextRed(), ui::TextAlignment::Center))
{
    // This line does not depend on the record, so it is set here once and fillData leaves it
    // alone.
    descLab_->setText(localizedString("发给你的红包"));
    for (const ui::ViewPtr& part : {ui::ViewPtr(headImageView_), ui::ViewPtr(nameLab_), ui::ViewPtr(descLab_),
                                    ui::ViewPtr(priceLab_), ui::ViewPtr(statusLab_)})
        addSubview(part);
}

std::string OthersRedEnvelopeView::statusText(const std::string& status)
{
    // Status "1" shares the text of a claimed envelope because the popover fills this view with
    // the same record after a successful claim, and that record still carries the waiting status.
    if (status == "1" || status == "3")
        return localizedString("红包可以直接用来消费");
    if (status == "4")
        return localizedString("已退还");
    return {};
}

void OthersRedEnvelopeView::fillData(const CashGiveInfo& info)
{
    if (!info.cash)
        return;
    redenvelope::fillSender(*info.cash, *headImageView_, *nameLab_, *priceLab_);
    if (const auto text = statusText(info.cash->status.value_or("")); !text.empty())
        statusLab_->setText(text);
}

void OthersRedEnvelopeView::layoutSubviews()
{
    const double width = bounds().width();
    headImageView_->setFrame({(width - kOthersEnvelopeAvatarSide) / 2, 15, kOthersEnvelopeAvatarSide, kOthersEnvelopeAvatarSide});
    nameLab_->setFrame({0, headImageView_->frame().maxY() + 10, width, 20});
    descLab_->setFrame({0, nameLab_->frame().maxY() + 5, width, 20});
    // Measured from the name, not from the description: the name ends at 95, the description spans
    // 100 to 120 and the amount 145 to 185. Moving the description therefore does not shift the
    // amount.
    priceLab_->setFrame({0, nameLab_->frame().maxY() + 50, width, 40});
    statusLab_->setFrame({0, bounds().height() - 20 - 20, width, 20});
    ui::View::layoutSubviews();
}

} // namespace kvr
