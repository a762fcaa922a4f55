/*
 * Shows one group record in a table whose nine cells are created once and kept, not dequeued for
 * reuse. Loading the view builds the rows first and then the notify helper, which is given the
 * notify switch. The table's questions are answered by turning a section and row into one running
 * row number. Caption rows are filled from the view model, switch rows from the record, the notify
 * helper and the nickname store, so reloading the table is enough to show a change. Taps and moved
 * switches then lead to the photo sheet, the description editor, a request or a stored setting.
 */
#include "ViewControllers/GroupSettingsUserViewController/GroupSettingsUserViewController.h"

#include "KvrNestUtility.h"
#include "Models/Upload/GroupPictureUpload.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Vender/CloudMessage/KvrMessage/Util/ChatNickNameManager.h"
#include "ViewControllers/GroupSettingsParts/GroupSettingsButton.h"
#include "ViewControllers/GroupSettingsUserViewController/GroupAddressSettingTableViewCell.h"
#include "ViewControllers/GroupSettingsUserViewController/GroupAvatarSettingTableViewCell.h"
#include "ViewControllers/GroupSettingsUserViewController/GroupDescriptionSettingTableViewCell.h"
#include "ViewControllers/GroupSettingsUserViewController/GroupNameSettingTableViewCell.h"
#include "ViewControllers/GroupSettingsUserViewController/GroupPhotoListSettingTableViewCell.h"
#include "ViewControllers/GroupSettingsUserViewController/GroupTagSettingTableViewCell.h"

#include "foundation/TextValue.h"
#include "ui/ImageView.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

#include <algorithm>
#include <limits>

namespace kvr {
namespace {

// The counts add up to the nine values of SettingsRow, in the same order, and there are as many
// entries as numberOfSections returns. A new row needs its count here, its place in the enum, a
// larger cells_ array and a cell from buildRows.
constexpr long kOwnerSettingsRowsPerSection[] = {1, 4, 1, 3};
constexpr double kOwnerSettingsRowHeight = 45;
constexpr double kOwnerSettingsDissolveFooterHeight = 60;
constexpr double kOwnerSettingsDissolveMargin = 8;
// The last section, which holds the switches and carries the dissolve button as its footer.
constexpr long kOwnerSettingsSwitchSection = 3;

} // namespace

// A null record becomes an empty one, so the rest of the class dereferences groupDetail_ without a
// check. The view model is built from the same shared record and not from a copy, so a change made
// through it is seen here too. This relies on groupDetail_ being declared before the view model.
GroupSettingsUserViewController::GroupSettingsUserViewController(std::shared_ptr<GroupDetail> groupDetail)
    : groupDetail_(groupDetail ? std::move(groupDetail) : std::make_shared<GroupDetail>()), groupSettingsUserViewModel_(groupDetail_)
{
}

// ---- Building ----

void GroupSettingsUserViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    setTitle(localizedString("Group Settings"));
    edgesForExtendedLayout = ui::RectEdge::None;
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->showsVerticalScrollIndicator = false;
    // shared_from_this needs a screen that is already owned by a shared_ptr, so this cannot move
    // into the constructor.
    const auto self = std::static_pointer_cast<GroupSettingsUserViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    // The rows must exist before the notify helper, because forTable takes the switch that
    // buildRows creates.
    buildRows();
    view()->addSubview(tableView_);

    // refreshSwitches dereferences notify_, so this has to be set before the table asks for a
    // switch row. A record without a chat team id passes an empty id.
    notify_ = GroupTeamNotify::forTable(groupDetail_->hx_groupid.value_or(""), view(), false, tableView_, groupMessageIsNotificationSwitch_);
    notify_->fetchHXGroupInfo();
    grouppicture::fetchQiniuToken();
}

