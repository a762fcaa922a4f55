/*
 * Runs the form for ordering a god directly: category, time, place and coupon, with the fee and
 * total worked out from them. Loading starts two independent requests, the god's profile and the
 * user's coupons, whose replies may come in either order; the table and order button exist only
 * once the profile has arrived. Each choice is stored in a member, the coupons are sorted again
 * where category or time changed, and the table is redrawn from those members. Drawing the
 * category row can itself settle the first category, so that step puts off its own redraw.
 */
#include "ViewControllers/InviteTAViewController/InviteTAViewController.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/UserRequests.h"
#include "Models/HttpRequest/WalletRequests.h"
#include "Models/KvrModelMapper.h"
#include "Models/Records/KvrRecordStore.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+KvrTimeFormat.h"
#include "ViewControllers/ChooseCouponViewController/ChooseCouponViewController.h"
#include "ViewControllers/InviteTAViewController/InviteTAAvatarTableViewCell.h"
#include "ViewControllers/OrderChoosePOIViewController/OrderChoosePOIViewController.h"
#include "ViewControllers/SelectFavoritePOIViewController/SelectFavoritePOIViewController.h"

#include "dispatch/MainQueue.h"
#include "foundation/Log.h"
#include "ui/ConstraintMaker.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"
#include "ui/Window.h"

#include <fmt/format.h>

#include <any>
#include <limits>

