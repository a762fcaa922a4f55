#pragma once
// The direct order's category sheet: one wheel of the god's categories, each row the category's
// icon ("cat_logo") and its "game_name" (its "cat_name" when that is empty). "确定" hands the
// category at `selectIndex` to `selectedGodCategory` and closes; with no categories it only closes.
//
// `selectIndex` follows the wheel and stays between openings; `selectPickerViewAtIndex` presets it
// and the wheel moves there at the next `reloadPickerData`.
#include "Models/GodModels.h"
#include "Views/KvrPickerSheet/KvrPickerSheet.h"

#include <functional>
#include <memory>
#include <vector>

namespace kvr {

class InviteTATypePickerView final : public KvrPickerSheet, public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    static constexpr double kPanelHeight = 205;
    static constexpr double kButtonsTop = 5;
    static constexpr double kRowHeight = 50;
    static constexpr const char* kIconPlaceholder = "touxiang_moren.png";

    /// The sheet over `frame` (the screen's bounds), with no categories.
    static std::shared_ptr<InviteTATypePickerView> initWithFrame(ui::Rect frame);

    std::function<void(const std::shared_ptr<GodCategory>&)> selectedGodCategory;
    void setSelectedGodCategory(std::function<void(const std::shared_ptr<GodCategory>&)> block)
    {
        selectedGodCategory = std::move(block);
    }
    const std::vector<std::shared_ptr<GodCategory>>& datas() const { return datas_; }
    void setDatas(std::vector<std::shared_ptr<GodCategory>> categories) { datas_ = std::move(categories); }
    long selectIndex() const { return selectIndex_; }
    const std::shared_ptr<ui::PickerView>& picker() const { return picker_; }

    void selectPickerViewAtIndex(long index) { selectIndex_ = index; }
    /// Reloads the wheel and turns it to `selectIndex`.
    void reloadPickerData();
    void clickSureButton() override;

    long numberOfComponents(ui::PickerView&) override { return 1; }
    long numberOfRowsInComponent(ui::PickerView&, long) override { return static_cast<long>(datas_.size()); }
    double rowHeightForComponent(ui::PickerView&, long) override { return kRowHeight; }
    std::string titleForRow(ui::PickerView&, long row, long component) override;
    std::shared_ptr<ui::View> viewForRow(ui::PickerView& picker, long row, long component) override;
    void didSelectRow(ui::PickerView& picker, long row, long component) override;

    explicit InviteTATypePickerView(ui::Rect frame) : KvrPickerSheet(frame, kPanelHeight, kButtonsTop) {}

protected:
    void layoutPanel(ui::Rect panel) override;

private:
    std::vector<std::shared_ptr<GodCategory>> datas_;
    std::shared_ptr<ui::PickerView> picker_;
    long selectIndex_ = 0;
};

} // namespace kvr
