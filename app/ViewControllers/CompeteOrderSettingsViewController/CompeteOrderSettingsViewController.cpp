/*
 * Shows a two-section table of switches and turns each flip into a server request whose answer
 * decides what is kept. viewDidLoad reads the shared session: the reminder states are copied into
 * the screen, while category rows point at the session's own objects. cellForRow builds each
 * switch through makeSwitch; its action works out the new state and hands it to send, which notes
 * it in pending_ until the answer. makeSwitch reads pending_ on a reload, so pending_ has to
 * change before the table reloads. The screen counts on a god profile in the session.
 */
#include "ViewControllers/CompeteOrderSettingsViewController/CompeteOrderSettingsViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/GodRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "MySelfSingleton.h"

#include "foundation/Log.h"

namespace kvr {
namespace {

constexpr long kCompeteCategorySection = 0;
constexpr char kCompeteFooterTips[] = "    不抢未身份认证用户及无成功订单记录用户发布的订单";
constexpr double kCompeteNoHeight = 0.01;

// The two reminder rows' keys among the open requests (category rows use their category).
constexpr char kSilenceKey = 's';
// The address serves as the key; the letter itself is not read. A category row uses the address of
// its GodCategory, so it cannot equal either of these.
constexpr char kShieldKey = 'h';

// Anything but "1", an absent value included, counts as off: "1" gives "0", while "0", "" and
// nullopt all give "1".
std::string oppositeState(const std::optional<std::string>& stored) { return stored == "1" ? "0" : "1"; }

} // namespace

void CompeteOrderSettingsViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    automaticallyAdjustsScrollViewInsets = false;
    setTitle("抢单设置");
    tableView_ = std::make_shared<ui::TableView>();
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorInset = ui::EdgeInsets{};
    // shared_from_this() needs a controller that a shared_ptr already owns, so this step cannot
    // move into a constructor.
    const auto self = std::static_pointer_cast<CompeteOrderSettingsViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);

    auto& session = MySelfSingleton::sharedInstance();
    const auto& god = session.god_model();
    // An absent flag is written back to the profile as "0", which also makes the dereference below
    // valid. is_sheild gets its default in the screen's copy alone.
    if (!god->is_silence)
        god->is_silence = "0";
    slienceStatus_ = *god->is_silence;
    shieldStatus_ = god->is_sheild.value_or("0");
    footerTipsLabel_ = std::make_shared<ui::Label>();
    footerTipsLabel_->setFont(ui::Font::systemFont(12));
    footerTipsLabel_->setTextColor(ui::Color::white(0.608));
    footerTipsLabel_->setText(kCompeteFooterTips);
    // The tip is visible while shielding is on; send sets this again after each answer.
    footerTipsLabel_->setHidden(shieldStatus_ == "0");
    // The filter runs at load. A category switched off later keeps its row, since just its
    // open_qiangdan changes, and it is left out the next time the screen is loaded.
    if (god->is_working == "1" && session.cat_list()) {
        for (const auto& category : *session.cat_list())
            if (category && category->open_qiangdan == "1" && category->status == "1")
                catListArray_.push_back(category);
    }
}

void CompeteOrderSettingsViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength();
    // The table starts below the top guide and gives up that much height: with a guide of 64 in a
    // view 667 high it is 603 high and ends at the bottom edge.
    tableView_->setFrame({0, top, bounds.width(), bounds.height() - top});
}

const std::string& CompeteOrderSettingsViewController::godId()
{
    // The method returns a reference, so the fallback has to be static; a local string would be
    // gone before the caller read it.
    static const std::string none;
    const auto& id = MySelfSingleton::sharedInstance().god_model()->god_id;
    return id ? *id : none;
}

// ---- Rows ----

long CompeteOrderSettingsViewController::numberOfRows(ui::TableView&, long section)
{
    return section == kCompeteCategorySection ? static_cast<long>(catListArray_.size()) : 2;
}