namespace kvr {
namespace {

constexpr double kInviteTAPromptGrey = 0.608;
constexpr char kInviteTAArrow[] = "gray_right_arrow";

/// A place of an earlier order or of the remembered choices: its texts, at the coordinate its texts
/// read as.
std::shared_ptr<KVRMapPOIViewModel> inviteTAPlace(const std::string& name, const std::string& address,
                                                  const std::optional<std::string>& latitude,
                                                  const std::optional<std::string>& longitude)
{
    KVRMapPOI place;
    place.name = name;
    place.address = address;
    place.location = coordinateFromTexts(latitude, longitude);
    return std::make_shared<KVRMapPOIViewModel>(place);
}

// Builds the sheet on first use and stores it in the caller's member through the reference, so
// later calls return the same sheet with whatever state it holds. It spans the whole screen, its
// half-transparent black dimming the form behind it.
template <class Sheet>
const std::shared_ptr<Sheet>& inviteTASheet(std::shared_ptr<Sheet>& sheet)
{
    if (!sheet) {
        sheet = Sheet::initWithFrame(ui::Screen::main().bounds());
        sheet->setBackgroundColor(ui::Color::blackColor().withAlpha(0.5));
    }
    return sheet;
}

// A chosen value gets the theme colour and the device-sized font; a prompt gets grey at 14 points.
void styleInviteTAValue(ui::Label& value, bool chosen)
{
    value.setTextColor(chosen ? themeColor() : ui::Color::white(kInviteTAPromptGrey));
    value.setFont(chosen ? KvrNestUtility::getFontForDeviceSize() : ui::Font::systemFont(14));
}

} // namespace

// ---- State ----

InviteTAViewController::InviteTAViewController(std::string godToken, std::shared_ptr<GodCategory> godCategory)
    : userToken(std::move(godToken)),
      godCategory_(std::move(godCategory)),
      hideAddress_(isOnlineCategory(godCategory_)),
      favorites_(std::make_shared<OrderFavoritePlaces>(OrderFavoritePlaces::Scope{
          [this] { return godText(&GodProfile::city_name); },
          [this] { return categoryIdOf(selectedGodCategory_); },
          [this] { return view().get(); },
          [this] { reloadTable(); },
          false,
          [](bool written) { KVR_LOGD("{}", written ? "存储ok" : "存储失败"); }}))
{
    // The order button rests on the bottom edge, where the tab bar would cover it.
    hidesBottomBarWhenPushed = true;
}

// Opens the screen to repeat an earlier order. The category is known only by its id here;
// presetChoices() looks it up once the profile has brought the god's categories, while the place
// is ready at once.
std::shared_ptr<InviteTAViewController> InviteTAViewController::initWithUserToken(std::string godToken, std::string categoryID,
                                                                                 std::string poiName, std::string poiAddress,
                                                                                 std::string poiLatitude, std::string poiLongitude)
{
    auto screen = std::make_shared<InviteTAViewController>(std::move(godToken));
    screen->selectedCategoryID_ = std::move(categoryID);
    screen->kvrMapPOIViewModel_ = inviteTAPlace(poiName, poiAddress, poiLatitude, poiLongitude);
    return screen;
}

// One place cell is kept for the screen's life, unlike the other form cells, which are built anew
// at each drawing.
const std::shared_ptr<CreateOrderLocaleCell>& InviteTAViewController::localCell()
{
    if (!localCell_)
        localCell_ = std::make_shared<CreateOrderLocaleCell>(ui::TableViewCellStyle::Subtitle, "");
    return localCell_;
}

const std::shared_ptr<InviteTATypePickerView>& InviteTAViewController::categoryPickerView() { return inviteTASheet(categoryPickerView_); }

const std::shared_ptr<OrderSelectTimeAndDurationView>& InviteTAViewController::orderSelectTimeAndDurationView()
{
    return inviteTASheet(orderSelectTimeAndDurationView_);
}

// Reads one text of the god through a member pointer, for example `&GodProfile::city_name`. A
// profile not yet loaded, a profile without a god and an unset field all give "", so callers need
// no null checks.
std::string InviteTAViewController::godText(std::optional<std::string> GodProfile::*field) const
{
    const auto& profile = userProfileViewModel_ ? userProfileViewModel_->userProfile : nullptr;
    const auto& god = profile ? profile->god_model : nullptr;
    return god ? ((*god).*field).value_or("") : "";
}

// Keeps "profile not loaded" (no value) apart from "loaded, but no city" (an empty text). The
// coupon sorting treats both alike: a city-limited coupon is unusable.
std::optional<std::string> InviteTAViewController::godCityName() const
{
    if (!userProfileViewModel_)
        return std::nullopt;
    return godText(&GodProfile::city_name);
}

// ---- Loading ----

void InviteTAViewController::viewDidLoad()
{
    PayingViewController::viewDidLoad();
    // The form starts under the navigation bar.
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(ui::Color::white(0.973));
    // Must be false before the first drawing, since formCell() tries to settle the first category
    // only while it is.
    firstCategory_ = false;
    getUserProfile();
    setTitle(localizedString("Order TA"));
    getUserCouponList();
}

void InviteTAViewController::viewWillAppear(bool animated)
{
    PayingViewController::viewWillAppear(animated);
    // Favourites are loaded again on each return to the screen, but only for a category that needs
    // a place.
    if (selectedGodCategory_ && !isOnlineCategory(selectedGodCategory_))
        getFavoriteList();
    // The button is missing until the profile has arrived; initUI() then applies the same guest
    // rule.
    if (orderTAButton_)
        orderTAButton_->setEnabled(!MySelfSingleton::sharedInstance().isGuest());
}

void InviteTAViewController::getUserProfile()
{
    auto request = std::make_shared<GetUserProfileRequest>(MySelfSingleton::sharedInstance().token(), userToken);
    request->start(ui::weakCall(this, &InviteTAViewController::profileArrived), nullptr);
}

// The order matters: initUI() reads the stored profile and fills the category list, and
// presetChoices() searches that list and redraws the table. On failure only the message is shown,
// and neither table nor button is built.
void InviteTAViewController::profileArrived(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kReplyHudSeconds);
        return;
    }
    userProfileViewModel_ = std::make_shared<UserProfileViewModel>(KvrModelMapper::modelFromJson<UserProfile>(reply.result));
    initUI();
    presetChoices();
}

