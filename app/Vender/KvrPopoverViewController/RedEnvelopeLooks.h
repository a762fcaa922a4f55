#pragma once
// What the red-envelope content views share: sizes scaled by the screen width over 320, the
// sender's avatar, and the amount with its smaller "元".
#include "Models/CashGive.h"

#include "ui/ImageView.h"
#include "ui/Label.h"

#include <memory>
#include <string>

namespace kvr::redenvelope {

/// `size` times the main screen's width over 320.
double scaled(double size);
/// A round avatar of `side` points, clipped.
std::shared_ptr<ui::ImageView> makeAvatar(double side);
/// Loads the record's avatar into `avatar` over a one-colour placeholder (white 0.812): partial
/// pictures show blurred while the bytes arrive, the whole one fades in. A picture that cannot be
/// loaded leaves the placeholder.
void loadAvatar(ui::ImageView& avatar, const std::string& url);
/// "8.88元" with the digits in bold at 40 scaled and the last character (the "元") regular at 15
/// scaled; "元" alone for an empty amount.
ui::AttributedString amountText(const std::string& totalMoney);
/// Fills the avatar, name and amount of an envelope view from the record.
void fillSender(const CashGive& cash, ui::ImageView& avatar, ui::Label& name, ui::Label& amount);

} // namespace kvr::redenvelope
