/*
 * Builds an amount field from a text field and a fixed unit label, and switches it between two
 * looks. The constructor lays both out and ends in the grey look. The two colour methods set the
 * same three properties, so they can be called in either order and repeatedly.
 */
#include "Views/ChargeInputCashTextView/ChargeInputCashTextView.h"

#include "KvrNestUtility.h"
#include "Navigation/KvrNavigationController.h"

#include "ui/Color.h"
#include "ui/ConstraintMaker.h"

namespace kvr {
namespace {

constexpr ui::Color kIdleBackground = ui::Color::hex(0xF4F3F2);

} // namespace

ChargeInputCashTextView::ChargeInputCashTextView(ui::Rect frame)
    : ui::View(frame), textfield(std::make_shared<ui::TextField>()), unitStaticLabel(std::make_shared<ui::Label>())
{
    setCornerRadius(20);
    setClipsToBounds(true);
    setBorderWidth(1);
    textfield->setPlaceholder("手动输入充值金额");
    textfield->textColor = themeColor();
    textfield->setFont(KvrNestUtility::getFontForDeviceSize());
    unitStaticLabel->setText("元");
    unitStaticLabel->setFont(KvrNestUtility::getFontForDeviceSize());
    addSubview(textfield);
    addSubview(unitStaticLabel);
    unitStaticLabel->makeConstraints([](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-22);
        make.centerY().equalToSuperview();
    });
    // The field fills what the unit label leaves. At width 300 with a label 15 wide, the label
    // spans 263 to 278 and the field 22 to 255.
    textfield->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(22);
        make.centerY().equalToSuperview();
        make.right().equalTo(unitStaticLabel, ui::LayoutAttribute::Left).offset(-8);
    });
    changeToGreyColor();
}

// The inner field has its own background, so it must change along with the view or it would stand
// out as a patch.
void ChargeInputCashTextView::changeToGreyColor()
{
    setBackgroundColor(kIdleBackground);
    textfield->setBackgroundColor(kIdleBackground);
    setBorderColor(ui::Color::white(0.898));
}

void ChargeInputCashTextView::changeToWhiteColor()
{
    setBackgroundColor(ui::Color::whiteColor());
    textfield->setBackgroundColor(ui::Color::whiteColor());
    setBorderColor(themeColor());
}

} // namespace kvr
