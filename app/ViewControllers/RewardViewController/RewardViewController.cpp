/*
 * Keeps one chosen amount in money and hands it to the opener's block on confirm. A tap on a
 * preset writes its value there, while editing the box writes the marker kOtherMoney, which tells
 * the confirm step to read and check the typed text. The two ways exclude each other: choosing one
 * resets the look and the content of the other. Views are built on first use by their getters,
 * then added and constrained once in viewDidLoad.
 */
#include "ViewControllers/RewardViewController/RewardViewController.h"

#include "KvrNestUtility.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Vender/Category/UIKit/UITextField/UITextField+Shake.h"

#include "foundation/TextValue.h"
#include "ui/GestureRecognizer.h"
#include "ui/Screen.h"
#include "ui/Utf16.h"
#include "ui/WeakCall.h"

#include <algorithm>

namespace kvr {
namespace {

// labelKey is looked up for display, while money goes to the block untranslated.
struct RewardPreset {
    const char* labelKey;
    const char* money;
};

// The order is fixed by the index that presetBox, presetLabel and the moneyView_ taps share: index
// 3 must stay 20 yuan, or the box named for 20 would pay something else.
constexpr RewardPreset kRewardPresets[RewardViewController::kPresetCount] = {
    {"1 Yuan", "1"}, {"5 Yuan", "5"}, {"10 Yuan", "10"}, {"20 Yuan", "20"}, {"50 Yuan", "50"}, {"99 Yuan", "99"},
};

// The limit itself is accepted: 2500 passes and 2501 is refused.
constexpr int kRewardLargestAmount = 2500;
// Four digits still allow up to 9999, so the check against the largest amount remains necessary.
constexpr size_t kRewardTypedDigits = 4;
constexpr double kRewardRowHeight = 36;
constexpr double kRewardGap = 8;

ui::Color rewardTextColor() { return zv::toColor("282828"); }

bool rewardSmallScreen()
{
    const auto sizeClass = ui::Screen::main().sizeClass();
    return sizeClass == ui::DeviceSizeClass::Inch3_5 || sizeClass == ui::DeviceSizeClass::Inch4;
}

} // namespace

RewardViewController::RewardViewController(std::string feedIdText) : feedId(std::move(feedIdText)) {}

// The width repeats the side insets of the card's constraints: a 320 point screen gives 320 - 2 *
// 57 = 206. It is added first in viewDidLoad and therefore lies behind the other parts.
const std::shared_ptr<ui::Toolbar>& RewardViewController::myToolBar()
{
    if (!myToolBar_) {
        const double width = ui::Screen::main().bounds().width() - 2 * kCardSideInset;
        myToolBar_ = std::make_shared<ui::Toolbar>(ui::Rect{0, 0, width, kCardHeight});
        myToolBar_->setClipsToBounds(true);
    }
    return myToolBar_;
}

const std::shared_ptr<ui::Label>& RewardViewController::titleLabel()
{
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<ui::Label>();
        titleLabel_->setFont(ui::Font::systemFont(15));
        titleLabel_->setTextColor(rewardTextColor());
    }
    return titleLabel_;
}

// at() throws for an index of 6 or more. The tap handler holds the controller weakly, since the
// controller owns the box and a strong capture would keep both alive for good. shared_from_this()
// needs a controller already owned by a shared_ptr, so no box can be asked for in the constructor.
const std::shared_ptr<ui::View>& RewardViewController::presetBox(size_t index)
{
    auto& box = presetBoxes_.at(index);
    if (!box) {
        box = std::make_shared<ui::View>();
        box->setBackgroundColor(ui::Color::whiteColor());
        box->setCornerRadius(4);
        box->setClipsToBounds(true);
        box->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
            [weak = std::weak_ptr<RewardViewController>(std::static_pointer_cast<RewardViewController>(shared_from_this())),
             index](ui::GestureRecognizer&) {
                if (auto self = weak.lock())
                    self->choosePreset(index);
            }));
    }
    return box;
}