void InviteTAViewController::initUI()
{
    automaticallyAdjustsScrollViewInsets = false;
    orderTAButton_ = std::make_shared<ui::Button>();
    orderTAButton_->setTitle(localizedString("Play Together"));
    orderTAButton_->setTitleColor(ui::Color::whiteColor());
    orderTAButton_->setBackgroundColor(themeColor());
    // Read out apart from the screen's title, which shows the same text.
    orderTAButton_->setAccessibilityLabel("下单");
    orderTAButton_->setEnabled(!MySelfSingleton::sharedInstance().isGuest());
    orderTAButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &InviteTAViewController::orderTAButtonAction));
    // The button goes in before the table because the table's bottom edge is tied to the button's
    // top.
    view()->addSubview(orderTAButton_);
    orderTAButton_->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        make.height().equalTo(kOrderButtonHeight);
    });

    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->separatorInset = ui::EdgeInsets{};
    tableView_->setTableHeaderView(std::make_shared<ui::View>(ui::Rect{{0, 0}, {0, 0.5}}));
    tableView_->registerCell(InviteTAAvatarTableViewCell::kReuseIdentifier, [](const std::string& id) {
        return std::make_shared<InviteTAAvatarTableViewCell>(ui::TableViewCellStyle::Default, id);
    });
    tableView_->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(shared_from_this()));
    tableView_->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(shared_from_this()));
    view()->addSubview(tableView_);
    tableView_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().right().top().equalToSuperview();
        make.bottom().equalTo(orderTAButton_, ui::LayoutAttribute::Top);
    });

    // Null categories are left out here, so the code that walks this list can use its entries
    // without checking them.
    userGodCategoryList_.clear();
    for (const auto& category : userProfileViewModel_->userProfile->god_model->cat_list) {
        if (category)
            userGodCategoryList_.push_back(category);
    }
}

// Gives null when no category has this id; a category without an id never matches, not even an
// empty `categoryId`.
std::shared_ptr<GodCategory> InviteTAViewController::godCategoryWithId(const std::string& categoryId) const
{
    for (const auto& category : userGodCategoryList_) {
        if (category->cat_id == categoryId)
            return category;
    }
    return nullptr;
}

// Settles the starting choices from the first source that applies: the earlier order's category
// id, then the category the screen was opened with, then the choices remembered for this user and
// god. Needs the category list filled by initUI().
void InviteTAViewController::presetChoices()
{
    if (!selectedCategoryID_.empty()) {
        // Order again: the category of the earlier order, when the god still offers it, and its place.
        selectedGodCategory_ = godCategoryWithId(selectedCategoryID_);
        // When the god no longer offers that category the selection is null, so the price section
        // has no rows and a tap on any form row opens the category picker.
        hideAddress_ = isOnlineCategory(selectedGodCategory_);
        reloadTable();
        return;
    }
    const auto record = KvrRecordStore::inviteOrderDefaults(MySelfSingleton::sharedInstance().token(), userToken);
    if (!record) {
        if (godCategory_)
            selectedGodCategory_ = godCategory_;
        reloadTable();
        return;
    }
    const auto remembered =
        record->userOrderCategoryDefaultsRLM ? record->userOrderCategoryDefaultsRLM->categoryID.value_or("") : "";
    // The opening category is tried before the remembered one, and the first match ends the
    // search. If the opening id is not among the god's categories and the remembered one stands at
    // index 2, that entry is selected and the picker is moved to 2 to agree with the form.
    for (const auto& wanted : {categoryIdOf(godCategory_), remembered}) {
        if (selectedGodCategory_ || wanted.empty())
            continue;
        for (std::size_t index = 0; index < userGodCategoryList_.size(); ++index) {
            if (userGodCategoryList_[index]->cat_id == wanted) {
                selectedGodCategory_ = userGodCategoryList_[index];
                categoryPickerView()->selectPickerViewAtIndex(static_cast<long>(index));
                break;
            }
        }
    }
    if (selectedGodCategory_) {
        // The remembered place comes back only along with a category, and only when it has a name.
        // That name test also makes reading `*poi->poiName` valid.
        const auto& poi = record->userOrderPOIDefaultsRLM;
        if (poi && !poi->poiName.value_or("").empty())
            kvrMapPOIViewModel_ = inviteTAPlace(*poi->poiName, poi->poiAddress.value_or(""), poi->poiLatitude, poi->poiLongitude);
        hideAddress_ = isOnlineCategory(selectedGodCategory_);
    }
    reloadTable();
}

