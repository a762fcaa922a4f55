/*
 * Loads the city, the categories and the total grab switch, lets the user change them in a table
 * and sends the whole state back. loadAnswered fills orderReceivingArr_ with each model twice, for
 * a category row and its price row, and orderRushArr_ with the accepting ones; the two lists share
 * the models. The switches and the price sheet edit those models in place and reload the table.
 * The reply as received stays in originDic_, against which backBarButtonItemAction compares the
 * current state to decide whether to offer a save.
 */
#include "ViewControllers/MyselfGodCategoryPreferencesViewController/MyselfGodCategoryPreferencesViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/GodRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/AuthenticationViewController/AuthenticationViewController.h"
#include "ViewControllers/IDAuthenticationResultViewController/IDAuthenticationResultViewController.h"
#include "ViewControllers/MyselfGodCategoryPreferencesViewController/MyselfGodCategoryIsWorkingCell.h"
#include "ViewControllers/MyselfGodCategoryPreferencesViewController/MyselfGodCategoryIsWorkingPriceCell.h"
#include "ViewControllers/SelectCityViewController/SelectCityViewController.h"

#include "dispatch/MainQueue.h"
#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "ui/ActionSheet.h"
#include "ui/AlertView.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kPreferenceRowHeight = 45;
constexpr double kPreferenceTitledHeaderHeight = 30;
constexpr double kPreferenceLeastHeight = 0.01;
constexpr double kPreferenceFooterHeight = 28;
/// The note's distance from the screen's edges.
constexpr double kPreferenceFooterInset = 22;
constexpr double kPreferenceSaveCloseDelay = 1.5;
constexpr char kPreferenceGrabNote[] = "抢单品类仅设置是否在『消息—抢单』中抢该项目订单";

/// A server scalar as text ("1" and 1 alike); nothing for anything else.
std::optional<std::string> preferenceScalarText(const nlohmann::json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    // A number is written as JSON writes it: 30 gives "30", 30.5 gives "30.5". A boolean, null,
    // array or object gives nothing, and so does a missing field read with a null default.
    if (value.is_number())
        return value.dump();
    return std::nullopt;
}

// Differs unless both texts are present and equal: two absent texts count as different, and so do
// "30" and "30.0".
bool preferenceTextsDiffer(const std::optional<std::string>& current, const std::optional<std::string>& loaded)
{
    return !current || !loaded || *current != *loaded;
}

} // namespace

// ---- Building ----

void MyselfGodCategoryPreferencesViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    automaticallyAdjustsScrollViewInsets = false;
    setTitle(localizedString("Preference Setting"));
    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorStyle = ui::TableViewSeparatorStyle::None;
    tableView_->showsVerticalScrollIndicator = false;
    // shared_from_this needs a screen already owned by a shared_ptr, which it is not yet in its
    // constructor, so the table is wired here.
    const auto self = std::static_pointer_cast<MyselfGodCategoryPreferencesViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);

    // This cell and the total grab cell are built once and handed out again at each reload, so the
    // switch in the latter keeps its state.
    cityCell_ = titledValueCell("接单城市");
    auto arrow = std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow"));
    arrow->sizeToFit();
    cityCell_->setAccessoryView(arrow);
    cityCell_->detailTextLabel()->setTextColor(ui::Color::blackColor());
    qiangDanTotalCell_ = titledValueCell("抢单开关");
    qiangDanTotalCell_->setClipsToBounds(true);
    qiangDanTotalCell_->selectionStyle = ui::TableViewCellSelectionStyle::None;
    qiangDanTotalSwitch_ = MyselfGodCategoryIsWorkingCell::preferenceSwitch("抢单", "停抢");
    qiangDanTotalSwitch_->setAccessibilityLabel("抢单开关");
    // Held weakly, as the screen owns this switch and a strong reference would form a cycle. The
    // block also runs when loadAnswered changes the switch from code.
    qiangDanTotalSwitch_->setSwitchBlock([weakSelf = weak_from_this()](bool) {
        if (auto screen = std::static_pointer_cast<MyselfGodCategoryPreferencesViewController>(weakSelf.lock()))
            screen->totalQiangDangChanged();
    });
    qiangDanTotalCell_->setAccessoryView(qiangDanTotalSwitch_);
    buildFooter();

    auto save = ui::BarButtonItem::withTitle(localizedString("Save"), ui::weakAction(this, &MyselfGodCategoryPreferencesViewController::rightBarBntClick));
    save->setEnabled(false);
    navigationItem().setRightBarButtonItem(save);
    navigationItem().setLeftBarButtonItem(
        KvrNestUtility::getNaviBackBarButtonItem(ui::weakAction(this, &MyselfGodCategoryPreferencesViewController::backBarButtonItemAction)));
    isUpdate_ = false;
    loadData();
}