const std::shared_ptr<ui::Label>& RewardViewController::presetLabel(size_t index)
{
    auto& label = presetLabels_.at(index);
    if (!label) {
        label = std::make_shared<ui::Label>();
        label->setFont(ui::Font::systemFont(14));
        label->setTextColor(rewardTextColor());
        label->setText(localizedString(kRewardPresets[index].labelKey));
    }
    return label;
}

// The border has a width but no colour here; choosePreset and moneyView_200_Tap set the colour to
// show whether the box is active.
const std::shared_ptr<ui::View>& RewardViewController::moneyView_200()
{
    if (!moneyView_200_) {
        moneyView_200_ = std::make_shared<ui::View>();
        moneyView_200_->setBackgroundColor(ui::Color::whiteColor());
        moneyView_200_->setCornerRadius(4);
        moneyView_200_->setBorderWidth(0.5);
    }
    return moneyView_200_;
}

const std::shared_ptr<ui::TextField>& RewardViewController::moneyText_200()
{
    if (!moneyText_200_) {
        moneyText_200_ = std::make_shared<ui::TextField>();
        moneyText_200_->textAlignment = ui::TextAlignment::Left;
        moneyText_200_->keyboardType = ui::KeyboardType::NumberPad;
        moneyText_200_->textColor = themeColor();
        moneyText_200_->setFont(ui::Font::systemFont(14));
        // feedId doubles as the mode switch: equal to the chat marker, the placeholder speaks of
        // an envelope, otherwise of a reward.
        moneyText_200_->setPlaceholder(localizedString(feedId == kChatMarker ? "手动输入红包金额" : "手动输入打赏金额"));
        textfield::limitTextLength(*moneyText_200_, kRewardTypedDigits);
    }
    return moneyText_200_;
}

const std::shared_ptr<ui::Label>& RewardViewController::unitLab()
{
    if (!unitLab_) {
        unitLab_ = std::make_shared<ui::Label>();
        unitLab_->setText(localizedString("元"));
        unitLab_->setTextAlignment(ui::TextAlignment::Right);
        unitLab_->setFont(ui::Font::systemFont(14));
        unitLab_->setTextColor(rewardTextColor());
        // Visible only during editing: moneyView_200_Tap shows it and textFieldShouldEndEditing
        // hides it.
        unitLab_->setHidden(true);
    }
    return unitLab_;
}

const std::shared_ptr<ui::Button>& RewardViewController::confirmButton()
{
    if (!confirmButton_) {
        confirmButton_ = std::make_shared<ui::Button>();
        confirmButton_->setBackgroundColor(themeColor());
        confirmButton_->setTitle(localizedString("赏了"));
        confirmButton_->setTitleColor(ui::Color::whiteColor());
        // The font grows with the screen width: 15 points at 320, about 17.6 at 375.
        confirmButton_->titleLabel()->setFont(ui::Font::boldSystemFont(ui::Screen::main().bounds().width() / 320 * 15));
        confirmButton_->setClipsToBounds(true);
        confirmButton_->setCornerRadius(4);
        confirmButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &RewardViewController::confirmButtonAction));
    }
    return confirmButton_;
}

void RewardViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::clearColor());
    view()->setClipsToBounds(true);
    view()->setCornerRadius(5);
    titleLabel()->setText(localizedString(feedId == kChatMarker ? "Envelope Money" : "Reward Money"));
    view()->addSubview(myToolBar());
    view()->addSubview(titleLabel());
    for (size_t index = 0; index < kPresetCount; ++index) {
        view()->addSubview(presetBox(index));
        presetBox(index)->addSubview(presetLabel(index));
    }
    // The cast goes down to this class first because the delegate type is a separate base, not
    // related to the one shared_from_this() returns.
    moneyText_200()->delegate = std::static_pointer_cast<ui::TextFieldDelegate>(
        std::static_pointer_cast<RewardViewController>(shared_from_this()));
    view()->addSubview(moneyView_200());
    moneyView_200()->addSubview(moneyText_200());
    moneyView_200()->addSubview(unitLab());
    view()->addSubview(confirmButton());
    // Constraints refer to superviews and sibling views, so the parts must all have been added by
    // now.
    layoutCard();
    // The card opens with 1 yuan chosen, so money is valid and the button active before the user
    // touches anything.
    moneyView_1_Tap();
}