// Settles the category while the category row is being drawn. A sole category is taken unless one
// is already selected; with several, the category the screen was opened with is taken. With
// neither, nothing changes and the flag stays false.
void InviteTAViewController::applyFirstCategory()
{
    std::shared_ptr<GodCategory> category;
    if (userGodCategoryList_.size() == 1) {
        if (!selectedGodCategory_)
            selectedGodCategory_ = userGodCategoryList_.front();
        category = selectedGodCategory_;
    } else if (godCategory_) {
        selectedGodCategory_ = godCategory_;
        category = godCategory_;
    } else {
        return; // tried again at the next drawing of the category row
    }
    // Set before the redraw is queued: that redraw draws the category row again, and without the
    // flag it would queue another one, endlessly.
    firstCategory_ = true;
    orderTAButton_->setTitle(localizedString("Order TA"));
    if (isOnlineCategory(category))
        hideAddress_ = true;
    // The rows change with the category: redrawn, and the favourites loaded, once this drawing is over.
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // Reloading inside cellForRow would restart the table in the middle of its own drawing, and
    // the form may just have gone from three rows to two. The queued block holds the screen
    // weakly, so it does nothing if the screen is gone by then.
    gcd::MainQueue::shared().async([weak, online = isOnlineCategory(category)] {
        const auto self = std::static_pointer_cast<InviteTAViewController>(weak.lock());
        if (!self)
            return;
        if (online)
            self->reloadTable();
        else
            self->getFavoriteList();
    });
}

// ---- The table ----

bool InviteTAViewController::hasPriceRows() const
{
    // A free category normally has no price rows. The exception is a god whose single listed
    // category is not free: the rows then stay although the selected category is marked free.
    if (selectedGodCategory_ && selectedGodCategory_->is_free == "1")
        return userGodCategoryList_.size() == 1 && userGodCategoryList_.front()->is_free != "1";
    return selectedGodCategory_ != nullptr;
}

long InviteTAViewController::numberOfRows(ui::TableView&, long section)
{
    switch (section) {
    case GodSection:
        return 1;
    case FormSection:
        // Only the count changes when the place is hidden, so the place has to remain the form's
        // last row.
        return hideAddress_ ? 2 : 3;
    default:
        return hasPriceRows() ? 3 : 0;
    }
}

std::optional<double> InviteTAViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    if (path.section == GodSection)
        return InviteTAAvatarTableViewCell::kHeight;
    // The coupon row always counts as a row and is folded to height 0 instead, so the fee and
    // total keep their row numbers.
    if (path.section == PriceSection && path.row == CouponRow)
        return coupons_.rowHeight(kRowHeight);
    return kRowHeight;
}

// The smallest positive normal double: no visible gap, yet not 0, which grouped tables in the
// UIKit manner may take as a request for the default footer height.
std::optional<double> InviteTAViewController::heightForFooter(ui::TableView&, long) { return std::numeric_limits<double>::min(); }

std::shared_ptr<ui::TableViewCell> InviteTAViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    switch (path.section) {
    case GodSection:
        return avatarCell(table);
    case FormSection:
        return formCell(path.row);
    default:
        return priceCell(path.row);
    }
}

// Relies on the profile being there, which holds because the table is created only after it is
// stored. The tap callback is set at each drawing, since a dequeued cell may have been used
// before.
std::shared_ptr<ui::TableViewCell> InviteTAViewController::avatarCell(ui::TableView& table)
{
    auto cell = std::dynamic_pointer_cast<InviteTAAvatarTableViewCell>(
        table.dequeueReusableCell(InviteTAAvatarTableViewCell::kReuseIdentifier, {GodSection, 0}));
    cell->configWithUserDetail(*userProfileViewModel_);
    cell->setAvatarImageViewTapActionBlock(ui::weakCall(this, &InviteTAViewController::showAvatar));
    return cell;
}

