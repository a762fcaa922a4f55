// The event order form's screen, its rows, the option picker and the count entry.
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventViewController.h"

#include "KvrNestUtility.h"
#include "ViewControllers/OrderKvrEventViewController/KvrEventEnrollButton.h"
#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailViewController.h"
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventTableViewCell.h"
#include "ViewControllers/SimpleMapViewController/SimpleMapViewController.h"

#include "ui/Animations.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

#include <algorithm>
#include <any>
#include <charconv>
#include <iterator>
#include <limits>
#include <string_view>

namespace kvr {
namespace {

constexpr double kEventFormPictureRowHeight = 120;
constexpr double kEventFormRowHeight = 45;
constexpr double kEventFormHeaderHeight = 10;
// The picture has a section of its own, so the model's field groups start at section 1.
constexpr long kEventFormPictureSection = 0;
/// The count picker's map type: a place shown, not chosen.
constexpr int kEventFormPlaceMapType = 1;

/// The decimal digits of `text` as a number, saturating at the largest one.
unsigned long long eventFormCountValue(const std::string& text)
{
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves the value untouched on overflow. Without this branch a number too long for
    // the type would read as 0 and slip under the maximum.
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<unsigned long long>::max();
    // Parsing stops at the first character that is no digit: "12a" gives 12, while an empty text
    // or "a" gives 0.
    return end == text.data() ? 0 : value;
}

/// The count a field's text stands for, however it arrived (keypad, paste, a hardware keyboard):
/// its digits only, and `maxCount` in place of a larger value.
std::string eventFormCountText(std::string_view text, unsigned long maxCount)
{
    std::string digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), [](char ch) { return ch >= '0' && ch <= '9'; });
    // With a maximum of 20, "1a2" gives "12", "25" gives "20" and "007" stays as typed. An empty
    // text stays empty, so the field can be cleared while typing.
    if (eventFormCountValue(digits) > maxCount)
        return std::to_string(maxCount);
    return digits;
}

} // namespace

OrderKvrEventViewController::OrderKvrEventViewController(std::shared_ptr<KvrEvent> kvrEvent)
    : orderKvrEventViewModel_(std::make_shared<OrderKvrEventViewModel>(std::move(kvrEvent)))
{
}

// ---- Screen ----

void OrderKvrEventViewController::viewDidLoad()
{
    PayingViewController::viewDidLoad();
    setTitle(orderKvrEventViewModel_->kvrEventNameString());
    view()->setBackgroundColor(ui::Color::whiteColor());
    // The table starts below the navigation bar, so the bar's room is none of its insets.
    automaticallyAdjustsScrollViewInsets = false;
    // The table and the button have to exist before the first layout pass, because
    // viewWillLayoutSubviews dereferences both.
    makeTable();
    makeEnrollButton();

    // The screen owns the overlays and the overlays call back into it, so the callbacks hold the
    // screen weakly; strong ones would keep a closed form alive.
    overlays_ = std::make_unique<OrderKvrEventOverlays>(ui::weakAction(this, &OrderKvrEventViewController::blackViewTapAction));
    // There may be no key window yet at this point, which is why showPicker and showCountEntry
    // attach again before they show anything.
    overlays_->attachToKeyWindow();
    overlays_->inviteTimesView()->textField()->addAction(ui::ControlEvent::EditingChanged,
                                                         ui::weakAction(this, &OrderKvrEventViewController::countTextChanged));
    overlays_->locationPickerView()->setCancelBlock(ui::weakAction(this, &OrderKvrEventViewController::closePicker));
    // Creating the observer isn't enough to receive changes; viewWillAppear starts it.
    keyboardObserver_ = std::make_unique<KeyboardObserver>(*this, ui::weakCall(this, &OrderKvrEventViewController::keyboardChanges));
}