std::shared_ptr<ui::TableViewCell> MyselfGodCategoryPreferencesViewController::titledValueCell(const std::string& title)
{
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1);
    cell->contentView()->setBackgroundColor(ui::Color::whiteColor());
    auto label = std::make_shared<ui::Label>(ui::Rect{22, 0, 100, kPreferenceRowHeight});
    label->setFont(KvrNestUtility::getFontForDeviceSize());
    label->setTextColor(ui::Color::white(0.29));
    label->setText(localizedString(title));
    cell->contentView()->addSubview(label);
    return cell;
}

void MyselfGodCategoryPreferencesViewController::buildFooter()
{
    const double width = view()->bounds().width();
    auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, width, kPreferenceFooterHeight});
    // A label centres its text vertically: the note sits in the middle of the footer's height.
    footStaticLabel_ = std::make_shared<ui::Label>(
        ui::Rect{kPreferenceFooterInset, 0, width - 2 * kPreferenceFooterInset, kPreferenceFooterHeight});
    footStaticLabel_->setText(kPreferenceGrabNote);
    footStaticLabel_->setFont(ui::Font::systemFont(12));
    footStaticLabel_->setTextColor(ui::Color::white(0.608));
    footStaticLabel_->setNumberOfLines(0);
    footer->addSubview(footStaticLabel_);
    tableView_->setTableFooterView(footer);
}

void MyselfGodCategoryPreferencesViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength();
    // The table is kept below the bars by its frame, as the automatic insets are off: with a top
    // of 64 and a height of 667 it is 603 high.
    tableView_->setFrame({0, top, bounds.width(), bounds.height() - top});
}

void MyselfGodCategoryPreferencesViewController::reloadList()
{
    // Several changes in one turn of the main queue lead to one reload: the first sets the flag,
    // the others return here.
    if (reloadPending_)
        return;
    reloadPending_ = true;
    // Put off, as the caller may be running inside a switch's block: reloading at once would
    // replace the row whose switch is still reporting.
    gcd::async([weakSelf = weak_from_this()] {
        auto self = std::static_pointer_cast<MyselfGodCategoryPreferencesViewController>(weakSelf.lock());
        if (!self)
            return;
        // Cleared before the reload, so that a change made during it can queue another.
        self->reloadPending_ = false;
        self->tableView_->reloadData();
    });
}

// ---- Loading ----

void MyselfGodCategoryPreferencesViewController::loadData()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    auto request = std::make_shared<GetGodPlayCatStatusRequest>(MySelfSingleton::sharedInstance().token());
    request->start(ui::weakCall(this, &MyselfGodCategoryPreferencesViewController::loadAnswered),
                   ui::weakCall(this, &MyselfGodCategoryPreferencesViewController::requestFailed));
}