void InviteTAViewController::showAvatar(const std::shared_ptr<ui::ImageView>& avatar)
{
    KvrNestUtility::showPhotoBrowserWithPhotoURLArray({std::any(userProfileViewModel_->avatarImageURL)}, 0, *this, avatar);
}

// Empty until a time is chosen; the price rows use that to tell whether there is a duration to
// reckon with.
std::string InviteTAViewController::durationText() const
{
    return selectTimeDataModel_ ? selectTimeDataModel_->durationString() : "";
}

std::shared_ptr<ui::TableViewCell> InviteTAViewController::formCell(long row)
{
    if (row == PlaceRow)
        return placeCell();
    auto cell = std::make_shared<CreatOrderCell>(ui::TableViewCellStyle::Subtitle, "");
    auto& value = *cell->subTitle();
    if (row == CategoryRow) {
        // Has to run before the row's texts are set, so that a category settled now already shows
        // in this drawing.
        if (!firstCategory_)
            applyFirstCategory();
        cell->titleLabel()->setText("品类");
        value.setText(selectedGodCategory_ ? selectedGodCategory_->cat_name.value_or("") : "选择品类");
        styleInviteTAValue(value, selectedGodCategory_ != nullptr);
    } else {
        cell->titleLabel()->setText("时间");
        if (selectTimeDataModel_) {
            // Shows the begin time, then the duration's whole part with the category's unit right
            // behind it: a duration of "2" with the unit "小时" ends in "2小时".
            value.setText(fmt::format("{} {}{}", kvrtimeformat::convertToPublicOrderBeginTimeFormat(selectTimeDataModel_->beginTimeSting()),
                                      Money::fromText(durationText()).wholePart(),
                                      selectedGodCategory_ ? selectedGodCategory_->unit.value_or("") : ""));
        } else {
            value.setText("选择时间");
        }
        styleInviteTAValue(value, selectTimeDataModel_.has_value());
    }
    cell->setAccessoryView(std::make_shared<ui::ImageView>(ui::Image::named(kInviteTAArrow)));
    return cell;
}

std::shared_ptr<ui::TableViewCell> InviteTAViewController::placeCell()
{
    // As this cell is reused, everything that may have changed is set again: the text, its style,
    // the favourites button and its callback. Only the arrow is added once.
    const auto& cell = localCell();
    cell->titleLabel()->setText("地点");
    const auto name = kvrMapPOIViewModel_ ? kvrMapPOIViewModel_->vurnShopNameText.value_or("") : "";
    cell->subTitle()->setText(name.empty() ? "选择地点" : name);
    styleInviteTAValue(*cell->subTitle(), !name.empty());
    if (!cell->accessoryView())
        cell->setAccessoryView(std::make_shared<ui::ImageView>(ui::Image::named(kInviteTAArrow)));
    cell->configUIShouldUseFavoriteButton(haveFavorite());
    cell->setSelectFavoriteBlock(ui::weakAction(this, &InviteTAViewController::showFavoritePlaces));
    return cell;
}

// Reckons with the exact price, unlike the whole amount used for coupon minimums: 49.9 × 2 with a
// 10 yuan coupon gives 99.8 − 10 = 89.8. Without a duration it is the price for one unit, with no
// coupon taken off. A result of zero or less becomes "0.01", so 5 × 1 − 10 shows 0.01.
std::string InviteTAViewController::totalText() const
{
    const auto price = Money::fromText(selectedGodCategory_ ? selectedGodCategory_->price : std::nullopt);
    const auto hours = Money::fromText(durationText());
    const auto total = hours > Money() ? price * hours - Money::fromText(coupons_.selectedCouponMoney()) : price;
    return total > Money() ? total.plainText() : "0.01";
}

