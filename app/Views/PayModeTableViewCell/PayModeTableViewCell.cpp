/*
 * Lays out a pay method's row and switches it between its states. Content and layout come from
 * config or configWithPayTypeViewModel, while the tick, the detail and the colours come from
 * setPlainState or setBalanceState. The two halves are independent: configuring a row leaves its
 * state as it was, so a reused row needs a state call as well. The label's initial text colour is
 * kept at construction so that a greyed name can be restored.
 */
#include "Views/PayModeTableViewCell/PayModeTableViewCell.h"

#include "KvrNestUtility.h"

#include "ui/ConstraintMaker.h"

namespace kvr {
namespace {

const ui::Color kUnusableGrey = ui::Color::white(0.608);

} // namespace

PayModeTableViewCell::PayModeTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      payImg(std::make_shared<ui::ImageView>()),
      payName(std::make_shared<ui::Label>()),
      indicatorImg(std::make_shared<ui::ImageView>(ui::Image::named(kEmptyTickImage))),
      balanceDetailLabel(std::make_shared<ui::Label>()),
      seperatorView(std::make_shared<ui::View>())
{
    payName->setFont(KvrNestUtility::getFontForDeviceSize());
    // Has to be read before any state call, because setBalanceState may turn the name grey and
    // both states return to this colour.
    defaultNameColour_ = payName->textColor();
    balanceDetailLabel->setHidden(true);
    balanceDetailLabel->setFont(ui::Font::systemFont(11));
    balanceDetailLabel->setTextColor(ui::Color::rgb(0, 185, 239));
    balanceDetailLabel->setNumberOfLines(0);
    balanceDetailLabel->setTextAlignment(ui::TextAlignment::Left);
    seperatorView->setBackgroundColor(ui::Color::white(0.898));
    for (const std::shared_ptr<ui::View>& part :
         std::initializer_list<std::shared_ptr<ui::View>>{payImg, payName, indicatorImg, balanceDetailLabel})
        contentView()->addSubview(part);
    // The separator is added to the cell itself, not to its content view, so its left, right and
    // bottom constraints refer to the cell's edges.
    addSubview(seperatorView);
}

void PayModeTableViewCell::config() { layOut(22); }

void PayModeTableViewCell::configWithPayTypeViewModel(const PayTypeViewModel& model)
{
    payImg->setImage(ui::Image::named(model.payTypeIcon));
    payName->setText(model.payTypeName);
    layOut(20);
}

// Positions chain from both sides: the icon places the name, the fixed tick limits the detail.
// With a 20-point icon the name starts at 14 + 20 + 9 = 43, with a 22-point one at 45. In a row
// 375 wide the tick starts at 340 and the detail ends at 330, so after a name 60 wide the detail
// runs from 113 and has 217 points to wrap in.
void PayModeTableViewCell::layOut(double iconSide)
{
    // The name keeps its natural width; the detail takes what lies between the name and the tick
    // and wraps in it.
    payImg->remakeConstraints([iconSide](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(14);
        make.centerY().equalToSuperview();
        make.size().equalTo(ui::Size{iconSide, iconSide});
    });
    payName->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(payImg, ui::LayoutAttribute::Right).offset(9);
        make.centerY().equalToSuperview();
    });
    // These constraints hold while the tick is hidden too, so the detail keeps the same width for
    // an unusable balance.
    indicatorImg->remakeConstraints([](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-20);
        make.centerY().equalToSuperview();
        make.size().equalTo(ui::Size{15, 15});
    });
    balanceDetailLabel->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(payName, ui::LayoutAttribute::Right).offset(10);
        make.right().equalTo(indicatorImg, ui::LayoutAttribute::Left).offset(-10);
        make.top().equalToSuperview().offset(5);
        make.bottom().equalToSuperview().offset(-5);
    });
    seperatorView->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        make.height().equalTo(0.5);
    });
}

// Swaps the image alone; whether the tick is visible is up to the calling state.
void PayModeTableViewCell::setTicked(bool ticked)
{
    indicatorImg->setImage(ui::Image::named(ticked ? kTickImage : kEmptyTickImage));
}

void PayModeTableViewCell::setPlainState(bool ticked)
{
    // Hiding is enough: the old detail text stays in the label, and setBalanceState overwrites it
    // when it shows the label again.
    balanceDetailLabel->setHidden(true);
    indicatorImg->setHidden(false);
    setTicked(ticked);
    payName->setTextColor(defaultNameColour_);
    selectionStyle = ui::TableViewCellSelectionStyle::Default;
}

void PayModeTableViewCell::setBalanceState(const std::string& detail, bool usable, bool ticked)
{
    balanceDetailLabel->setHidden(false);
    balanceDetailLabel->setText(detail);
    // An unusable balance hides the tick whatever ticked says; the image is still set, but isn't
    // seen until a later state shows it.
    indicatorImg->setHidden(!usable);
    setTicked(ticked);
    payName->setTextColor(usable ? defaultNameColour_ : kUnusableGrey);
    selectionStyle = usable ? ui::TableViewCellSelectionStyle::Default : ui::TableViewCellSelectionStyle::None;
}

} // namespace kvr