void MyselfGodCategoryPreferencesViewController::loadAnswered(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 1.5);
        return;
    }
    // Reading value() on anything but a JSON object throws, so another kind of result is taken as
    // an empty object.
    const auto result = reply.result.is_object() ? reply.result : nlohmann::json::object();
    city_ = preferenceScalarText(result.value("city_name", nlohmann::json())).value_or("");
    if (!city_.empty()) {
        // Set again, so that the bar shows the item's new state.
        auto save = navigationItem().rightBarButtonItem();
        save->setEnabled(true);
        navigationItem().setRightBarButtonItem(save);
    }
    // dealWithDataSource appends, so without clearing a second load would list each category
    // again.
    orderReceivingArr_.clear();
    orderRushArr_.clear();
    dealWithDataSource(KvrModelMapper::modelsFromJson<GodCategory>(result.value("cat_list", nlohmann::json())));
    // totalQiangDanOpen_ is not set here but by the switch's block, which runs when this call
    // changes the switch.
    qiangDanTotalSwitch_->setOn(preferenceScalarText(result.value("is_qiangdan", nlohmann::json())) == "1");
    tableView_->reloadData();
    // Kept on success alone, so an empty originDic_ tells backBarButtonItemAction that nothing was
    // loaded.
    originDic_ = result;
}

void MyselfGodCategoryPreferencesViewController::requestFailed(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    // Shared by loading and saving. It changes no data, so after a failed save the edits remain on
    // the screen and can be sent again.
    KVR_LOGW("the category preferences got no answer (HTTP {})", request->responseStatusCode());
}

void MyselfGodCategoryPreferencesViewController::dealWithDataSource(const std::vector<std::shared_ptr<GodCategory>>& categories)
{
    // Two categories give four entries: rows 0 and 1 share the first model, rows 2 and 3 the
    // second. Even rows show the category and odd ones its price, and the other methods count on
    // this pairing.
    for (const auto& category : categories) {
        auto model = std::make_shared<OrderReceivingGodCategoryViewModel>(category);
        orderReceivingArr_.push_back(model);
        orderReceivingArr_.push_back(model);
    }
    // Each accepting model stands twice in the source list, so the search keeps it from entering
    // the grab list twice.
    for (const auto& model : orderReceivingArr_)
        if (model->godCategory()->open_jiedan == "1" && std::find(orderRushArr_.begin(), orderRushArr_.end(), model) == orderRushArr_.end())
            orderRushArr_.push_back(model);
}

// ---- The rules of the switches ----

void MyselfGodCategoryPreferencesViewController::ReceivingOrderSetting(const RowModel& model, KvrSwitch& control)
{
    auto& category = *model->godCategory();
    // The identity check applies to switching on a category that is not online; switching off and
    // online categories go straight to the flags below.
    if (control.isOn() && category.is_online != "1") {
        const auto& authState = MySelfSingleton::sharedInstance().is_auth();
        const int state = ns::TextValue::intValue(authState);
        if (state == 2 || state == 3) {
            // setOn runs the switch's block again, so this method is entered once more with the
            // switch off: that inner call stores "2", drops the model from the grab list if it is
            // there and queues a reload before this one goes on.
            control.setOn(false);
            if (auto* navigation = navigationController())
                navigation->pushViewController(std::make_shared<IDAuthenticationResultViewController>(authState), true);
            return;
        }
        // A state other than 0, 2 and 3, such as 1, falls through and switches accepting on.
        if (state == 0) {
            showVerifyAlert();
            control.setOn(false);
            return;
        }
    }
    // Accepting off is "2", while grabbing off is "0" in QiangDanSetting.
    category.open_jiedan = control.isOn() ? "1" : "2";
    dealWithQiangDanCategory(model, control.isOn());
}

void MyselfGodCategoryPreferencesViewController::showVerifyAlert()
{
    auto alert = std::make_shared<ui::AlertView>("", localizedString("请身份认证后，才能开启接单"), std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                                 std::vector<std::string>{"去认证"});
    alert->showWithBlock([weakSelf = weak_from_this()](long buttonIndex) {
        auto self = weakSelf.lock();
        // Index 0 is the cancel button and 1 the first of the others, here "去认证".
        if (auto* navigation = self && buttonIndex == 1 ? self->navigationController() : nullptr)
            navigation->pushViewController(std::make_shared<AuthenticationViewController>(), true);
    });
}