std::shared_ptr<ui::TableViewCell> InviteTAViewController::priceCell(long row)
{
    auto cell = std::make_shared<CreatOrderCell>(ui::TableViewCellStyle::Subtitle, "");
    auto& value = *cell->subTitle();
    const bool timeChosen = Money::fromText(durationText()) > Money();
    if (row == CouponRow) {
        cell->titleLabel()->setText("优惠券");
        value.setText(coupons_.rowText());
        // Starts from the prompt style, then replaces the font; the theme colour is added only
        // when at least one coupon is usable.
        styleInviteTAValue(value, false);
        value.setFont(KvrNestUtility::getFontForDeviceSize());
        if (coupons_.usableOrderCouponCount() > 0)
            value.setTextColor(themeColor());
        // The row is hidden when there are no coupons at all. When there are some but none for
        // this category, it is merely 0 high, and clipping keeps its labels from spilling over the
        // next row.
        cell->setHidden(coupons_.couponListArray().empty());
        cell->setClipsToBounds(true);
        cell->setAccessoryView(std::make_shared<ui::ImageView>(ui::Image::named(kInviteTAArrow)));
        return cell;
    }
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    value.setTextColor(ui::Color::blackColor());
    if (row == FeeRow) {
        cell->titleLabel()->setText("费用");
        const auto price = selectedGodCategory_ ? selectedGodCategory_->price.value_or("") : "";
        std::string fee = price.empty() ? "0元" : fmt::format("{}元", price);
        // The duration is appended as it stands, giving for example "49.9元 * 2"; the product
        // itself appears only in the total row.
        if (!price.empty() && selectTimeDataModel_)
            fee += fmt::format(" * {}", durationText());
        value.setText(fee);
        value.setFont(KvrNestUtility::getFontForDeviceSize());
        if (durationText().empty())
            value.setTextColor(ui::Color::white(kInviteTAPromptGrey));
        return cell;
    }
    cell->titleLabel()->setText("合计");
    // Drawing this row is what refreshes `totalPrice_`, so the member and the shown total always
    // come from the same reckoning.
    totalPrice_ = totalText();
    value.setText(totalPrice_ + "元");
    value.setFont(ui::Font::systemFont(14));
    if (!timeChosen)
        value.setTextColor(ui::Color::white(kInviteTAPromptGrey));
    return cell;
}

void InviteTAViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath)
{
    // Clears the cell's own separator inset as well as the table's, so that the lines run from
    // edge to edge.
    cell.separatorInset = ui::EdgeInsets{};
}

// The coupon reply can arrive before the profile, when there is no table yet; the data is then
// shown by the first drawing.
void InviteTAViewController::reloadTable()
{
    if (tableView_)
        tableView_->reloadData();
}

// While the place is hidden its row does not exist, and asking the table to reload it would name a
// row beyond the section's count.
void InviteTAViewController::reloadPlaceRow()
{
    if (tableView_ && !hideAddress_)
        tableView_->reloadRows({{FormSection, PlaceRow}}, ui::TableViewRowAnimation::Automatic);
}

// ---- Taps ----

void InviteTAViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    if (path.section == FormSection)
        selectFormRow(static_cast<FormRow>(path.row));
    else if (path.section == PriceSection && path.row == CouponRow)
        pushCouponChooser();
}

// Time and place both depend on the category, so until one is selected every form row leads to the
// category picker. This check is also what lets showTimePicker() and pushPlaceChooser() use the
// selected category without testing it.
void InviteTAViewController::selectFormRow(FormRow row)
{
    if (row == CategoryRow || !selectedGodCategory_) {
        showCategoryPicker();
        return;
    }
    if (row == TimeRow)
        showTimePicker();
    else
        pushPlaceChooser();
}

void InviteTAViewController::showCategoryPicker()
{
    auto& picker = *categoryPickerView();
    // The picker is one shared view, so a second tap while it is showing must not fill and add it
    // again.
    if (picker.isOnScreen())
        return;
    const auto& window = AppDelegate::shared().window();
    if (!window)
        return;
    // The categories and the callback are handed over before the picker is reloaded and shown, so
    // it opens with the god's current list.
    picker.setDatas(userGodCategoryList_);
    picker.setSelectedGodCategory(ui::weakCall(this, &InviteTAViewController::chooseCategory));
    window->addSubview(picker.shared_from_this());
    picker.reloadPickerData();
    picker.show();
}

