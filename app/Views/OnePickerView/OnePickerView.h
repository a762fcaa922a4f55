#pragma once
// The order form's category sheet: the city's categories (icon and name) on the left wheel, the
// sub categories of the one chosen there on the right. The list is the category cache's, copied
// when the sheet is made. "确定" hands the chosen sub category to `selectedSubCityCategory`; with
// none (an empty list or an empty "sub_cat_list") it only closes.
#include "Models/CategoryModels.h"
#include "Views/KvrPickerSheet/KvrPickerSheet.h"

#include <functional>
#include <memory>
#include <vector>

namespace kvr {

class OnePickerView final : public KvrPickerSheet, public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    static constexpr double kPanelHeight = 205;
    static constexpr double kRowHeight = 50;
    static constexpr const char* kIconPlaceholder = "touxiang_moren.png";

    /// The sheet over `frame` (the screen's bounds) with the cached category list.
    static std::shared_ptr<OnePickerView> initWithFrame(ui::Rect frame);

    std::function<void(const std::shared_ptr<SubCityCategory>&)> selectedSubCityCategory;
    const std::vector<std::shared_ptr<CityCategory>>& dataSource() const { return dataSource_; }
    const std::shared_ptr<ui::PickerView>& picker() const { return picker_; }

    void clickSureButton() override;

    long numberOfComponents(ui::PickerView&) override { return 2; }
    long numberOfRowsInComponent(ui::PickerView&, long component) override;
    double rowHeightForComponent(ui::PickerView&, long) override { return kRowHeight; }
    std::string titleForRow(ui::PickerView&, long row, long component) override;
    std::shared_ptr<ui::View> viewForRow(ui::PickerView& picker, long row, long component) override;
    void didSelectRow(ui::PickerView&, long row, long component) override;

    explicit OnePickerView(ui::Rect frame) : KvrPickerSheet(frame, kPanelHeight, 0) {}

protected:
    void layoutPanel(ui::Rect panel) override;

private:
    /// The sub categories of the category on the left wheel's row.
    const std::vector<std::shared_ptr<SubCityCategory>>& chosenSubCategories() const;

    std::vector<std::shared_ptr<CityCategory>> dataSource_;
    std::shared_ptr<ui::PickerView> picker_;
};

} // namespace kvr