// --- Layout -------------------------------------------------------------------------------------

double RewardViewController::presetWidth()
{
    // The widths let three boxes and four gaps of 8 fill the card. At 320 points, 3 * 58 + 4 * 8 =
    // 206, the whole card; at 375, 65 scales to about 76.2 and the row takes about 260.5 of 261. A
    // change to the gap or the side inset must be matched here.
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch4_7:
        return ui::Screen::main().bounds().width() / 320 * 65;
    case ui::DeviceSizeClass::Inch5_5:
        return 89.3;
    default:
        return 58;
    }
}

// A fifth of the height, less 60 on the two small size classes or 20 elsewhere, plus 64: a height
// of 568 gives 117.6 and 667 gives 177.4.
double RewardViewController::cardTop()
{
    const double fifth = ui::Screen::main().bounds().height() / 5;
    return fifth - (rewardSmallScreen() ? 60 : 20) + 64;
}

// The card can only be placed once it has a superview, which it lacks at load. placedIn_ remembers
// the last one, so repeated passes change nothing and a new superview gets fresh constraints. The
// pointer is only compared, never followed, so it need not outlive that view.
void RewardViewController::viewWillLayoutSubviews()
{
    ui::View* superview = view()->superview();
    if (!superview || superview == placedIn_)
        return;
    placedIn_ = superview;
    const double top = cardTop();
    view()->remakeConstraints([top](ui::ConstraintMaker& make) {
        make.left().right().equalToSuperview().inset(kCardSideInset);
        make.top().equalToSuperview().offset(top);
        make.height().equalTo(kCardHeight);
    });
    superview->setNeedsLayout();
}

// The parts hang in a chain from the title down through both preset rows to the typed box, while
// the button is tied to the bottom edge. With a card height of 227 the button takes 181 to 217, so
// taller rows would run into it.
void RewardViewController::layoutCard()
{
    titleLabel()->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(6);
        make.left().equalToSuperview().offset(kRewardGap);
    });
    layoutPresets();
    moneyView_200()->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(presetBox(3), ui::LayoutAttribute::Bottom).offset(10);
        make.left().right().equalToSuperview().inset(kRewardGap);
        make.height().equalTo(kRewardRowHeight);
    });
    moneyText_200()->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(10);
        make.right().equalToSuperview().offset(-30);
        make.centerY().equalToSuperview();
        make.height().equalTo(30);
    });
    unitLab()->makeConstraints([](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-20);
        make.centerY().equalToSuperview();
        make.width().equalTo(20);
    });
    confirmButton()->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().equalToSuperview().inset(kRewardGap);
        make.bottom().equalToSuperview().offset(-10);
        make.height().equalTo(kRewardRowHeight);
    });
}

void RewardViewController::layoutPresets()
{
    const double width = presetWidth();
    // Each box hangs on earlier ones: index 4 is column 1 of the second row, below box 1 and to
    // the right of box 3. Column 0 has no left neighbour and starts at the card's edge.
    for (size_t index = 0; index < kPresetCount; ++index) {
        const size_t column = index % 3;
        const bool firstRow = index < 3;
        const ui::View* above = firstRow ? static_cast<ui::View*>(titleLabel().get()) : presetBox(index - 3).get();
        const ui::View* before = column == 0 ? nullptr : presetBox(index - 1).get();
        presetBox(index)->makeConstraints([=](ui::ConstraintMaker& make) {
            make.top().equalTo(above, ui::LayoutAttribute::Bottom).offset(firstRow ? 16 : 10);
            if (before)
                make.left().equalTo(before, ui::LayoutAttribute::Right).offset(kRewardGap);
            else
                make.left().equalToSuperview().offset(kRewardGap);
            make.width().equalTo(width);
            make.height().equalTo(kRewardRowHeight);
        });
        presetLabel(index)->makeConstraints([](ui::ConstraintMaker& make) { make.center().equalToSuperview(); });
    }
}

// --- Choosing -----------------------------------------------------------------------------------

