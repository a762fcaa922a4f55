/*
 * Turns one field's model into label texts, an arrow and a selection style on top of the shared
 * field row. The plain layout comes first and is then adjusted for an address or a count.
 */
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventTableViewCell.h"

namespace kvr {
namespace {

constexpr double kOrderEventAddressRightInset = 8;

} // namespace

OrderKvrEventTableViewCell::OrderKvrEventTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : KvrEventFieldRowCell(style, std::move(reuseIdentifier), kOrderEventAddressRightInset)
{
}

void OrderKvrEventTableViewCell::configWithOrderKvrEventCellViewModel(const OrderKvrEventCellViewModel& model)
{
    using Model = OrderKvrEventCellViewModel;
    labels_.layOut();
    labels_.nameLabel->setText(model.nameText);
    labels_.setValueColor(model.detailTextColor);
    labels_.detailLabel->setText(model.detailText.value_or(""));
    selectionStyle = ui::TableViewCellSelectionStyle::None;

    // An address opens its map even when its cell type is display-only, so both types are checked.
    const bool opensSomething = model.orderKvrEventCellType != Model::kDisplayOnly || model.valueType == Model::kAddress;
    setAccessoryView(opensSomething ? kvrEventRowArrow() : nullptr);
    if (opensSomething)
        selectionStyle = ui::TableViewCellSelectionStyle::Default;

    labels_.addressDetailLabel->setHidden(model.valueType != Model::kAddress);
    if (model.valueType == Model::kAddress) {
        const auto address = model.addressDetailText.value_or("");
        labels_.addressDetailLabel->setText(address);
        if (!address.empty())
            labels_.stackValueAtTop();
    }
    // Replaces the plain text set above: "3" with the unit "h" shows as "3 h", and an empty unit
    // leaves no trailing space.
    if (model.valueType == Model::kCount) {
        const auto count = model.detailText.value_or("");
        labels_.detailLabel->setText(model.unit.empty() ? count : count + " " + model.unit);
    }
    setNeedsLayout();
}

} // namespace kvr