void GroupSettingsUserViewController::buildRows()
{
    const auto arrowed = [](std::shared_ptr<ui::TableViewCell> cell) {
        // A new image view for each row, since a view can stand in one parent at a time.
        cell->setAccessoryView(std::make_shared<ui::ImageView>(ui::Image::named(GroupSettingsUserViewModel::kRowArrowImage)));
        return cell;
    };
    cells_[static_cast<size_t>(SettingsRow::Avatar)] = arrowed(std::make_shared<GroupAvatarSettingTableViewCell>());
    cells_[static_cast<size_t>(SettingsRow::Name)] = std::make_shared<GroupNameSettingTableViewCell>();
    cells_[static_cast<size_t>(SettingsRow::Tag)] = std::make_shared<GroupTagSettingTableViewCell>();
    cells_[static_cast<size_t>(SettingsRow::Address)] = std::make_shared<GroupAddressSettingTableViewCell>();
    cells_[static_cast<size_t>(SettingsRow::Description)] = arrowed(std::make_shared<GroupDescriptionSettingTableViewCell>());
    auto album = std::make_shared<GroupPhotoListSettingTableViewCell>();
    // The screen owns the cell and the cell owns this block, so a strong reference to the screen
    // would keep both alive for good.
    album->photoButtonActionBlock = ui::weakCall(this, &GroupSettingsUserViewController::photoSlotTapped);
    cells_[static_cast<size_t>(SettingsRow::Album)] = album;
    // The caption stays empty here because it depends on the notify mode; refreshSwitches writes
    // it.
    groupMessageIsNotificationSwitch_ = switchRow(SettingsRow::Notify, "", &GroupSettingsUserViewController::groupMessageIsNotificationSwitchAction);
    groupIsHiddenSwitch_ = switchRow(SettingsRow::Hidden, "Group Is Hidden", &GroupSettingsUserViewController::groupIsHiddenSwitchAction);
    groupIsShowMemberNickNameSwitch_ =
        switchRow(SettingsRow::Nickname, "Group Is Show Member Nickname", &GroupSettingsUserViewController::groupIsShowMemberNickNameAction);
    // These rows do nothing when tapped as a whole; the album row reports its photo slots through
    // its own block.
    for (const auto row : {SettingsRow::Name, SettingsRow::Tag, SettingsRow::Address, SettingsRow::Album})
        cells_[static_cast<size_t>(row)]->selectionStyle = ui::TableViewCellSelectionStyle::None;

    footerView_ = std::make_shared<ui::View>();
    footerView_->setBackgroundColor(ui::Color::clearColor());
    dissolveGroupButton_ = groupsettings::redButton(localizedString("Dissolve Group"));
    dissolveGroupButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &GroupSettingsUserViewController::dissolveGroupButtonAction));
}

// Builds a plain row with a switch as its accessory, stores the row in cells_ and returns the
// switch, so that the caller can keep it and read its position in the action.
std::shared_ptr<ui::Switch> GroupSettingsUserViewController::switchRow(SettingsRow row, const char* captionKey,
                                                                        void (GroupSettingsUserViewController::*action)())
{
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default);
    cell->textLabel()->setTextColor(zv::toColor("A5A4A4"));
    cell->textLabel()->setFont(ui::Font::systemFont(15));
    // An empty key leaves the row without text. The key is dereferenced, so it must not be null.
    if (*captionKey)
        cell->textLabel()->setText(localizedString(captionKey));
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    auto control = std::make_shared<ui::Switch>();
    control->onTintColor = ui::Color::rgb(0, 185, 239);
    control->addAction(ui::ControlEvent::ValueChanged, ui::weakAction(this, action));
    cell->setAccessoryView(control);
    cells_[static_cast<size_t>(row)] = std::move(cell);
    return control;
}

void GroupSettingsUserViewController::viewDidDisappear(bool animated)
{
    ui::ViewController::viewDidDisappear(animated);
    // Disappearing is not the same as closing: pushing the description editor also brings the call
    // here. The receiver must therefore accept several calls, and needRefresh_ is not reset
    // between them.
    if (done)
        done(needRefresh_);
}

// ---- Rows ----

GroupSettingsUserViewController::SettingsRow GroupSettingsUserViewController::rowAt(ui::IndexPath path)
{
    // Adds up the rows of the sections before this one. Section 1, row 3 gives 1 + 3 = 4, the
    // description; section 3, row 1 gives 1 + 4 + 1 + 1 = 7, the hidden switch. The section must
    // lie within the table of counts.
    long first = 0;
    for (long section = 0; section < path.section; ++section)
        first += kOwnerSettingsRowsPerSection[section];
    return static_cast<SettingsRow>(first + path.row);
}

long GroupSettingsUserViewController::numberOfRows(ui::TableView&, long section) { return kOwnerSettingsRowsPerSection[section]; }

std::shared_ptr<ui::TableViewCell> GroupSettingsUserViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    const auto& cell = cells_.at(static_cast<size_t>(rowAt(path)));
    // Switch rows are plain table cells, so the cast fails for them and all three switches are
    // brought up to date together.
    if (const auto row = std::dynamic_pointer_cast<GroupSettingCaptionCell>(cell))
        row->configWithGroupSettingsUserViewModel(groupSettingsUserViewModel_);
    else
        refreshSwitches();
    return cell;
}

