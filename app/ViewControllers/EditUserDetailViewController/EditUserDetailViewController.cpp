// The profile editor: loading, the rows, the field editors, scrolling and the keyboard, and the
// birthday panel and whole-form save that nothing on the screen opens.
#include "ViewControllers/EditUserDetailViewController/EditUserDetailViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/CalendarDay.h"
#include "Vender/Category/Foundation/NSString/NSString+WordsCount.h"
#include "ViewControllers/AgeEditViewController/AgeEditViewController.h"
#include "ViewControllers/InterestViewController/InterestViewController.h"
#include "ViewControllers/JobViewController/JobViewController.h"
#include "ViewControllers/NameEditViewController/NameEditViewController.h"
#include "ViewControllers/SchoolViewController/SchoolViewController.h"
#include "ViewControllers/SettingsViewController/SettingsLook.h"
#include "ViewControllers/SignViewController/SignViewController.h"

#include "foundation/Log.h"
#include "ui/Application.h"
#include "ui/GestureRecognizer.h"
#include "ui/Image.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"
#include "ui/Window.h"

#include <array>

namespace kvr {
namespace {

// Sizes the getter table in cellAt and is the row count of section 1, so a new field row needs
// this number and that table changed together.
constexpr size_t kEditDetailFieldRows = 6;
constexpr double kEditDetailBlackAlpha = 0.4;

} // namespace

// The profile may be null here; updateMySelf puts a real one in place before the view model is
// built from it.
EditUserDetailViewController::EditUserDetailViewController(std::shared_ptr<Myself> myself) : myself_(std::move(myself)) {}

// ---- Loading ----

void EditUserDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    automaticallyAdjustsScrollViewInsets = false;
    navigationItem().setTitle(localizedString("Data"));
    // Must run before the page can disappear, since viewWillDisappear uses blackView_ and
    // datePicker_ without a null check.
    buildDatePicker();
    tableView_ = settingslook::table(*this);
    tableView_->showsVerticalScrollIndicator = false;
    // Made once and kept, as scrollViewDidScroll resizes the cover inside it, and viewWillAppear
    // calls that directly.
    headerView_ = std::make_shared<EditUserAvatarBGPhotoView>();
    headerView_->setChangePhotoBlock(ui::weakAction(this, &EditUserDetailViewController::changePhoto));
    photoListCell_ = std::make_shared<EditingUserAvatarAndPhotoListTableViewCell>();
    photoListCell_->setUploadButtonActionBlock(ui::weakCall(this, &EditUserDetailViewController::photoSlotTapped));
    view()->addSubview(tableView_);
    // The form rises by half the keyboard so the edited row stays in sight.
    keyboardObserver_ = std::make_unique<KeyboardObserver>(*this, [this](const KeyboardObserver::Change& change) {
        // The position is set outright, not added to the old one: a keyboard 300 points high puts
        // the table's top at -150, and a height of 0 brings it back to 0.
        const auto frame = tableView_->frame();
        tableView_->setFrame({frame.x(), -0.5 * change.height, frame.width(), frame.height()});
    });
    navigationItem().setLeftBarButtonItem(KvrNestUtility::getNaviBackBarButtonItem([weakSelf = weak_from_this()] {
        if (auto self = weakSelf.lock(); self && self->navigationController())
            self->navigationController()->popViewController(true);
    }));
    // The session's birthday is the starting value, so that saveLoad can tell by comparing the two
    // whether a new one was chosen.
    birthday_ = MySelfSingleton::sharedInstance().birthday();
    // Set before updateMySelf, which passes it on to the view model it builds.
    isEditState_ = true;
    updateMySelf();
    if (auto* navigation = navigationController())
        navigation->navigationBar().setOverlayColor(ui::Color::clearColor());
}

void EditUserDetailViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    // The y position is kept because the keyboard handler may have raised the table; writing 0
    // here would drop it back at the next layout.
    tableView_->setFrame({0, tableView_->frame().y(), bounds.width(), bounds.height()});
}

void EditUserDetailViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // Cleared before the scrollViewDidScroll call below, which leaves the navigation bar alone
    // while this flag is set.
    dontChangeBarColor_ = false;
    if (auto* navigation = navigationController())
        navigation->navigationBar().setShadowImage(ui::Image::filled(ui::Color::clearColor()));
    // Called by hand so that the cover and the bar take their look at once, without waiting for a
    // first scroll.
    scrollViewDidScroll(*tableView_);
    // Paired with stopObserving in viewWillDisappear, so a keyboard opened in a pushed field
    // editor does not move this form.
    keyboardObserver_->startObserving();
}

void EditUserDetailViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    // Runs at each appearance, so also on coming back from a field editor.
    fetchUploadToken();
}

void EditUserDetailViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    // Set before the bar is reset, so that scroll events arriving while the page leaves cannot
    // colour the bar again.
    dontChangeBarColor_ = true;
    if (auto* navigation = navigationController())
        navigation->navigationBar().resetOverlay();
    keyboardObserver_->stopObserving();
    // Both views hang in the key window and not in this page's view, so they do not go away with
    // the page and have to be taken out by hand.
    blackView_->removeFromSuperview();
    datePicker_->removeFromSuperview();
}

void EditUserDetailViewController::updateMySelf()
{
    // The cached profile wins over the one given to the constructor. Without it the present one is
    // kept, and only if there is none is a blank one made, so myself_ is not null when it is
    // dereferenced below.
    auto stored = KvrNestCacheManager::defaultManager().storedMyself();
    if (stored)
        myself_ = std::move(stored);
    else if (!myself_)
        myself_ = std::make_shared<Myself>();
    // The view model is built anew from the profile instead of being patched. Rows already on the
    // screen keep their old texts until the table is reloaded.
    editUserDetailViewModel_ = std::make_shared<EditUserDetailViewModel>(*myself_, isEditState_);
}

// ---- Rows ----

const std::shared_ptr<EditingUserTableViewCell>& EditUserDetailViewController::fieldCell(std::shared_ptr<EditingUserTableViewCell>& cell)
{
    // Each row's cell is made on first use and then held in its own member, not drawn from a reuse
    // pool. Other methods rely on this when they tell rows apart by comparing cell pointers.
    if (!cell) {
        cell = std::make_shared<EditingUserTableViewCell>();
        cell->setAccessoryView(settingslook::arrowView());
    }
    return cell;
}

const std::shared_ptr<EditingUserTableViewCell>& EditUserDetailViewController::nameCell() { return fieldCell(nameCell_); }
const std::shared_ptr<EditingUserTableViewCell>& EditUserDetailViewController::ageCell() { return fieldCell(ageCell_); }
const std::shared_ptr<EditingUserTableViewCell>& EditUserDetailViewController::constellationCell() { return fieldCell(constellationCell_); }
const std::shared_ptr<EditingUserTableViewCell>& EditUserDetailViewController::signatureCell() { return fieldCell(signatureCell_); }
const std::shared_ptr<EditingUserTableViewCell>& EditUserDetailViewController::jobCell() { return fieldCell(jobCell_); }
const std::shared_ptr<EditingUserTableViewCell>& EditUserDetailViewController::schoolCell() { return fieldCell(schoolCell_); }
const std::shared_ptr<EditingUserTableViewCell>& EditUserDetailViewController::hobbyCell() { return fieldCell(hobbyCell_); }

// Maps a table position to its cell, creating it if needed. The order of the getters is the order
// of the rows in section 1.
std::shared_ptr<EditingUserTableViewCell> EditUserDetailViewController::cellAt(ui::IndexPath path)
{
    static constexpr std::array<CellGetter, kEditDetailFieldRows> kFieldRows{
        &EditUserDetailViewController::nameCell,      &EditUserDetailViewController::ageCell,
        &EditUserDetailViewController::constellationCell, &EditUserDetailViewController::signatureCell,
        &EditUserDetailViewController::jobCell,       &EditUserDetailViewController::schoolCell,
    };
    if (path.section == 2)
        return hobbyCell();
    // The remainder keeps the index inside the table: row 3 gives the signature, and a row 7 would
    // wrap round to 1, the age.
    return (this->*kFieldRows[static_cast<size_t>(path.row) % kEditDetailFieldRows])();
}

// Looks at the four optional texts only; name, age and constellation do not count.
bool EditUserDetailViewController::optionalFieldsEmpty() const
{
    const auto& model = *editUserDetailViewModel_;
    return model.signatureText.empty() && model.jobText.empty() && model.schoolText.empty() && model.hobbyText.empty();
}

