/*
 * Keeps the sender's part of both envelope views alike: fillSender sets avatar, name and amount in
 * one go, and scaled ties font and view sizes to the screen width.
 */
#include "Vender/KvrPopoverViewController/RedEnvelopeLooks.h"

#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"
#include "Vender/Category/UIKit/UIImageView/UIImageView+ProgressiveBlur.h"

#include "ui/Screen.h"
#include "ui/Utf16.h"

namespace kvr::redenvelope {

// On a screen 375 wide, 40 becomes 46.875; at 320 sizes stay as given.
double scaled(double size) { return size * ui::Screen::main().bounds().width() / 320; }

std::shared_ptr<ui::ImageView> makeAvatar(double side)
{
    auto avatar = std::make_shared<ui::ImageView>();
    avatar->setCornerRadius(side / 2);
    avatar->setClipsToBounds(true);
    return avatar;
}

void loadAvatar(ui::ImageView& avatar, const std::string& url)
{
    progressiveblur::setImageWithURL(avatar, url, colorimage::generateImageWithColor(ui::Color::white(0.812)));
}

ui::AttributedString amountText(const std::string& totalMoney)
{
    const std::string text = totalMoney + localizedString("元");
    // Splits off just the last character of the joined text. For "8.88元" its location is 4, so
    // digits is "8.88", and the byte length of digits is where the unit starts.
    const auto last = ui::utf16::lastCharacter(text);
    const std::string digits = ui::utf16::prefix(text, last.location);
    ui::AttributedString styled;
    if (!digits.empty())
        styled.append({digits, ui::Font::boldSystemFont(scaled(40))});
    styled.append({text.substr(digits.size()), ui::Font::systemFont(scaled(15))});
    return styled;
}

void fillSender(const CashGive& cash, ui::ImageView& avatar, ui::Label& name, ui::Label& amount)
{
    // Missing fields are passed on as empty strings, so a refill does not keep the previous
    // sender's name or amount.
    loadAvatar(avatar, cash.avatar.value_or(""));
    name.setText(cash.nickname.value_or(""));
    amount.setAttributedText(amountText(cash.total_money.value_or("")));
}

} // namespace kvr::redenvelope
