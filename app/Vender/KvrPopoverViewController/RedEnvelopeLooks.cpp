#include "Vender/KvrPopoverViewController/RedEnvelopeLooks.h"

#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Blur.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"

#include "ui/Animations.h"
#include "ui/Screen.h"
#include "ui/Utf16.h"
#include "ui/WebImage.h"

#include <utility>

namespace kvr::redenvelope {

double scaled(double size) { return size * ui::Screen::main().bounds().width() / 320; }

std::shared_ptr<ui::Label> makeLabel(const ui::Font& font, const ui::Color& color)
{
    auto label = std::make_shared<ui::Label>();
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(ui::TextAlignment::Center);
    return label;
}

std::shared_ptr<ui::ImageView> makeAvatar(double side)
{
    auto avatar = std::make_shared<ui::ImageView>();
    avatar->setCornerRadius(side / 2);
    avatar->setClipsToBounds(true);
    return avatar;
}

void loadAvatar(ui::ImageView& avatar, const std::string& url)
{
    avatar.setImage(colorimage::generateImageWithColor(ui::Color::white(0.812)));
    avatar.setImageURL(url);
    // The loader reports progress just before each partial picture, and none before the whole one.
    auto partialNext = std::make_shared<bool>(false);
    ui::WebImage::Options options;
    options.progressive = true;
    ui::WebImage::shared().load(
        url,
        [weak = std::weak_ptr<ui::View>(avatar.shared_from_this()), url, partialNext](ui::ImagePtr image, const std::string&) {
            auto shown = std::static_pointer_cast<ui::ImageView>(weak.lock());
            const bool partial = std::exchange(*partialNext, false);
            if (!shown || !image || shown->imageURL() != url)
                return;
            if (partial) {
                if (auto blurred = imageblur::accelerateBlurWithImage(*image))
                    shown->setImage(blurred);
                return;
            }
            ui::Animations::transition(0.3, 0, [&] { shown->setImage(image); });
        },
        options, [partialNext](int64_t, int64_t) { *partialNext = true; });
}

ui::AttributedString amountText(const std::string& totalMoney)
{
    const std::string text = totalMoney + localizedString("元");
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
    loadAvatar(avatar, cash.avatar.value_or(""));
    name.setText(cash.nickname.value_or(""));
    amount.setAttributedText(amountText(cash.total_money.value_or("")));
}

} // namespace kvr::redenvelope