// Section 0 has no rows but still matters, because its header carries the cover view.
long EditUserDetailViewController::numberOfRows(ui::TableView&, long section)
{
    switch (section) {
    case 1:
        return static_cast<long>(kEditDetailFieldRows);
    case 2:
        return 1;
    default:
        // The photo strip's section: the strip is never shown.
        return 0;
    }
}

std::shared_ptr<ui::TableViewCell> EditUserDetailViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    const auto& model = *editUserDetailViewModel_;
    // The marks show only while the four optional fields are all empty. One filled field, say the
    // school, hides them on the other three as well.
    const bool markHidden = !optionalFieldsEmpty();
    auto cell = cellAt(path);
    bool optional = true;
    // cellAt has just created or returned the cell, so comparing it with the members is enough to
    // know the row. The first three rows hide the mark whatever the other fields hold.
    if (cell == nameCell_) {
        cell->configWithModel(model.nameStaticText, model.nameText, "", true);
        optional = false;
    } else if (cell == ageCell_) {
        cell->configWithModel(model.ageStaticText, model.ageText, "", true);
        optional = false;
    } else if (cell == constellationCell_) {
        cell->configWithModel(model.constellationStaticText, model.constellationText, "", true);
        optional = false;
    } else if (cell == signatureCell_) {
        cell->configWithModel(model.signatureStaticText, model.signatureText, "介绍下自己吧", markHidden);
    } else if (cell == jobCell_) {
        cell->configWithModel(model.companyStaticText, model.jobText, "请选择行业", markHidden);
    } else if (cell == schoolCell_) {
        cell->configWithModel(model.schoolStaticText, model.schoolText, "请填写学校", markHidden);
    } else {
        cell->configWithModel(model.hobbyStaticText, model.hobbyText, "请选择您的爱好", markHidden);
    }
    // Rows give no selection feedback outside the edit state, which matches didSelectRow, where
    // such taps are ignored.
    cell->selectionStyle = isEditState_ ? ui::TableViewCellSelectionStyle::Default : ui::TableViewCellSelectionStyle::None;
    // Only the four optional rows lose their arrow outside the edit state; name, age and
    // constellation keep the one fieldCell gave them.
    if (optional && cell->accessoryView())
        cell->accessoryView()->setHidden(!isEditState_);
    return cell;
}

std::optional<double> EditUserDetailViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    // The table may ask for a height before it has shown the row, and cellAt then creates the
    // cell, so the comparisons below still work.
    const auto cell = cellAt(path);
    // The view model's measured height counts only when it exceeds kRowHeight: a short signature
    // keeps the standard row and a long one stretches it. The school row follows the same rule.
    if (cell == signatureCell_)
        return std::max(kRowHeight, editUserDetailViewModel_->edittingUserSignTableViewCellHeight);
    if (cell == schoolCell_)
        return std::max(kRowHeight, editUserDetailViewModel_->edittingUserSchoolTableViewCellHeight);
    return kRowHeight;
}

std::optional<double> EditUserDetailViewController::heightForHeader(ui::TableView&, long section)
{
    return section == 0 ? kHeaderViewHeight : kSectionHeaderHeight;
}

std::shared_ptr<ui::View> EditUserDetailViewController::viewForHeader(ui::TableView&, long section)
{
    // The other sections get a plain empty view that serves as the gap between blocks.
    if (section != 0)
        return std::make_shared<ui::View>();
    // Filled from the current view model each time the table asks for it, so a reload after an
    // edit refreshes the header along with the rows.
    headerView_->configWithEditUserDetailViewModel(*editUserDetailViewModel_);
    return headerView_;
}

void EditUserDetailViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath)
{
    cell.separatorInset = ui::EdgeInsets{};
}

// ---- The field editors ----

std::shared_ptr<ProfileFieldEditor> EditUserDetailViewController::editorFor(const std::shared_ptr<ui::TableViewCell>& cell)
{
    // Picks the editor by cell identity. Age and constellation share one editor, and a cell that
    // matches none gives nullptr, on which didSelectRow opens nothing.
    if (cell == nameCell_)
        return std::make_shared<NameEditViewController>();
    if (cell == ageCell_ || cell == constellationCell_)
        return std::make_shared<AgeEditViewController>();
    if (cell == signatureCell_)
        return std::make_shared<SignViewController>();
    if (cell == jobCell_)
        return std::make_shared<JobViewController>();
    if (cell == schoolCell_)
        return std::make_shared<SchoolViewController>();
    if (cell == hobbyCell_)
        return std::make_shared<InterestViewController>();
    return nullptr;
}

void EditUserDetailViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    view()->endEditing(true);
    if (!isEditState_)
        return;
    const auto cell = table.cellForRow(path);
    // Only the signature row asks for editUserSignBlock_ to run after a successful edit.
    if (auto editor = editorFor(cell))
        openEditor(editor, cell == signatureCell_);
}

void EditUserDetailViewController::openEditor(const std::shared_ptr<ProfileFieldEditor>& editor, bool runsSignBlock)
{
    // The callback holds this page weakly, so an editor that is still open does not keep the page
    // alive.
    editor->setUpdateSuccessDone([weakSelf = weak_from_this(), runsSignBlock] {
        auto self = std::static_pointer_cast<EditUserDetailViewController>(weakSelf.lock());
        if (!self)
            return;
        // Remembers that a field was changed, which stops saveLoad from leaving early as if
        // nothing had happened.
        self->isUserInfoUpload_ = true;
        // Comes before reloadData, because the rows read their texts from the view model that this
        // call rebuilds.
        self->updateMySelf();
        self->tableView_->reloadData();
        if (runsSignBlock && self->editUserSignBlock_)
            self->editUserSignBlock_();
    });
    if (auto* navigation = navigationController())
        navigation->pushViewController(editor, true);
}

bool EditUserDetailViewController::textFieldShouldBeginEditing(ui::TextField&)
{
    // The name is edited on its own page: returning false keeps the text field from taking the
    // keyboard.
    openEditor(std::make_shared<NameEditViewController>(), false);
    return false;
}

// ---- Scrolling and the keyboard ----

void EditUserDetailViewController::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    view()->endEditing(true);
    // Negative while the form is pulled down. At -50 the cover's top moves to -50 and its height
    // becomes kHeaderViewHeight + 50; from 0 upwards it keeps y 0 and its normal height.
    const double y = scrollView.contentOffset().y;
    auto& cover = *headerView_->backgroundImageView();
    const auto frame = cover.frame();
    // Pulled past its top, the cover stays pinned to the top and grows by the distance.
    cover.setFrame({frame.x(), std::min(y, 0.0), frame.width(), kHeaderViewHeight - std::min(y, 0.0)});
    // The overlay is set fully transparent at any scroll offset; dontChangeBarColor_ blocks even
    // that while the page is leaving.
    auto* navigation = navigationController();
    if (navigation && !dontChangeBarColor_)
        navigation->navigationBar().setOverlayColor(themeColor().withAlpha(0));
    if (y >= 0)
        navigationItem().setTitle("");
}

// ---- The birthday panel and the whole-form save (nothing on the screen opens them) ----

void EditUserDetailViewController::buildDatePicker()
{
    const auto screen = ui::Screen::main().bounds();
    blackView_ = std::make_shared<ui::View>(screen);
    blackView_->setBackgroundColor(ui::Color::blackColor());
    blackView_->setAlpha(kEditDetailBlackAlpha);
    // Both the dimming view and the panel start hidden, so adding them to the window below changes
    // nothing on the screen.
    blackView_->setHidden(true);
    blackView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(ui::weakAction(this, &EditUserDetailViewController::hideDatePicker)));
    datePicker_ = AgeDatePickerView::initWithFrame({0, screen.height() - kDatePickerHeight, screen.width(), kDatePickerHeight});
    datePicker_->setHidden(true);
    // The wheel starts at the stored birthday if that text can be read as a day, and at today
    // otherwise.
    if (const auto day = text::calendarDayFromString(MySelfSingleton::sharedInstance().birthday()))
        datePicker_->datePicker->setDate(startOfCalendarDay(*day), false);
    else
        datePicker_->datePicker->setDate(ns::Date::now(), false);
    datePicker_->setCancelBlock(ui::weakAction(this, &EditUserDetailViewController::hideDatePicker));
    datePicker_->setConfirmBlock(ui::weakCall(this, &EditUserDetailViewController::birthdayConfirmed));
    // In the window the panel can cover the navigation bar too. The dimming view is added first so
    // that it lies beneath the panel. Without a key window both views still exist, only
    // unattached.
    if (auto window = ui::Application::shared().keyWindow()) {
        window->addSubview(blackView_);
        window->addSubview(datePicker_);
    }
}

// Serves the tap on the dimmed area, the cancel button and a confirmed birthday alike, so the two
// views are hidden as a pair.
void EditUserDetailViewController::hideDatePicker()
{
    blackView_->setHidden(true);
    datePicker_->setHidden(true);
}