void OrderKvrEventViewController::makeTable()
{
    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->showsHorizontalScrollIndicator = false;
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->separatorInset = ui::EdgeInsets{};
    // shared_from_this needs a shared_ptr that already owns the screen, so this can't move into
    // the constructor.
    const auto self = std::static_pointer_cast<OrderKvrEventViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);

    // The picture and total cells are single instances kept as long as the screen, outside the
    // table's reuse queue; cellForRow refreshes them each time it returns them.
    orderKvrEventAvatarTableViewCell_ = std::make_shared<OrderKvrEventAvatarTableViewCell>();
    orderKvrEventAvatarTableViewCell_->avatarImageViewTapBlock = ui::weakAction(this, &OrderKvrEventViewController::avatarTapped);
    orderKvrEventTotalFeeTableViewCell_ = std::make_shared<OrderKvrEventTotalFeeTableViewCell>();
}

void OrderKvrEventViewController::makeEnrollButton()
{
    enrollButton_ = kvrEventEnrollButton(ui::weakAction(this, &OrderKvrEventViewController::enrollButtonAction));
    view()->addSubview(enrollButton_);
}

void OrderKvrEventViewController::viewWillLayoutSubviews()
{
    PayingViewController::viewWillLayoutSubviews();
    layOutAboveKvrEventEnrollButton(*this, *tableView_, *enrollButton_);
}

void OrderKvrEventViewController::viewWillAppear(bool animated)
{
    PayingViewController::viewWillAppear(animated);
    // Observing lasts only while the form is on screen, so a keyboard raised by a screen pushed
    // over it doesn't move the count bar.
    keyboardObserver_->startObserving();
}

void OrderKvrEventViewController::viewWillDisappear(bool animated)
{
    PayingViewController::viewWillDisappear(animated);
    keyboardObserver_->stopObserving();
}

void OrderKvrEventViewController::keyboardChanges(const KeyboardObserver::Change& change)
{
    // A height of 238 puts the bar's bottom edge 238 pt above the window's bottom, directly on top
    // of the keypad.
    overlays_->placeCountBar(change.height);
    // The bar lies on the window and not in this screen's view, so it is the window that is laid
    // out. Without a superview the bar isn't attached and there is nothing to lay out.
    if (auto* window = overlays_->inviteTimesEditView()->superview())
        window->layoutIfNeeded();
}

// WeChat Pay and balance orders end here too. orderID must be set by then, because the detail
// screen is built from it.
void OrderKvrEventViewController::alipaySuccess()
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<KvrEventOrderDetailViewController>(orderID), true);
}

void OrderKvrEventViewController::avatarTapped()
{
    const auto& picture = orderKvrEventViewModel_->kvrEventAvatarImageURL();
    if (!picture)
        return;
    KvrNestUtility::showPhotoBrowserWithPhotoURLArray({std::any(*picture)}, 0, *this,
                                                      orderKvrEventAvatarTableViewCell_->avatarImageView());
}

// ---- Rows ----

std::shared_ptr<OrderKvrEventCellViewModel> OrderKvrEventViewController::rowModel(ui::IndexPath path) const
{
    if (path.section == kEventFormPictureSection)
        return nullptr;
    // Section 1 reads group 0, section 2 reads group 1.
    const auto& rows = orderKvrEventViewModel_->dataSource()[static_cast<std::size_t>(path.section - 1)];
    // The row just past a group's end has no model. With three fields in section 2, rows 0 to 2
    // give a field and row 3, the total, gives nothing.
    return path.row < static_cast<long>(rows.size()) ? rows[static_cast<std::size_t>(path.row)] : nullptr;
}

long OrderKvrEventViewController::numberOfRows(ui::TableView&, long section)
{
    if (section == kEventFormPictureSection)
        return 1;
    const auto rows = static_cast<long>(orderKvrEventViewModel_->dataSource()[static_cast<std::size_t>(section - 1)].size());
    // The extra row is the total. It must stay the last one, since rowModel recognises it by its
    // index lying beyond the fields.
    return section == 2 ? rows + 1 : rows;
}