void InviteTAViewController::showTimePicker()
{
    auto& picker = *orderSelectTimeAndDurationView();
    if (picker.isOnScreen())
        return;
    // The unit is set at each opening because the category may have changed since the sheet was
    // built.
    picker.setUnitText(selectedGodCategory_->unit.value_or(""));
    picker.selected = ui::weakCall(this, &InviteTAViewController::chooseTime);
    if (const auto& window = AppDelegate::shared().window()) {
        window->addSubview(picker.shared_from_this());
        picker.show();
    }
}

// Expects a selected category: its keyword, id and type code are what the chooser is given to work
// with. The god's city and coordinate are passed along, as "" or whatever empty texts read as when
// the profile lacks them.
void InviteTAViewController::pushPlaceChooser()
{
    const auto& category = *selectedGodCategory_;
    auto chooser = std::make_shared<OrderChoosePOIViewController>(
        "地点", category.poi_keyword.value_or(""), category.cat_id.value_or(""), category.poi_type_code.value_or(""),
        godText(&GodProfile::city_name), ui::weakCall(this, &InviteTAViewController::choosePlace), favoriteArray());
    chooser->isFromInviteTA = true;
    chooser->godCityName = godText(&GodProfile::city_name);
    chooser->godCurrentCityName = godText(&GodProfile::current_poi_city);
    chooser->godLocationCoordinate2D = coordinateFromTexts(godText(&GodProfile::lat), godText(&GodProfile::lng));
    if (auto* navigation = navigationController())
        navigation->pushViewController(chooser, true);
}

void InviteTAViewController::pushCouponChooser()
{
    // Usability depends on category and time, so the missing one is asked for first. Going through
    // selectFormRow(TimeRow) picks the right sheet: the category picker without a category, else
    // the time picker.
    if (!selectedGodCategory_ || !selectTimeDataModel_) {
        selectFormRow(TimeRow);
        return;
    }
    if (coupons_.couponListArray().empty())
        return;
    // The chooser gets the two lists as last sorted, and its final argument says whether a coupon
    // is chosen now.
    auto chooser = std::make_shared<ChooseCouponViewController>(
        coupons_.chooseCouponDataSource().value_or(CouponEligibility{}),
        std::array<std::string, 2>{localizedString("Usable Coupon"), localizedString("Unusable Coupon")},
        !coupons_.selectedCouponId().empty());
    chooser->setSelectedCoupon(ui::weakCall(this, &InviteTAViewController::chooseCoupon));
    chooser->setCancelSelectedCoupon(ui::weakAction(this, &InviteTAViewController::cancelCoupon));
    if (auto* navigation = navigationController())
        navigation->pushViewController(chooser, true);
}

void InviteTAViewController::showFavoritePlaces()
{
    // The test must come first, since the favourites are dereferenced in the call.
    if (haveFavorite())
        SelectFavoritePOIViewController::presentOver(*this, *favoriteArray(), ui::weakCall(this, &InviteTAViewController::choosePlace));
}

// ---- Choices ----

void InviteTAViewController::setOrderTitles()
{
    const auto title = localizedString("Order TA");
    if (orderTAButton_)
        orderTAButton_->setTitle(title);
    setTitle(title);
}