void MyselfGodCategoryPreferencesViewController::dealWithQiangDanCategory(const RowModel& model, bool isAdd)
{
    // Kept as the service expects: accepting on or off leaves the category's grab flag on.
    model->godCategory()->open_qiangdan = "1";
    // A category switched on joins at the end, so the grab rows follow the order of switching
    // until a load restores the reply's order.
    const auto listed = std::find(orderRushArr_.begin(), orderRushArr_.end(), model);
    if (isAdd)
        orderRushArr_.push_back(model);
    else if (listed != orderRushArr_.end())
        orderRushArr_.erase(listed);
    footStaticLabel_->setHidden(orderRushArr_.empty());
    reloadList();
}

void MyselfGodCategoryPreferencesViewController::QiangDanSetting(const RowModel& model, KvrSwitch& control)
{
    model->godCategory()->open_qiangdan = control.isOn() ? "1" : "0";
    reloadList();
}

void MyselfGodCategoryPreferencesViewController::totalQiangDangChanged()
{
    // The saved state and the folding of the grab rows read this field, not the switch. The
    // categories' own grab flags stay as they are.
    totalQiangDanOpen_ = qiangDanTotalSwitch_->isOn();
    reloadList();
}

// ---- Rows ----

long MyselfGodCategoryPreferencesViewController::numberOfRows(ui::TableView&, long section)
{
    if (section == kCitySection)
        return 1;
    if (section == kAcceptSection)
        return static_cast<long>(orderReceivingArr_.size());
    // The extra row is the total switch. With three categories of which two accept, the sections
    // have 1, 6 and 3 rows.
    return orderRushArr_.empty() ? 0 : static_cast<long>(orderRushArr_.size()) + 1;
}

std::shared_ptr<ui::TableViewCell> MyselfGodCategoryPreferencesViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    if (path.section == kCitySection) {
        cityCell_->detailTextLabel()->setText(city_.empty() ? "请先选择接单城市" : city_);
        return cityCell_;
    }
    if (path.section == kGrabSection && path.row == 0)
        return qiangDanTotalCell_;
    const bool forQiangDan = path.section == kGrabSection;
    // Grab row 1 shows entry 0, as row 0 is the total switch; in the accepting section row and
    // entry are the same.
    const auto& model = forQiangDan ? orderRushArr_.at(static_cast<size_t>(path.row - 1)) : orderReceivingArr_.at(static_cast<size_t>(path.row));
    if (!forQiangDan && path.row % 2 == 1) {
        auto priceCell = std::make_shared<MyselfGodCategoryIsWorkingPriceCell>();
        priceCell->configWithOrderReceivingGodCategoryViewModel(*model);
        return priceCell;
    }
    auto cell = std::make_shared<MyselfGodCategoryIsWorkingCell>();
    cell->configWithOrderReceivingGodCategoryViewModel(*model, forQiangDan);
    // The block holds the model itself, not its row, so it still reaches the right category after
    // the lists have changed.
    cell->setSwitchBlock([weakSelf = weak_from_this(), model, forQiangDan](KvrSwitch& control) {
        auto self = std::static_pointer_cast<MyselfGodCategoryPreferencesViewController>(weakSelf.lock());
        if (!self)
            return;
        if (forQiangDan)
            self->QiangDanSetting(model, control);
        else
            self->ReceivingOrderSetting(model, control);
    });
    return cell;
}

std::optional<double> MyselfGodCategoryPreferencesViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    // The price row of a category that is not accepting is folded to 0, not left out, which keeps
    // the even and odd pairing of the rows.
    if (path.section == kAcceptSection && path.row % 2 == 1)
        return orderReceivingArr_.at(static_cast<size_t>(path.row))->godCategory()->open_jiedan == "1" ? kPreferenceRowHeight : 0;
    // Row 0 keeps its height, otherwise the total switch could not be turned on again.
    if (path.section == kGrabSection && path.row > 0)
        return totalQiangDanOpen_ ? kPreferenceRowHeight : 0;
    return kPreferenceRowHeight;
}

std::optional<double> MyselfGodCategoryPreferencesViewController::heightForHeader(ui::TableView&, long section)
{
    if (section == kCitySection)
        return 10;
    if (section == kGrabSection && orderRushArr_.empty())
        return kPreferenceLeastHeight;
    return kPreferenceTitledHeaderHeight;
}

