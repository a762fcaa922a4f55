/*
 * Shows the session's bank account on a painted card. The constructor creates and adds the
 * subviews through their getters, configDate() sets the card's colour and texts, layoutSubviews()
 * stacks the lines, and draw() paints the shape behind them. Until configDate() has run, the
 * labels have no text and no card is painted.
 */
#include "Views/BankInfoView/BankInfoView.h"

#include "MySelfSingleton.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"

#include "ui/Painter.h"
#include "ui/Utf16.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kBankInfoTextLeft = 43;
constexpr size_t kBankInfoShownDigits = 4;

} // namespace

// Calling the getters here creates the parts; the getters don't add them to the view, so a new
// part must be listed here as well.
BankInfoView::BankInfoView(ui::Rect frame) : ui::View(frame)
{
    for (const ui::ViewPtr& part : {ui::ViewPtr(bankNameLabel()), ui::ViewPtr(branchBankNameLabel()), ui::ViewPtr(cardNumberLabel()),
                                    ui::ViewPtr(pigImageView())})
        addSubview(part);
}

const std::shared_ptr<ui::Label>& BankInfoView::bankNameLabel()
{
    if (!bankNameLabel_)
        bankNameLabel_ = ui::Label::make(ui::Font::systemFont(16), ui::Color::whiteColor());
    return bankNameLabel_;
}

const std::shared_ptr<ui::Label>& BankInfoView::branchBankNameLabel()
{
    if (!branchBankNameLabel_)
        branchBankNameLabel_ = ui::Label::make(ui::Font::systemFont(13), ui::Color::whiteColor());
    return branchBankNameLabel_;
}

const std::shared_ptr<ui::Label>& BankInfoView::cardNumberLabel()
{
    if (!cardNumberLabel_)
        cardNumberLabel_ = ui::Label::make(ui::Font::systemFont(19), ui::Color::whiteColor());
    return cardNumberLabel_;
}

const std::shared_ptr<ui::ImageView>& BankInfoView::pigImageView()
{
    if (!pigImageView_)
        pigImageView_ = std::make_shared<ui::ImageView>(ui::Image::named("bankInfo_BG"));
    return pigImageView_;
}

// Characters are counted in UTF-16 units, but substr() needs a byte offset, so the size of the
// prefix before the tail supplies it. For "6222021234567890" the length is 16, the prefix takes 12
// and "7890" remains. A number of exactly four characters comes back whole.
std::optional<std::string> BankInfoView::cardTail(const std::string& cardNumber)
{
    const size_t length = ui::utf16::length(cardNumber);
    // Must precede the subtraction below, which is unsigned and would wrap for a shorter number.
    if (length < kBankInfoShownDigits)
        return std::nullopt;
    return cardNumber.substr(ui::utf16::prefix(cardNumber, length - kBankInfoShownDigits).size());
}

// The mask has a fixed length, whatever the number's own: "6222021234567890" gives "*** **** ****
// 7890", and "123" gives "*** **** **** ****", showing none of its digits.
std::string BankInfoView::maskedCardNumber(const std::string& cardNumber)
{
    return "*** **** **** " + cardTail(cardNumber).value_or("****");
}

void BankInfoView::configDate()
{
    cardColor_ = hexcolor::colorWithHexString("4A90E2");
    auto& session = MySelfSingleton::sharedInstance();
    bankNameLabel()->setText(session.bank_name());
    // The brackets are added regardless, so an empty branch name shows as "()".
    branchBankNameLabel()->setText("(" + session.branch_bank() + ")");
    cardNumberLabel()->setText(maskedCardNumber(session.bank_card_no()));
    setNeedsLayout();
}

void BankInfoView::layoutSubviews()
{
    // Each line may run to the card's right edge.
    const double width = std::max(0.0, bounds().width() - kBankInfoTextLeft);
    // Heights come from the labels themselves, and the width is held at zero or more for a view
    // narrower than the left margin, such as one not yet sized.
    const auto place = [width](ui::Label& label, double top) {
        label.setFrame({kBankInfoTextLeft, top, width, label.sizeThatFits({0, 0}).height});
    };
    place(*bankNameLabel(), 21);
    // Each line hangs 10 below the frame of the one before, so the three calls must keep this
    // order.
    place(*branchBankNameLabel(), bankNameLabel()->frame().maxY() + 10);
    place(*cardNumberLabel(), branchBankNameLabel()->frame().maxY() + 10);
    // Pins the 104 by 90 picture to the bottom right corner, independent of the text lines.
    pigImageView()->setFrame({bounds().width() - 104, bounds().height() - 90, 104, 90});
    ui::View::layoutSubviews();
}

void BankInfoView::draw(cairo_t* cairo, ui::Rect rect) const
{
    // The card's shape: a rounded rectangle of its bounds, rounded at the top only.
    if (cardColor_) {
        ui::paint::setColor(cairo, *cardColor_);
        ui::paint::roundedRectangle(cairo, bounds(), kTopCornerRadius, ui::paint::Corner::TopLeft | ui::paint::Corner::TopRight);
        cairo_fill(cairo);
    }
    // Runs after the fill, so whatever the base class paints here lies over the card's colour and
    // isn't covered by it.
    ui::View::draw(cairo, rect);
}

} // namespace kvr