void InviteTAViewController::chooseCategory(const std::shared_ptr<GodCategory>& category)
{
    if (!category)
        return;
    // Picking the same category again keeps place, time and coupon, and only refreshes the
    // favourites. An online category has no favourites to load and runs through the full change
    // below even when it is unchanged.
    if (selectedGodCategory_ && selectedGodCategory_->cat_id == category->cat_id && !isOnlineCategory(category)) {
        getFavoriteList();
        return;
    }
    selectedGodCategory_ = category;
    hideAddress_ = isOnlineCategory(category);
    // The place was looked for with the former category's search terms, so it is not carried over.
    // The chosen time is kept.
    kvrMapPOIViewModel_.reset();
    setOrderTitles();
    const auto price = category->price.value_or("");
    // Stays without a value when no time is chosen or the category has no price; the minimums are
    // then not tested and only the city can make a coupon unusable.
    std::optional<Money> amount;
    if (selectTimeDataModel_ && !price.empty())
        amount = InviteTACoupons::wholeAmount(price, durationText());
    coupons_.sort(categoryIdOf(category), godCityName(), amount);
    // The chosen coupon goes whatever its limits, as it was picked for the former category.
    coupons_.drop();
    reloadTable();
    if (!hideAddress_)
        getFavoriteList();
}

// A new time changes the amount, so the coupons are sorted again, but the chosen coupon goes only
// if its minimum is no longer met. At 49.9, going from 3 hours to 1 takes the amount from 49 × 3 =
// 147 to 49, which drops a coupon with a minimum of 100. A missing price counts as 0.
void InviteTAViewController::chooseTime(const SelectTimeDataModel& time)
{
    selectTimeDataModel_ = time;
    const auto amount =
        InviteTACoupons::wholeAmount(selectedGodCategory_ ? selectedGodCategory_->price.value_or("") : "", durationText());
    coupons_.sort(categoryIdOf(selectedGodCategory_), godCityName(), amount);
    coupons_.dropWhenBelowMinimum(amount);
    reloadTable();
}

// No price depends on the place, so redrawing its single row is enough.
void InviteTAViewController::choosePlace(const std::shared_ptr<KVRMapPOIViewModel>& place)
{
    kvrMapPOIViewModel_ = place;
    reloadPlaceRow();
}

// The whole table is redrawn because the coupon changes the total as well as its own row. Null
// leaves the earlier choice in place.
void InviteTAViewController::chooseCoupon(const std::shared_ptr<const Coupon>& coupon)
{
    if (coupon)
        coupons_.choose(*coupon);
    reloadTable();
}

void InviteTAViewController::cancelCoupon()
{
    coupons_.drop();
    reloadTable();
}

// ---- Coupons ----

void InviteTAViewController::getUserCouponList()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    // Built before the god's profile has arrived: without the god's city.
    auto request = std::make_shared<GetUserCouponListRequest>(MySelfSingleton::sharedInstance().token(), "1", "1", 0,
                                                              std::nullopt, "", "");
    request->start(ui::weakCall(this, &InviteTAViewController::couponsArrived),
                   ui::weakAction(this, &InviteTAViewController::hideHuds));
}

void InviteTAViewController::couponsArrived(const std::shared_ptr<net::Request>& request)
{
    // Comes before the reply is looked at, so that a failure message shown next is not taken down
    // with the loading one.
    hideHuds();
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kReplyHudSeconds);
        return;
    }
    // No value means no category is selected yet, which limits the first list to coupons without a
    // category limit.
    std::optional<std::string> selected;
    if (selectedGodCategory_)
        selected = categoryIdOf(selectedGodCategory_);
    coupons_.loaded(KvrModelMapper::modelsFromJson<Coupon>(reply.result), selected);
    // When the screen was opened with a category, the count shrinks from every loaded coupon to
    // the usable ones: of five loaded with three usable, the row says "有3张优惠券". This has to
    // precede keepCountText(), which would otherwise keep the text for five.
    if (godCategory_)
        getCurrentCategoryCouponCount();
    coupons_.keepCountText();
    reloadTable();
}

// Sorts for the category the screen was opened with, not the selected one, and without an amount,
// so no minimum is tested. If the profile has not arrived yet, city-limited coupons land among the
// unusable until the next sorting.
void InviteTAViewController::getCurrentCategoryCouponCount()
{
    coupons_.sort(categoryIdOf(godCategory_), godCityName(), std::nullopt);
}

} // namespace kvr