void RewardViewController::clearPresets()
{
    for (size_t index = 0; index < kPresetCount; ++index) {
        presetBox(index)->setBackgroundColor(ui::Color::whiteColor());
        presetLabel(index)->setTextColor(rewardTextColor());
    }
}

// Blocks taps through user interaction and shows it by halving the opacity, so both must change
// together.
void RewardViewController::setConfirmEnabled(bool enabled)
{
    confirmButton()->setUserInteractionEnabled(enabled);
    confirmButton()->setAlpha(enabled ? 1 : 0.5);
}

// All presets are cleared first, so at most one is highlighted. Giving up the keyboard ends
// editing, which hides the unit label through textFieldShouldEndEditing. The typed text is wiped
// and the button enabled, since a preset needs no further input.
void RewardViewController::choosePreset(size_t index)
{
    clearPresets();
    presetBox(index)->setBackgroundColor(themeColor());
    presetLabel(index)->setTextColor(ui::Color::whiteColor());
    moneyText_200()->resignFirstResponder();
    moneyText_200()->setText("");
    moneyView_200()->setBorderColor(ui::Color::clearColor());
    moneyView_200()->setBackgroundColor(ui::Color::whiteColor());
    setConfirmEnabled(true);
    money = kRewardPresets[index].money;
}

// Confirm stays off because the box has just been emptied; the first accepted digit turns it on.
// The marker in money sends the next confirm through the amount checks.
void RewardViewController::moneyView_200_Tap()
{
    clearPresets();
    moneyText_200()->setText("");
    moneyView_200()->setBorderColor(themeColor());
    setConfirmEnabled(false);
    unitLab()->setHidden(false);
    money = kOtherMoney;
}

bool RewardViewController::textFieldShouldBeginEditing(ui::TextField&)
{
    // Runs at each start of editing, so coming back to the box discards the amount typed before
    // and any chosen preset.
    moneyView_200_Tap();
    return true;
}

bool RewardViewController::textFieldShouldEndEditing(ui::TextField&)
{
    unitLab()->setHidden(true);
    return true;
}

// Tests single bytes, so full-width digits, which are multi-byte in UTF-8, are refused. Empty text
// must pass because a deletion arrives as an empty replacement.
bool RewardViewController::validateNumber(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// field.text() is still the text before the change. A backspace on "12" finds length 2 and keeps
// confirm on, as one digit remains; on "1" it finds 1 and turns confirm off. Returning false drops
// the replacement.
bool RewardViewController::shouldChangeCharactersInRange(ui::TextField& field, ui::TextRange, const std::string& replacement)
{
    const bool digits = validateNumber(replacement);
    if (!replacement.empty() && digits)
        setConfirmEnabled(true);
    else
        setConfirmEnabled(ui::utf16::length(field.text()) > 1);
    return digits;
}

// --- Confirming ---------------------------------------------------------------------------------

void RewardViewController::refuseTypedAmount(const std::string& message, bool smallFontOnSmallScreens)
{
    if (smallFontOnSmallScreens && rewardSmallScreen())
        KvrNestUtility::showTextHudInView(view().get(), true, message, 12, 1);
    else
        KvrNestUtility::showTextHudInView(view().get(), true, message, 1);
    // The confirm step has already overwritten money with the typed text. Without this reset the
    // next confirm would take that text for a settled amount, skip the checks and hand the refused
    // value to the block.
    money = kOtherMoney;
}

void RewardViewController::confirmButtonAction()
{
    // Only the marker leads to the checks; a preset's value goes straight to the block.
    if (money == kOtherMoney) {
        money = zv::trim(moneyText_200()->text());
        // The number serves the checks alone, while money keeps the text. "0050" counts as 50 and
        // passes, "0000" counts as 0 and is refused.
        const int amount = ns::TextValue::intValue(money);
        if (amount == 0) {
            refuseTypedAmount("打赏金额需大于0元", false);
            return;
        }
        if (amount > kRewardLargestAmount) {
            refuseTypedAmount("打赏金额不得大于2500元", true);
            return;
        }
    }
    // Without a block a confirm has no effect beyond money.
    if (confirmButtonActionBlock)
        confirmButtonActionBlock(feedId, money);
}

} // namespace kvr