// Builds the switch from the stored state or, while a request for the row is open, from the state
// that was sent. With "1" stored and "0" under way it shows off and is locked; once the entry is
// erased, the next reload shows what is stored.
std::shared_ptr<ui::Switch> CompeteOrderSettingsViewController::makeSwitch(bool stored, PendingKey key,
                                                                          void (CompeteOrderSettingsViewController::*action)(ui::Switch&))
{
    auto control = std::make_shared<ui::Switch>();
    control->onTintColor = ui::Color::rgb(0, 185, 239);
    const auto open = pending_.find(key);
    control->setOn(open == pending_.end() ? stored : open->second == "1");
    control->setUserInteractionEnabled(open == pending_.end());
    // The controller is held weakly: it owns the table, the table its cells and a cell its switch,
    // so a strong capture would close a cycle.
    control->addAction(ui::ControlEvent::ValueChanged, [weakSelf = weak_from_this(), action](ui::Control& sender) {
        auto self = std::static_pointer_cast<CompeteOrderSettingsViewController>(weakSelf.lock());
        if (auto* changed = dynamic_cast<ui::Switch*>(&sender); self && changed)
            ((*self).*action)(*changed);
    });
    return control;
}

std::shared_ptr<ui::TableViewCell> CompeteOrderSettingsViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = table.dequeueReusableCell(kCellIdentifier);
    if (!cell) {
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
        cell->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
        cell->separatorInset = {};
    }
    const auto& god = MySelfSingleton::sharedInstance().god_model();
    std::shared_ptr<ui::Switch> control;
    if (path.section == kCompeteCategorySection) {
        const auto& category = catListArray_.at(static_cast<size_t>(path.row));
        cell->textLabel()->setText(category->cat_name.value_or(""));
        // The category's address is the key. It stays valid because catListArray_ holds the
        // category for as long as the screen lives.
        control = makeSwitch(category->open_qiangdan == "1", category.get(), &CompeteOrderSettingsViewController::cometeOrderItemSwitchAction);
        // The tag carries the row to cometeOrderItemSwitchAction: row 2 gives 8890, and 8890 -
        // 8888 gives 2 again.
        control->setTag(kCategorySwitchTag + path.row);
    } else if (path.row == 0) {
        cell->textLabel()->setText("静音模式");
        control = makeSwitch(god->is_silence == "1", &kSilenceKey, &CompeteOrderSettingsViewController::remindSettingSwitchAction);
    } else {
        cell->textLabel()->setText("屏蔽未认证用户的订单");
        control = makeSwitch(god->is_sheild == "1", &kShieldKey, &CompeteOrderSettingsViewController::sheildUnauthSwitchAction);
    }
    control->setAccessibilityLabel(cell->textLabel()->text() + "开关");
    // A reused cell gets a new switch, which replaces the one from its former row together with
    // that switch's tag and action.
    cell->setAccessoryView(control);
    return cell;
}

std::optional<double> CompeteOrderSettingsViewController::heightForHeader(ui::TableView&, long section)
{
    // viewForHeader tests the same condition, and the two have to agree: no categories means no
    // header view and no space for one.
    return section == kCompeteCategorySection && catListArray_.empty() ? 0 : 22;
}

std::shared_ptr<ui::View> CompeteOrderSettingsViewController::viewForHeader(ui::TableView&, long section)
{
    if (section == kCompeteCategorySection && catListArray_.empty())
        return nullptr;
    const double width = view()->bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, 20});
    header->setBackgroundColor(ui::Color::white(0.973));
    auto title = std::make_shared<ui::Label>(ui::Rect{14, 0, width / 2, 20});
    title->setFont(ui::Font::systemFont(12));
    title->setTextColor(ui::Color::white(0.608));
    title->setText(section == kCompeteCategorySection ? "抢单品类" : "提醒设置");
    header->addSubview(title);
    return header;
}

std::optional<double> CompeteOrderSettingsViewController::heightForFooter(ui::TableView&, long section)
{
    return section == kCompeteCategorySection ? kCompeteNoHeight : 20;
}

std::shared_ptr<ui::View> CompeteOrderSettingsViewController::viewForFooter(ui::TableView&, long section)
{
    // The same label is handed out each time, so send can show or hide it directly.
    return section == kCompeteCategorySection ? nullptr : footerTipsLabel_;
}

// ---- Switches ----

