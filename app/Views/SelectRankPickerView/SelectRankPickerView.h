#pragma once
// The order form's level sheet: one wheel of the chosen sub category's levels ("value" shown);
// "确定" hands the level of the wheel's row to `selectedRank` (an empty list only closes).
#include "Models/CategoryModels.h"
#include "Views/KvrPickerSheet/KvrPickerSheet.h"

#include <functional>
#include <memory>
#include <vector>

namespace kvr {

class SelectRankPickerView final : public KvrPickerSheet, public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    static constexpr double kPanelHeight = 205;
    static constexpr double kRowHeight = 50;

    /// The sheet over `frame` (the screen's bounds), with no levels.
    static std::shared_ptr<SelectRankPickerView> initWithFrame(ui::Rect frame);

    std::function<void(const std::shared_ptr<Level>&)> selectedRank;
    const std::vector<std::shared_ptr<Level>>& dataSource() const { return dataSource_; }
    void setDataSource(std::vector<std::shared_ptr<Level>> levels) { dataSource_ = std::move(levels); }
    const std::shared_ptr<ui::PickerView>& picker() const { return picker_; }

    void pickerViewReloadDatas();
    /// Turns the wheel to `index` without animation.
    void selectAtIndex(long index);
    void clickSureButton() override;

    long numberOfComponents(ui::PickerView&) override { return 1; }
    long numberOfRowsInComponent(ui::PickerView&, long component) override;
    double rowHeightForComponent(ui::PickerView&, long) override { return kRowHeight; }
    std::string titleForRow(ui::PickerView&, long row, long component) override;
    std::shared_ptr<ui::View> viewForRow(ui::PickerView& picker, long row, long component) override;

    explicit SelectRankPickerView(ui::Rect frame) : KvrPickerSheet(frame, kPanelHeight, 0) {}

protected:
    void layoutPanel(ui::Rect panel) override;

private:
    std::vector<std::shared_ptr<Level>> dataSource_;
    std::shared_ptr<ui::PickerView> picker_;
};

} // namespace kvr
