/*
 * Runs a one-wheel picker over a list of categories. The wheel asks this object for its row count
 * and row views and reports a chosen row to didSelectRow, and the confirm button turns the
 * remembered index back into a category. List and index are set independently of each other, so
 * both are checked together before use. setDatas only stores the list; reloadPickerData brings it
 * to the wheel.
 */
#include "Views/InviteTATypePickerView/InviteTATypePickerView.h"

#include "ui/ImageView.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

namespace kvr {

std::shared_ptr<InviteTATypePickerView> InviteTATypePickerView::initWithFrame(ui::Rect frame)
{
    auto sheet = std::make_shared<InviteTATypePickerView>(frame);
    // The wheel is made after construction, so picker_ is null until here and layoutPanel must not
    // run earlier.
    sheet->picker_ = sheet->makeWheel();
    return sheet;
}

void InviteTATypePickerView::layoutPanel(ui::Rect panel)
{
    // The wheel's centre lies 15 below the panel's middle, at 117.5 on a panel 205 high.
    picker_->setFrame({{0, panel.height() / 2 + 15 - kWheelHeight / 2}, {panel.width(), kWheelHeight}});
}

void InviteTATypePickerView::reloadPickerData()
{
    picker_->reloadAllComponents();
    // An index left from a longer list is skipped here, and clickSureButton then falls back to the
    // first category.
    if (selectIndex_ >= 0 && selectIndex_ < static_cast<long>(datas_.size()))
        picker_->selectRow(selectIndex_, 0, true);
}

std::string InviteTATypePickerView::titleForRow(ui::PickerView&, long row, long)
{
    const auto& category = datas_.at(static_cast<std::size_t>(row));
    if (!category)
        return "";
    const auto gameName = category->game_name.value_or("");
    return gameName.empty() ? category->cat_name.value_or("") : gameName;
}

std::shared_ptr<ui::View> InviteTATypePickerView::viewForRow(ui::PickerView& picker, long row, long component)
{
    const double width = ui::Screen::main().bounds().width();
    auto cell = std::make_shared<ui::View>(ui::Rect{{0, 0}, {width, kRowHeight}});
    // On a screen 375 wide the icon spans 137.5 to 177.5 and the label starts at 182.5, so the
    // pair keeps a gap of 5 on any width.
    auto icon = std::make_shared<ui::ImageView>(ui::Rect{{width / 2 - 50, 0}, {40, kRowHeight}});
    icon->setContentMode(ui::ContentMode::ScaleAspectFit);
    const auto& category = datas_.at(static_cast<std::size_t>(row));
    ui::WebImage::shared().setImage(*icon, category ? category->cat_logo.value_or("") : "", ui::Image::named(kIconPlaceholder), nullptr,
                                    {.fadeIn = true});
    auto label = rowLabel(titleForRow(picker, row, component), ui::Font::systemFont(16), {150, kRowHeight});
    label->setFrame({{width / 2 - 5, 0}, {150, kRowHeight}});
    label->setTextAlignment(ui::TextAlignment::Left);
    cell->addSubview(icon);
    cell->addSubview(label);
    return cell;
}

void InviteTATypePickerView::didSelectRow(ui::PickerView& picker, long row, long)
{
    selectIndex_ = row;
    picker.reloadAllComponents();
}

void InviteTATypePickerView::clickSureButton()
{
    if (!datas_.empty() && selectedGodCategory) {
        const auto index = selectIndex_ >= 0 && selectIndex_ < static_cast<long>(datas_.size()) ? selectIndex_ : 0;
        selectedGodCategory(datas_[static_cast<std::size_t>(index)]);
    }
    dismissPickerView();
}

} // namespace kvr