std::shared_ptr<ui::View> MyselfGodCategoryPreferencesViewController::viewForHeader(ui::TableView&, long section)
{
    // An empty grab section goes without a title here and gets almost no height in
    // heightForHeader; a change to one condition needs the other.
    if (section == kCitySection || (section == kGrabSection && orderRushArr_.empty()))
        return nullptr;
    auto header = std::make_shared<ui::Label>(ui::Rect{0, 0, view()->bounds().width(), kPreferenceTitledHeaderHeight});
    header->setText(section == kAcceptSection ? "  接单品类" : "  抢单品类");
    header->setFont(ui::Font::systemFont(13));
    header->setTextColor(ui::Color::white(0.608));
    return header;
}

void MyselfGodCategoryPreferencesViewController::willDisplayCell(ui::TableView& table, ui::TableViewCell& cell, ui::IndexPath path)
{
    const double height = cell.bounds().height();
    if (path.section == kCitySection) {
        KvrNestUtility::addCellHeadSepLine(cell, height, 0);
        KvrNestUtility::addCellSepLine(cell, height, 0, false);
    } else if (path.section == kAcceptSection) {
        KvrNestUtility::addCellHeadSepLine(cell, height, path.row % 2 == 0 ? 0 : 15);
    } else {
        if (path.row == 0)
            KvrNestUtility::addCellHeadSepLine(cell, height, 0);
        // With two listed categories the section has 3 rows: row 2 is the last and gets 0, rows 0
        // and 1 get 15.
        const bool last = path.row == table.numberOfRows(kGrabSection) - 1;
        KvrNestUtility::addCellSepLine(cell, height, last ? 0 : 15, false);
    }
}

void MyselfGodCategoryPreferencesViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, false);
    if (path.section == kCitySection)
        openCityPicker();
    else if (path.section == kAcceptSection && path.row % 2 == 1)
        showPriceSheet(orderReceivingArr_.at(static_cast<size_t>(path.row)));
}

void MyselfGodCategoryPreferencesViewController::showPriceSheet(const RowModel& model)
{
    std::vector<std::string> prices;
    for (const auto& price : model->priceArray)
        prices.push_back(price + "元");
    auto sheet = std::make_shared<ui::ActionSheet>(std::nullopt, std::weak_ptr<ui::ActionSheetDelegate>(), "取消", std::nullopt, prices);
    sheet->showInView(*view(), [weakSelf = weak_from_this(), model](long buttonIndex) {
        auto self = std::static_pointer_cast<MyselfGodCategoryPreferencesViewController>(weakSelf.lock());
        // Index 0 is cancel, so prices count from 1: with "20" and "30" offered, index 2 picks
        // "30". The upper bound keeps a larger index out of the array.
        if (!self || buttonIndex < 1 || static_cast<size_t>(buttonIndex) > model->priceArray.size())
            return;
        model->changePrice(model->priceArray[static_cast<size_t>(buttonIndex) - 1]);
        self->reloadList();
    });
}

// ---- The city ----

void MyselfGodCategoryPreferencesViewController::openCityPicker()
{
    auto picker = std::make_shared<SelectCityViewController>();
    picker->isFromMyselfGodCategory = true;
    picker->selectedCity = [weakSelf = weak_from_this()](const std::string& cityName) {
        if (auto self = std::static_pointer_cast<MyselfGodCategoryPreferencesViewController>(weakSelf.lock()))
            self->cityChosen(cityName);
    };
    if (auto* navigation = navigationController())
        navigation->pushViewController(picker, true);
}

void MyselfGodCategoryPreferencesViewController::cityChosen(const std::string& cityName)
{
    // Choosing "全国" changes nothing: the city and the rows stay and no load starts.
    if (cityName == "全国")
        return;
    city_ = cityName;
    orderReceivingArr_.clear();
    orderRushArr_.clear();
    loadData();
}

// ---- Saving and leaving ----

