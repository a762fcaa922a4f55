/*
 * Drives two linked wheels from one list of categories. The left wheel's selected row is the only
 * record of the chosen category: `chosenSubCategories` reads it anew at each call, and the right
 * wheel's row count, its titles and the final choice all go through that method. A change on the
 * left must therefore reload the right.
 */
#include "Views/OnePickerView/OnePickerView.h"

#include "KvrNestCacheManager.h"

#include "ui/ImageView.h"
#include "ui/WebImage.h"

namespace kvr {

std::shared_ptr<OnePickerView> OnePickerView::initWithFrame(ui::Rect frame)
{
    auto sheet = std::make_shared<OnePickerView>(frame);
    for (const auto& category : KvrNestCacheManager::defaultManager().getCityCategoryCache().cityCategoryList) {
        // Null entries are dropped here, so later code can dereference the left wheel's categories
        // unchecked.
        if (category)
            sheet->dataSource_.push_back(category);
    }
    sheet->picker_ = sheet->makeWheel();
    return sheet;
}

void OnePickerView::layoutPanel(ui::Rect panel)
{
    // Centres the wheel 15 below the panel's middle: at a height of 205 that is 117.5.
    picker_->setFrame({{0, panel.height() / 2 + 15 - kWheelHeight / 2}, {panel.width(), kWheelHeight}});
}

const std::vector<std::shared_ptr<SubCityCategory>>& OnePickerView::chosenSubCategories() const
{
    // Static because the method returns a reference, which must stay valid after the call.
    static const std::vector<std::shared_ptr<SubCityCategory>> kNone;
    // `picker_` is null until `makeWheel` has returned; -1 then leads to the empty list, as does a
    // row outside the categories.
    const long row = picker_ ? picker_->selectedRowInComponent(0) : -1;
    if (row < 0 || row >= static_cast<long>(dataSource_.size()))
        return kNone;
    return dataSource_[static_cast<std::size_t>(row)]->sub_cat_list;
}

long OnePickerView::numberOfRowsInComponent(ui::PickerView&, long component)
{
    return static_cast<long>(component == 0 ? dataSource_.size() : chosenSubCategories().size());
}

std::string OnePickerView::titleForRow(ui::PickerView&, long row, long component)
{
    if (component == 0)
        return dataSource_.at(static_cast<std::size_t>(row))->cat_name.value_or("");
    // Unlike the categories, sub categories are not filtered, so a null entry keeps its row and
    // shows an empty title.
    const auto& sub = chosenSubCategories().at(static_cast<std::size_t>(row));
    return sub ? sub->cat_name.value_or("") : "";
}

std::shared_ptr<ui::View> OnePickerView::viewForRow(ui::PickerView& picker, long row, long component)
{
    const ui::Size size{120, kRowHeight};
    const auto font = ui::Font::systemFont(16);
    const auto title = titleForRow(picker, row, component);
    if (component == 1) {
        auto label = rowLabel(title, font, {size.width - 30, size.height});
        auto cell = std::make_shared<ui::View>(ui::Rect{{0, 0}, size});
        label->setFrame({{15, 0}, {size.width - 30, size.height}});
        cell->addSubview(label);
        return cell;
    }
    const auto& category = *dataSource_.at(static_cast<std::size_t>(row));
    auto cell = std::make_shared<ui::View>(ui::Rect{{0, 0}, size});
    auto icon = std::make_shared<ui::ImageView>(ui::Rect{{15, (size.height - 24) / 2}, {24, 24}});
    icon->setContentMode(ui::ContentMode::ScaleAspectFit);
    ui::WebImage::shared().setImage(*icon, category.cat_logo.value_or(""), ui::Image::named(kIconPlaceholder), nullptr, {.fadeIn = true});
    auto label = rowLabel(title, font, {100, size.height});
    label->setFrame({{15 + 24 + 10, 0}, {100, size.height}});
    cell->addSubview(icon);
    cell->addSubview(label);
    return cell;
}

void OnePickerView::didSelectRow(ui::PickerView& picker, long, long component)
{
    if (component != 0)
        return;
    // Reload first, so the right wheel has the new category's rows, then go back to its top: row 6
    // of the old list may not exist in a new one of three.
    picker.reloadAllComponents();
    picker.selectRow(0, 1, false);
}

void OnePickerView::clickSureButton()
{
    const auto& subs = chosenSubCategories();
    const long row = picker_->selectedRowInComponent(1);
    // A null entry or an unset callback passes nothing on, and the sheet closes all the same.
    if (row >= 0 && row < static_cast<long>(subs.size()) && subs[static_cast<std::size_t>(row)] && selectedSubCityCategory)
        selectedSubCityCategory(subs[static_cast<std::size_t>(row)]);
    dismissPickerView();
}

} // namespace kvr
