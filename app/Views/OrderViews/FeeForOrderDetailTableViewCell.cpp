#include "Views/OrderViews/FeeForOrderDetailTableViewCell.h"

#include "Navigation/KvrNavigationController.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kFeeCellInset = 15;
constexpr double kFeeCellGap = 10;

ui::LabelPtr feeCellLabel(ui::Color colour)
{
    auto label = std::make_shared<ui::Label>();
    label->setFont(ui::Font::systemFont(15));
    label->setTextColor(colour);
    return label;
}

} // namespace

FeeForOrderDetailTableViewCell::FeeForOrderDetailTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      feeStaticLabel(feeCellLabel(ui::Color::white(0.608))),
      priceLabel(feeCellLabel(ui::Color::blackColor())),
      orderCountLabel(feeCellLabel(ui::Color::white(0.608))),
      separateLineView(std::make_shared<ui::View>()),
      totalPriceLabel(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setClipsToBounds(true);
    separateLineView->setBackgroundColor(ui::Color::white(0.898));
    for (const auto& label : {priceLabel, orderCountLabel, totalPriceLabel})
        label->setTextAlignment(ui::TextAlignment::Right);
    for (const std::shared_ptr<ui::View>& view : std::initializer_list<std::shared_ptr<ui::View>>{
             feeStaticLabel, priceLabel, orderCountLabel, separateLineView, totalPriceLabel})
        contentView()->addSubview(view);
}

ui::AttributedString FeeForOrderDetailTableViewCell::totalText(const std::string& amount)
{
    ui::AttributedString text;
    text.append(ui::TextRun("合计:", ui::Font::systemFont(14), ui::Color::white(0.608)));
    text.append(ui::TextRun(" "));
    text.append(ui::TextRun(amount, ui::Font::systemFont(16), themeColor()));
    return text;
}

void FeeForOrderDetailTableViewCell::configWithCompeteOrder(const CompeteOrder& order)
{
    feeStaticLabel->setText("费用");
    priceLabel->setText(order.price.value_or(""));
    orderCountLabel->setText("x" + order.hours.value_or(""));
    totalPriceLabel->setAttributedText(totalText(order.total_fee.value_or("") + "元"));
    setNeedsLayout();
}

void FeeForOrderDetailTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    // The amounts run right-aligned from the caption to the right inset, so that a drawn text a hair
    // wider than measured is not cut.
    const double width = contentView()->bounds().width();
    const double right = width - kFeeCellInset;
    const auto caption = feeStaticLabel->sizeThatFits({0, 0});
    const double valuesLeft = kFeeCellInset + caption.width + kFeeCellGap;
    const double valuesWidth = std::max(0.0, right - valuesLeft);
    const double priceHeight = priceLabel->sizeThatFits({0, 0}).height;
    priceLabel->setFrame({{valuesLeft, kFeeCellGap}, {valuesWidth, priceHeight}});
    feeStaticLabel->setFrame({{kFeeCellInset, kFeeCellGap + (priceHeight - caption.height) / 2}, caption});
    const double countTop = kFeeCellGap + priceHeight + kFeeCellGap;
    const double countHeight = orderCountLabel->sizeThatFits({0, 0}).height;
    orderCountLabel->setFrame({{valuesLeft, countTop}, {valuesWidth, countHeight}});
    const double lineTop = countTop + countHeight + kFeeCellGap;
    separateLineView->setFrame({{kFeeCellInset, lineTop}, {std::max(0.0, width - kFeeCellInset), 0.5}});
    totalPriceLabel->setFrame({{kFeeCellInset, lineTop + 0.5 + kFeeCellGap}, {std::max(0.0, right - kFeeCellInset), totalPriceLabel->sizeThatFits({0, 0}).height}});
}

} // namespace kvr
