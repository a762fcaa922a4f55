/*
 * Lays out a caption, price, quantity, thin line and total once in the constructor, then lets
 * three fillings write the texts for different order models. The fillings share `fill` for the
 * upper three labels and differ in how they treat the total. The layout hangs from the price
 * label, directly or through its neighbours, so moving that label moves the whole block.
 */
#include "Views/OrderViews/FeeForOrderDetailTableViewCell.h"

#include "Views/OrderViews/OrderViewText.h"

#include "ui/ConstraintMaker.h"

namespace kvr {
namespace {

const ui::Color kFeeCellCaptionGrey = ui::Color::white(0.608);
const ui::Color kFeeCellTheme = ui::Color::rgb(0, 185, 239);
constexpr char kFeeCellTotalCaption[] = "合计:";

} // namespace

FeeForOrderDetailTableViewCell::FeeForOrderDetailTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      feeStaticLabel(std::make_shared<ui::Label>()),
      priceLabel(std::make_shared<ui::Label>()),
      orderCountLabel(std::make_shared<ui::Label>()),
      separateLineView(std::make_shared<ui::View>()),
      totalPriceLabel(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setClipsToBounds(true);
    contentView()->setClipsToBounds(true);
    feeStaticLabel->setFont(ui::Font::systemFont(15));
    feeStaticLabel->setTextColor(kFeeCellCaptionGrey);
    priceLabel->setFont(ui::Font::systemFont(15));
    orderCountLabel->setFont(ui::Font::systemFont(15));
    orderCountLabel->setTextColor(kFeeCellCaptionGrey);
    separateLineView->setBackgroundColor(ui::Color::white(0.898));
    // The parts join the content view before any constraint is made, since the constraints below
    // refer to the superview and to sibling views. The list type is spelled out because labels and
    // plain views have different pointer types.
    for (const std::shared_ptr<ui::View>& part : std::initializer_list<std::shared_ptr<ui::View>>{
             feeStaticLabel, priceLabel, orderCountLabel, separateLineView, totalPriceLabel})
        contentView()->addSubview(part);

    // The anchor of the block: 10 points from the top and 15 from the right edge.
    priceLabel->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(10);
        make.right().equalToSuperview().offset(-15);
    });
    feeStaticLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(15);
        make.centerY().equalTo(priceLabel);
    });
    orderCountLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.right().equalTo(priceLabel);
        make.top().equalTo(priceLabel, ui::LayoutAttribute::Bottom).offset(10);
    });
    // The line starts under the caption but runs to the cell's right edge, without the 15 point
    // margin.
    separateLineView->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(orderCountLabel, ui::LayoutAttribute::Bottom).offset(10);
        make.left().equalTo(feeStaticLabel);
        make.right().equalToSuperview();
        make.height().equalTo(0.5);
    });
    // Nothing ties the total to the bottom, so the content does not set the row's height.
    // `GodPlayOrderViewModel::measure` adds up the same 0.5 line and 10 point gap, so change the
    // spacing in both places.
    totalPriceLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(separateLineView, ui::LayoutAttribute::Bottom).offset(10);
        make.right().equalTo(priceLabel);
    });
}

ui::AttributedString FeeForOrderDetailTableViewCell::totalText(const std::string& amount)
{
    ui::AttributedString text;
    text.append({kFeeCellTotalCaption, ui::Font::systemFont(14), kFeeCellCaptionGrey});
    text.append({" "});
    text.append({amount, ui::Font::systemFont(16), kFeeCellTheme});
    return text;
}

// Hours of "2" read "x2"; empty hours leave a bare "x".
void FeeForOrderDetailTableViewCell::fill(const std::string& caption, const std::string& priceText, const std::string& hours)
{
    feeStaticLabel->setText(caption);
    priceLabel->setText(priceText);
    orderCountLabel->setText("x" + hours);
}

// A missing price leaves "元" alone in the price label.
void FeeForOrderDetailTableViewCell::configWithPlayOrderViewModel(const PlayOrderViewModel& model)
{
    fill(model.feeStaticText, model.price.value_or("") + "元", model.hours.value_or(""));
    separateLineView->setHidden(true);
    totalPriceLabel->setHidden(true);
}

// "元" is added here, so `totalPriceText` has to arrive as a bare amount.
void FeeForOrderDetailTableViewCell::configWithGodPlayOrderViewModel(const GodPlayOrderViewModel& model)
{
    fill(model.feeStaticText, model.price.value_or("") + "元", model.hours.value_or(""));
    totalPriceLabel->setAttributedText(totalText(model.totalPriceText + "元"));
}

// The price gets no "元" here, unlike in the two other fillings, while the total still does: a
// `total_fee` of "60" reads "合计: 60元".
void FeeForOrderDetailTableViewCell::configWithCompeteOrder(const CompeteOrder& order)
{
    fill(orderview::kFeeText, order.price.value_or(""), order.hours.value_or(""));
    totalPriceLabel->setAttributedText(totalText(order.total_fee.value_or("") + "元"));
}

} // namespace kvr
