#include "Views/OrderViews/FeeForOrderDetailTableViewCell.h"

#include "Navigation/KvrNavigationController.h"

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
    const double right = contentView()->bounds().width() - kFeeCellInset;
    const auto price = priceLabel->sizeThatFits({0, 0});
    priceLabel->setFrame({{right - price.width, kFeeCellGap}, price});
    const auto caption = feeStaticLabel->sizeThatFits({0, 0});
    feeStaticLabel->setFrame({{kFeeCellInset, kFeeCellGap + (price.height - caption.height) / 2}, caption});
    const auto count = orderCountLabel->sizeThatFits({0, 0});
    const double countTop = priceLabel->frame().maxY() + kFeeCellGap;
    orderCountLabel->setFrame({{right - count.width, countTop}, count});
    const double lineTop = countTop + count.height + kFeeCellGap;
    separateLineView->setFrame({{kFeeCellInset, lineTop}, {std::max(0.0, contentView()->bounds().width() - kFeeCellInset), 0.5}});
    const auto total = totalPriceLabel->sizeThatFits({0, 0});
    totalPriceLabel->setFrame({{right - total.width, lineTop + 0.5 + kFeeCellGap}, total});
}

} // namespace kvr