std::vector<GodPlayCategoryStatus> MyselfGodCategoryPreferencesViewController::currentCategoryStatuses() const
{
    std::vector<GodPlayCategoryStatus> statuses;
    // Steps by 2 because each model stands twice: of four entries, 0 and 2 are read.
    for (size_t index = 0; index < orderReceivingArr_.size(); index += 2) {
        const auto& model = orderReceivingArr_[index];
        auto price = model->price.empty() ? std::nullopt : std::optional<std::string>(model->price);
        statuses.push_back(GodPlayCategoryStatus::withGodCategory(*model->godCategory(), std::move(price)));
    }
    return statuses;
}

void MyselfGodCategoryPreferencesViewController::saveLoad()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    // The whole state goes out, changed or not: the city, the total switch and each category's
    // status and price.
    auto request = std::make_shared<SetGodPlayCatStatusV305Request>(MySelfSingleton::sharedInstance().token(), city_,
                                                                    totalQiangDanOpen_ ? "1" : "0", currentCategoryStatuses());
    request->start(ui::weakCall(this, &MyselfGodCategoryPreferencesViewController::saveAnswered),
                   ui::weakCall(this, &MyselfGodCategoryPreferencesViewController::requestFailed));
}

void MyselfGodCategoryPreferencesViewController::saveAnswered(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    // A refused save keeps the screen open with the edits in place.
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 1.5);
        return;
    }
    KvrNestUtility::showTextHudInView(view().get(), true, "保存成功", 1.5);
    // The wait matches the 1.5 seconds of the message, so it can be read before the screen goes;
    // the weak reference covers a screen destroyed in the meantime.
    gcd::after(kPreferenceSaveCloseDelay, [weakSelf = weak_from_this()] {
        if (auto self = std::static_pointer_cast<MyselfGodCategoryPreferencesViewController>(weakSelf.lock()))
            self->leave();
    });
}

void MyselfGodCategoryPreferencesViewController::judegeIsChanged()
{
    // A missing "is_qiangdan" is absent text, which differs from both "1" and "0" and so counts as
    // a change.
    if (preferenceScalarText(originDic_.value("is_qiangdan", nlohmann::json())) != (totalQiangDanOpen_ ? "1" : "0")) {
        isUpdate_ = true;
        return;
    }
    // Parsed anew from the kept reply, because the categories behind the rows have been edited in
    // place and may no longer hold the loaded values.
    const auto loaded = KvrModelMapper::modelsFromJson<GodCategory>(originDic_.value("cat_list", nlohmann::json()));
    const auto current = currentCategoryStatuses();
    // Entries are paired by cat_id, so the order does not matter and a category found on one side
    // alone is passed over.
    for (const auto& entry : loaded)
        for (const auto& status : current)
            if (status.cat_id == entry->cat_id &&
                (preferenceTextsDiffer(status.is_jiedan, entry->open_jiedan) || preferenceTextsDiffer(status.is_qiangdan, entry->open_qiangdan) ||
                 preferenceTextsDiffer(status.price, entry->price)))
                isUpdate_ = true;
}

void MyselfGodCategoryPreferencesViewController::backBarButtonItemAction()
{
    // Without a loaded state there is nothing to save: the prompt's save would switch grabbing off.
    if (originDic_.empty()) {
        leave();
        return;
    }
    judegeIsChanged();
    if (!isUpdate_) {
        leave();
        return;
    }
    auto alert = std::make_shared<ui::AlertView>("提示", "是否保存设置", std::weak_ptr<ui::AlertViewDelegate>(), "取消", std::vector<std::string>{"保存"});
    alert->showWithBlock([weakSelf = weak_from_this()](long buttonIndex) {
        auto self = std::static_pointer_cast<MyselfGodCategoryPreferencesViewController>(weakSelf.lock());
        if (!self)
            return;
        // saveLoad does not close the screen itself; saveAnswered does after a success. The other
        // button leaves and the edits are lost.
        if (buttonIndex == 1)
            self->saveLoad();
        else
            self->leave();
    });
}

void MyselfGodCategoryPreferencesViewController::leave()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

} // namespace kvr