std::shared_ptr<ui::TableViewCell> OrderKvrEventViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    if (path.section == kEventFormPictureSection) {
        orderKvrEventAvatarTableViewCell_->configWithOrderKvrEventViewModel(*orderKvrEventViewModel_);
        return orderKvrEventAvatarTableViewCell_;
    }
    const auto row = rowModel(path);
    // The picture section has already returned, so a missing model can only mean the total row.
    if (!row) {
        orderKvrEventTotalFeeTableViewCell_->configWithOrderKvrEventViewModel(*orderKvrEventViewModel_);
        return orderKvrEventTotalFeeTableViewCell_;
    }
    auto cell = std::dynamic_pointer_cast<OrderKvrEventTableViewCell>(
        table.dequeueReusableCell(OrderKvrEventTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<OrderKvrEventTableViewCell>();
    cell->configWithOrderKvrEventCellViewModel(*row);
    return cell;
}

std::optional<double> OrderKvrEventViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    if (path.section == kEventFormPictureSection)
        return kEventFormPictureRowHeight;
    const auto row = rowModel(path);
    // Only an address row brings its own height, as its text may need more than one line; the
    // total row has no model and takes the common height.
    return row && row->valueType == OrderKvrEventCellViewModel::kAddress ? row->addressCellHeight : kEventFormRowHeight;
}

std::optional<double> OrderKvrEventViewController::heightForHeader(ui::TableView&, long) { return kEventFormHeaderHeight; }

std::optional<double> OrderKvrEventViewController::heightForFooter(ui::TableView&, long) { return 0.0; }

void OrderKvrEventViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    overlays_->inviteTimesEditView()->setHidden(true);
    const auto row = rowModel(path);
    // Tapping the picture or total row ends here, with no field to open.
    if (!row)
        return;
    switch (row->valueType) {
    case OrderKvrEventCellViewModel::kAddress:
        if (auto* navigation = navigationController())
            navigation->pushViewController(std::make_shared<SimpleMapViewController>(kEventFormPlaceMapType, row->detailText,
                                                                                     row->addressDetailText, row->addressLatitude,
                                                                                     row->addressLongitude),
                                           true);
        break;
    case OrderKvrEventCellViewModel::kOptionList:
        showPicker(row);
        break;
    case OrderKvrEventCellViewModel::kCount:
        showCountEntry(row);
        break;
    default:
        break;
    }
}

// ---- Option picker ----

void OrderKvrEventViewController::showPicker(const std::shared_ptr<OrderKvrEventCellViewModel>& row)
{
    overlays_->attachToKeyWindow();
    const auto& picker = overlays_->locationPickerView();
    overlays_->blackView()->setHidden(false);
    picker->setHidden(false);
    // A missing option list is treated as empty. The options are set before the reload so that the
    // wheel shows this row's list and not the previous one's, and an empty list disables the
    // confirm button.
    picker->setDataSource(row->selectionList.value_or(std::vector<std::string>{}));
    picker->pickerView()->reloadAllComponents();
    picker->confirmButton()->setEnabled(!picker->dataSource().empty());
    // The picker holds this block and the screen holds the picker through its overlays, so a
    // strong capture of the screen would form a cycle. The row is weak as well, and the block does
    // nothing once either is gone.
    picker->setConfirmBlock([weak = weak_from_this(), weakRow = std::weak_ptr(row)] {
        const auto screen = std::static_pointer_cast<OrderKvrEventViewController>(weak.lock());
        const auto chosenRow = weakRow.lock();
        if (!screen || !chosenRow)
            return;
        screen->closePicker();
        const auto& options = screen->overlays_->locationPickerView()->dataSource();
        const long selected = screen->overlays_->locationPickerView()->pickerView()->selectedRowInComponent(0);
        // A selection outside the list, such as -1, closes the picker and leaves the row's value
        // as it was.
        if (selected >= 0 && selected < static_cast<long>(options.size()))
            chosenRow->updateLevelText(options[static_cast<std::size_t>(selected)]);
        screen->tableView_->reloadData();
    });
}

void OrderKvrEventViewController::closePicker()
{
    overlays_->locationPickerView()->setHidden(true);
    overlays_->blackView()->setHidden(true);
}