void EditUserDetailViewController::birthdayConfirmed(const std::string& age, const std::string& constellation, const std::string& birthday)
{
    // Goes through the getter, not the member, because the row may not have been created yet. The
    // labels are written directly and the view model is left alone; of the three values only the
    // birthday is kept, for saveLoad to send.
    ageCell()->signDetailLabel()->setText(age);
    constellationCell()->signDetailLabel()->setText(constellation);
    birthday_ = birthday;
    hideDatePicker();
}

void EditUserDetailViewController::clickedButtonAtIndex(ui::AlertView&, long buttonIndex)
{
    // Index 1 saves; any other button leaves the page without saving.
    if (buttonIndex == 1) {
        saveLoad();
    } else if (auto* navigation = navigationController()) {
        navigation->popViewController(true);
    }
}

void EditUserDetailViewController::saveLoad()
{
    auto& session = MySelfSingleton::sharedInstance();
    const auto& model = *editUserDetailViewModel_;
    const std::string& name = model.nameText;
    // The page closes without a request only if no field editor or avatar upload reported a change
    // and both name and birthday equal the session's. A session without a nickname counts as an
    // empty one.
    if (!isUserInfoUpload_ && !isAvatarUpload_ && name == session.nickname().value_or("") && birthday_ == session.birthday()) {
        if (auto* navigation = navigationController())
            navigation->popViewController(true);
        return;
    }
    // Both name checks come before the HUD and the request, so a rejected name leaves the form
    // open with only a short message.
    if (name.empty()) {
        KvrNestUtility::showTextHudInView(view().get(), true, "请输入昵称", 0.5);
        return;
    }
    // The length is measured by wordsCountForHans and not by size(), which would count bytes, and
    // a Chinese character takes several of those in UTF-8.
    if (wordscount::wordsCountForHans(name) > NameEditViewController::kNicknameLimit) {
        KvrNestUtility::showTextHudInView(view().get(), true, "昵称太长 请更改为10个汉字或20个字符", 0.5);
        return;
    }
    // The rows' own values, never the tips an empty row shows.
    const std::vector<std::string> values{name, birthday_, model.signatureText, model.jobText, model.schoolText, model.hobbyText};
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    // The list's order is the request's argument order, and wholeFormAnswered pairs it with the
    // keys by position as well: index 3 is the job text both here and under "position".
    auto request = std::make_shared<UpdateUserDetailV3Request>(session.token(), values[0], values[1], values[2], values[3], values[4], values[5]);
    // The values are captured as a copy, so what gets stored on success is what was sent, even if
    // the view model has been rebuilt since. If the request fails, only the HUD goes away and the
    // page stays open.
    request->start([weakSelf = weak_from_this(), values](const std::shared_ptr<net::Request>& done) {
        if (auto self = std::static_pointer_cast<EditUserDetailViewController>(weakSelf.lock()))
            self->wholeFormAnswered(done, values);
    }, ui::weakAction(this, &EditUserDetailViewController::hideHuds));
}

void EditUserDetailViewController::wholeFormAnswered(const std::shared_ptr<net::Request>& request, const std::vector<std::string>& values)
{
    // The waiting HUD goes first; hiding after the result message is shown would remove that
    // message too.
    hideHuds();
    const auto reply = KvrResult::of(*request);
    // A refusal shows the server's message and stores nothing, so the local profile does not run
    // ahead of the server.
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    static constexpr std::array kWholeFormKeys{"nickname", "birthday", "sign", "position", "school", "hobbies"};
    // Runs over the keys, so the values list must hold at least as many entries, in the same
    // order; saveLoad builds six for the six keys.
    for (size_t index = 0; index < kWholeFormKeys.size(); ++index)
        storeProfileField(kWholeFormKeys[index], values[index]);
    // The page is popped from the message's completion block, which gives the user time to read
    // it. The weak reference covers a page that has been closed by then.
    KvrNestUtility::showTextHudInView(view().get(), true, "修改成功", 0.5, [weakSelf = weak_from_this()] {
        if (auto self = weakSelf.lock(); self && self->navigationController())
            self->navigationController()->popViewController(true);
    });
}

void EditUserDetailViewController::hideHuds() { ui::ProgressHUD::hideAllForView(*view(), true); }

} // namespace kvr
