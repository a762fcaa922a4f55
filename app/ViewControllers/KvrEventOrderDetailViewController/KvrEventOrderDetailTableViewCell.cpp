/*
 * Fills the three labels of a field row from the view model, starting from the plain layout and
 * adding the arrow and address only for a place row.
 */
#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailTableViewCell.h"

namespace kvr {
namespace {

constexpr double kEventOrderAddressRightInset = 14;

} // namespace

KvrEventOrderDetailTableViewCell::KvrEventOrderDetailTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : KvrEventFieldRowCell(style, std::move(reuseIdentifier), kEventOrderAddressRightInset)
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
}

void KvrEventOrderDetailTableViewCell::configWithKvrEventOrderDetailViewModel(const KvrEventOrderDetailViewModel& model,
                                                                             ui::IndexPath indexPath)
{
    // Must come before stackValueAtTop below, whose stacked layout it would otherwise undo.
    setupUIConstrain();
    setAccessoryView(nullptr);
    const auto row = model.rowAt(indexPath.section, indexPath.row);
    labels_.nameLabel->setText(row ? row->nameText : "");
    labels_.detailLabel->setText(row ? row->detailText + row->unit : "");
    labels_.setValueColor(row ? row->detailTextColor : std::nullopt);
    const bool isPlace = row && row->isPlaceRow();
    labels_.addressDetailLabel->setHidden(!isPlace);
    if (isPlace) {
        setAccessoryView(kvrEventRowArrow());
        // Replaces the value and unit set above with the place's name.
        labels_.detailLabel->setText(model.poiText());
        labels_.addressDetailLabel->setText(model.addressDetailText());
        // Without an address there is nothing to put under the name, so it keeps its plain
        // position.
        if (!model.addressDetailText().empty())
            labels_.stackValueAtTop();
    }
    setNeedsLayout();
}

} // namespace kvr