void GroupSettingsUserViewController::refreshSwitches()
{
    // Puts the switches back to the stored state, so a position the user has moved but that has
    // not been stored yet is overwritten by a reload.
    cells_[static_cast<size_t>(SettingsRow::Notify)]->textLabel()->setText(notify_->notifyCaption());
    groupMessageIsNotificationSwitch_->setOn(notify_->notifies());
    groupIsHiddenSwitch_->setOn(recordIsHidden());
    groupIsShowMemberNickNameSwitch_->setOn(ChatNickNameManager::getIsShowNickName(groupDetail_->id.value_or("")));
}

// The record keeps the status as text, which is compared as a number. A missing status is read as
// empty text.
bool GroupSettingsUserViewController::recordIsHidden() const { return ns::TextValue::doubleValue(groupDetail_->is_hidden.value_or("")) == 1; }

std::optional<double> GroupSettingsUserViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    const auto& model = groupSettingsUserViewModel_;
    switch (rowAt(path)) {
    case SettingsRow::Avatar:
        return GroupSettingsUserViewModel::groupAvatarCellHeight();
    case SettingsRow::Address:
        // Short text keeps the standard height: 18 points of text plus the view model's 20 make
        // 38, so the row gets 45. With 36 points of text it grows to 56.
        return std::max(kOwnerSettingsRowHeight, model.groupAddressCellHeight());
    case SettingsRow::Description:
        return std::max(kOwnerSettingsRowHeight, model.groupDescriptionCellHeight());
    case SettingsRow::Album:
        return GroupSettingsUserViewModel::groupPhotoListCellHeight();
    default:
        return kOwnerSettingsRowHeight;
    }
}

std::optional<double> GroupSettingsUserViewController::heightForFooter(ui::TableView&, long section)
{
    // For a double, min() is the smallest positive value and not the most negative one, so the
    // other sections get a footer too thin to see but still above zero.
    return section == kOwnerSettingsSwitchSection ? kOwnerSettingsDissolveFooterHeight : std::numeric_limits<double>::min();
}

std::shared_ptr<ui::View> GroupSettingsUserViewController::viewForFooter(ui::TableView& table, long section)
{
    if (section != kOwnerSettingsSwitchSection)
        return nullptr;
    // The same footer view is returned on each call, so it is emptied before the button goes in
    // again and its frame follows the table's current width.
    for (const auto& subview : footerView_->subviews())
        subview->removeFromSuperview();
    footerView_->setFrame({0, 0, table.bounds().width(), kOwnerSettingsDissolveFooterHeight});
    // With a table 375 points wide the button is 375 - 16 = 359 wide and 60 - 16 = 44 high.
    dissolveGroupButton_->setFrame({kOwnerSettingsDissolveMargin, kOwnerSettingsDissolveMargin, table.bounds().width() - 2 * kOwnerSettingsDissolveMargin,
                                    kOwnerSettingsDissolveFooterHeight - 2 * kOwnerSettingsDissolveMargin});
    footerView_->addSubview(dissolveGroupButton_);
    return footerView_;
}

bool GroupSettingsUserViewController::shouldHighlightRow(ui::TableView&, ui::IndexPath path)
{
    // Keep this pair in step with didSelectRow, which acts on the same two rows.
    const auto row = rowAt(path);
    return row == SettingsRow::Avatar || row == SettingsRow::Description;
}

void GroupSettingsUserViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    // Deselecting first lets the highlight fade whichever action follows.
    table.deselectRow(path, true);
    if (rowAt(path) == SettingsRow::Avatar)
        showPhotoSourceSheetMarked(kAvatarPickerMark);
    else if (rowAt(path) == SettingsRow::Description)
        editDescription();
}

// ---- Switches ----

void GroupSettingsUserViewController::groupMessageIsNotificationSwitchAction()
{
    notify_->switchChanged(groupMessageIsNotificationSwitch_->isOn());
}

void GroupSettingsUserViewController::groupIsHiddenSwitchAction()
{
    // A request goes out only when the switch differs from the record. Moving it to the position
    // the record already holds costs nothing.
    if (groupIsHiddenSwitch_->isOn() != recordIsHidden())
        hiddenGroup(groupIsHiddenSwitch_->isOn());
}

void GroupSettingsUserViewController::groupIsShowMemberNickNameAction()
{
    // Stored under the group's own id, the key refreshSwitches reads, and not under the chat team
    // id that the notify helper gets.
    ChatNickNameManager::updateItemByGroupId(groupDetail_->id.value_or(""), groupIsShowMemberNickNameSwitch_->isOn());
}

// ---- Replies ----

void GroupSettingsUserViewController::hideHuds() { ui::ProgressHUD::hideAllForView(*view(), true); }

void GroupSettingsUserViewController::showReplyText(const std::string& text, double seconds)
{
    KvrNestUtility::showTextHudInView(view().get(), true, text, seconds);
}

} // namespace kvr