void CompeteOrderSettingsViewController::send(const std::shared_ptr<KVRZPRRequest>& request, PendingKey key, std::string sent,
                                              const std::string& what, std::function<void()> stored)
{
    // The entry has to be in place before the reload, since makeSwitch reads it to show the sent
    // state and lock the switch.
    pending_[key] = std::move(sent);
    tableView_->reloadData();
    // Both outcomes pass through here first: the entry goes, so the reload that follows shows the
    // stored state on a switch that works again. A null result means the screen is gone, and the
    // handler then returns without storing or showing anything.
    const auto settle = [weakSelf = weak_from_this(), key] {
        auto self = std::static_pointer_cast<CompeteOrderSettingsViewController>(weakSelf.lock());
        if (!self)
            return self;
        self->pending_.erase(key);
        return self;
    };
    request->start(
        [settle, what, stored = std::move(stored)](const std::shared_ptr<net::Request>& done) {
            const auto self = settle();
            if (!self)
                return;
            const auto reply = KvrResult::of(*done);
            if (reply.succeeded()) {
                // This comes before the footer and the reload below, since both read values that
                // it changes.
                stored();
            } else {
                KVR_LOGE("{} was refused: {}", what, reply.msg);
                KvrNestUtility::showTextHudInView(self->view().get(), true, reply.msg, 1.5);
            }
            self->footerTipsLabel_->setHidden(self->shieldStatus_ == "0");
            self->tableView_->reloadData();
        },
        [settle, what](const std::shared_ptr<net::Request>& failed) {
            const auto self = settle();
            if (!self)
                return;
            KVR_LOGE("{} got no answer (HTTP {}): {}", what, failed->responseStatusCode(), failed->responseString());
            // Nothing was stored, so the footer tip needs no update and the reload alone puts the
            // switch back.
            self->tableView_->reloadData();
        });
}

void CompeteOrderSettingsViewController::cometeOrderItemSwitchAction(ui::Switch& sender)
{
    // The tag is turned back into a row and checked against the list before it serves as an index.
    const long row = sender.tag() - kCategorySwitchTag;
    if (row < 0 || static_cast<size_t>(row) >= catListArray_.size())
        return;
    // This copies the shared pointer, and the closure passed to send copies it again, so the
    // category outlives the wait for the answer.
    const auto category = catListArray_[static_cast<size_t>(row)];
    const auto state = oppositeState(category->open_qiangdan);
    auto request = std::make_shared<SetGodCatQiangDanStatusRequest>(MySelfSingleton::sharedInstance().token(), godId(), category->cat_id, state);
    send(request, category.get(), state, "the grabbing of category " + category->cat_id.value_or(""), [category, state] { category->open_qiangdan = state; });
}

void CompeteOrderSettingsViewController::remindSettingSwitchAction(ui::Switch&)
{
    const auto state = oppositeState(slienceStatus_);
    auto request = std::make_shared<SetGodSilenceRequest>(MySelfSingleton::sharedInstance().token(), godId(), state);
    // The closure refers to the controller weakly, so an open request does not keep a closed
    // screen alive through it.
    send(request, &kSilenceKey, state, "silent mode", [weakSelf = weak_from_this(), state] {
        if (auto self = std::static_pointer_cast<CompeteOrderSettingsViewController>(weakSelf.lock()))
            self->storeReminder(&CompeteOrderSettingsViewController::slienceStatus_, &GodInfo::is_silence, state, {"取消静音", "静音中"});
    });
}

void CompeteOrderSettingsViewController::sheildUnauthSwitchAction(ui::Switch&)
{
    // With shieldStatus_ at "0", "1" is sent; on success storeReminder puts "1" in the screen and
    // the profile, and send then unhides the footer tip.
    const auto state = oppositeState(shieldStatus_);
    auto request = std::make_shared<SetShieldUserRequest>(MySelfSingleton::sharedInstance().token(), state);
    send(request, &kShieldKey, state, "shielding", [weakSelf = weak_from_this(), state] {
        if (auto self = std::static_pointer_cast<CompeteOrderSettingsViewController>(weakSelf.lock()))
            self->storeReminder(&CompeteOrderSettingsViewController::shieldStatus_, &GodInfo::is_sheild, state, {"取消屏蔽", "屏蔽中"});
    });
}

void CompeteOrderSettingsViewController::storeReminder(std::string CompeteOrderSettingsViewController::*status,
                                                       std::optional<std::string> GodInfo::*flag, const std::string& state,
                                                       std::pair<const char*, const char*> offAndOnTexts)
{
    // The member pointers let one body serve both reminders. The screen's copy and the profile's
    // flag change together, because the next flip is worked out from the screen's copy while
    // cellForRow reads the profile.
    this->*status = state;
    auto& session = MySelfSingleton::sharedInstance();
    (*session.god_model()).*flag = state;
    // Archiving follows the write to the profile, so that the new flag is part of what is
    // archived.
    session.archive();
    KvrNestUtility::showTextHudInView(view().get(), true, state == "0" ? offAndOnTexts.first : offAndOnTexts.second, 1);
}

} // namespace kvr
