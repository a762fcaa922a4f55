/*
 * Shows the levels on a single picker wheel and hands back the one chosen on confirming.
 * setDataSource only stores the list, so pickerViewReloadDatas has to follow for the wheel to read
 * it again.
 */
#include "Views/SelectRankPickerView/SelectRankPickerView.h"

namespace kvr {

std::shared_ptr<SelectRankPickerView> SelectRankPickerView::initWithFrame(ui::Rect frame)
{
    auto sheet = std::make_shared<SelectRankPickerView>(frame);
    // The constructor leaves picker_ null and the methods below use it directly, so sheets are
    // made through this function.
    sheet->picker_ = sheet->makeWheel();
    return sheet;
}

void SelectRankPickerView::layoutPanel(ui::Rect panel)
{
    // The wheel's middle lies 15 below the panel's: at 117.5 in a panel 205 high.
    picker_->setFrame({{0, panel.height() / 2 + 15 - kWheelHeight / 2}, {panel.width(), kWheelHeight}});
}

void SelectRankPickerView::pickerViewReloadDatas() { picker_->reloadAllComponents(); }

void SelectRankPickerView::selectAtIndex(long index) { picker_->selectRow(index, 0, false); }

long SelectRankPickerView::numberOfRowsInComponent(ui::PickerView&, long) { return static_cast<long>(dataSource_.size()); }

std::string SelectRankPickerView::titleForRow(ui::PickerView&, long row, long)
{
    // A null level or one without a value shows as an empty row.
    const auto& level = dataSource_.at(static_cast<std::size_t>(row));
    return level ? level->value.value_or("") : "";
}

std::shared_ptr<ui::View> SelectRankPickerView::viewForRow(ui::PickerView& picker, long row, long component)
{
    return rowLabel(titleForRow(picker, row, component), ui::Font::systemFont(16), {120, kRowHeight});
}

void SelectRankPickerView::clickSureButton()
{
    const long row = picker_->selectedRowInComponent(0);
    if (row >= 0 && row < static_cast<long>(dataSource_.size()) && selectedRank)
        selectedRank(dataSource_[static_cast<std::size_t>(row)]);
    dismissPickerView();
}

} // namespace kvr