// ---- Count entry ----

void OrderKvrEventViewController::showCountEntry(const std::shared_ptr<OrderKvrEventCellViewModel>& row)
{
    overlays_->attachToKeyWindow();
    overlays_->inviteTimesEditView()->setHidden(false);
    overlays_->blackView()->setHidden(false);
    // Sets this row's maximum before the field takes any typing, so countTextChanged filters
    // against the right limit.
    setupSelectionTimesBlock(row);
    const auto& field = overlays_->inviteTimesView()->textField();
    // The first opening starts empty instead of with the default "1", so typing 5 gives 5 and not
    // 15. Later openings show the last confirmed count, whichever count row set it; if the first
    // one was cancelled, that is "1".
    field->setText(isNotFirstPush_ ? orderCount_ : std::string());
    isNotFirstPush_ = true;
    field->becomeFirstResponder();
}

// Points the shared keypad at `row`, replacing the callbacks and the maximum of the count row
// opened before. It has to run at each opening, or the count would go to the earlier row.
void OrderKvrEventViewController::setupSelectionTimesBlock(const std::shared_ptr<OrderKvrEventCellViewModel>& row)
{
    const auto& keypad = overlays_->keypad();
    countMaximum_ = row->maxCount;
    keypad->setInput([field = std::weak_ptr(overlays_->inviteTimesView()->textField())](long digit) {
        if (const auto shown = field.lock())
            shown->insertText(std::to_string(digit));
    });
    keypad->setBackSpace([field = std::weak_ptr(overlays_->inviteTimesView()->textField())] {
        // Backspace on an empty field is ignored.
        const auto shown = field.lock();
        if (shown && !shown->text().empty())
            shown->deleteBackward();
    });
    keypad->setFinish([weak = weak_from_this(), weakRow = std::weak_ptr(row)](const ui::Button& key) {
        const auto screen = std::static_pointer_cast<OrderKvrEventViewController>(weak.lock());
        if (const auto countRow = weakRow.lock(); screen && countRow)
            screen->finishCount(key, countRow);
    });
}

void OrderKvrEventViewController::countTextChanged()
{
    const auto& field = overlays_->inviteTimesView()->textField();
    // The text is written back only when filtering changed it, so accepted input isn't set again
    // at each keystroke. With a maximum of 20, a 5 typed after 2 turns "25" into "20".
    if (const auto count = eventFormCountText(field->text(), countMaximum_); count != field->text())
        field->setText(count);
}

void OrderKvrEventViewController::finishCount(const ui::Button& key, const std::shared_ptr<OrderKvrEventCellViewModel>& row)
{
    // Any finishing key closes the entry, but only the confirm key goes on to store the count.
    closeCountEntry();
    if (key.tag() != NumberKeypadKeys::kConfirmTag)
        return;
    // Closing leaves the field's text in place, so it can still be read here. It is filtered once
    // more against the row's own maximum, without relying on countTextChanged having run.
    std::string typed = eventFormCountText(overlays_->inviteTimesView()->textField()->text(), row->maxCount);
    // An empty or zero entry is taken as one.
    if (eventFormCountValue(typed) == 0)
        typed = "1";
    const auto count = eventFormCountValue(typed);
    orderCount_ = std::to_string(count);
    orderKvrEventViewModel_->updateCount(static_cast<unsigned long>(count));
    row->updateCountText(typed);
    // The total depends on the count as well, so the whole table is reloaded and not just the
    // edited row.
    tableView_->reloadData();
}

void OrderKvrEventViewController::closeCountEntry()
{
    overlays_->inviteTimesView()->textField()->resignFirstResponder();
    overlays_->inviteTimesEditView()->setHidden(true);
    overlays_->blackView()->setHidden(true);
}

// The dim layer lies behind both the count bar and the picker, so a tap closes whichever is open
// without checking which.
void OrderKvrEventViewController::blackViewTapAction()
{
    closeCountEntry();
    overlays_->locationPickerView()->setHidden(true);
}

} // namespace kvr
