#include "ViewControllers/CompeteOrderDetailViewController/CompeteOrderDetailViewController.h"

#include "DateFormatterUtil.h"
#include "KvrNestUtility.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "ViewControllers/CompeteOrderViewController/CompeteOrderGrab.h"
#include "ViewControllers/RateDetailViewController/RateDetailViewController.h"
#include "ViewControllers/SimpleMapViewController/SimpleMapViewController.h"
#include "Views/CompeteOrderAvatarTableViewCell/CompeteOrderAvatarTableViewCell.h"

#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

#include <fmt/format.h>

namespace kvr {
namespace {

constexpr double kCompeteButtonInset = 10;
constexpr double kCompeteButtonHeight = 40;

double detailTextHeight(const std::string& text, double size)
{
    return KvrNestUtility::sizeForString(text, ui::Screen::main().bounds().width(), ui::Font::systemFont(size)).height;
}

/// `text` with every occurrence of `part` taken out.
std::string withoutPart(std::string text, std::string_view part)
{
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

} // namespace

CompeteButtonState CompeteButtonState::of(const CompeteOrder& order)
{
    const auto& status = order.status.value_or("");
    const auto& request = order.request_status.value_or("");
    if (status == "0") {
        if (request == "6" || request == "7")
            return {"抢TA", true};
        return {request == "10" ? "已取消" : "已被抢", false};
    }
    if (status == "1")
        return {request == "11" ? "已取消" : "已抢单", false};
    if (status == "2")
        return {"抢单成功", false};
    return {"已被抢", false};
}

CompeteOrderDetailViewController::CompeteOrderDetailViewController(std::string title, std::shared_ptr<CompeteOrder> competeOrder,
                                                                   ResponseResult responseResult, std::function<void()> orderCannotCompeteBlock)
    : competeOrder_(competeOrder ? std::move(competeOrder) : std::make_shared<CompeteOrder>()),
      responseResult_(std::move(responseResult)),
      orderCannotCompeteBlock_(std::move(orderCannotCompeteBlock))
{
    setTitle(std::move(title));
    edgesForExtendedLayout = ui::RectEdge::None;
    automaticallyAdjustsScrollViewInsets = false;
}

double CompeteOrderDetailViewController::avatarRowHeight() { return detailTextHeight("星座", 12) + 110 + 20 + 50; }

double CompeteOrderDetailViewController::feeRowHeight(const CompeteOrder& order)
{
    if (order.is_free.value_or("") == "1")
        return 0;
    return detailTextHeight(order.price.value_or(""), 15) + 10 + 10 + detailTextHeight(order.hours.value_or(""), 15) + 10 + 0.5 + 10
        + detailTextHeight(order.total_fee.value_or("") + "元", 15) + 10 + 1;
}

// Load.

void CompeteOrderDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    initUI();
}

void CompeteOrderDetailViewController::initUI()
{
    view()->setBackgroundColor(ui::Color::white(0.973));
    std::weak_ptr<CompeteOrderDetailViewController> self = std::static_pointer_cast<CompeteOrderDetailViewController>(shared_from_this());
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->separatorInset = ui::EdgeInsets{};
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setTableHeaderView(std::make_shared<ui::View>(ui::Rect{{0, 0}, {view()->bounds().width(), 0.5}}));
    tableView_->registerCellClass<CompeteOrderAvatarTableViewCell>(kAvatarCellIdentifier);
    tableView_->registerCell(kCellIdentifier, [](const std::string& identifier) {
        auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, identifier);
        cell->textLabel()->setFont(ui::Font::systemFont(15));
        cell->textLabel()->setTextColor(ui::Color::white(0.608));
        cell->detailTextLabel()->setFont(ui::Font::systemFont(15));
        cell->detailTextLabel()->setTextColor(ui::Color::blackColor());
        cell->setClipsToBounds(true);
        return cell;
    });
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);

    competeButton_ = std::make_shared<ui::Button>();
    competeButton_->setCornerRadius(5);
    competeButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &CompeteOrderDetailViewController::clickCompeteButton));
    view()->addSubview(competeButton_);

    // The god's own price of the order's category, every match in turn.
    for (const auto& category : MySelfSingleton::sharedInstance().cat_list().value_or(GodCategories{}))
        if (category && competeOrder_->play_category && category->cat_id == competeOrder_->play_category)
            competeOrder_->price = category->price.value_or("") + "元";
    changeCompeteButtonStatus();
}

void CompeteOrderDetailViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    tableView_->setFrame(bounds);
    competeButton_->setFrame({{kCompeteButtonInset, bounds.height() - kCompeteButtonInset - kCompeteButtonHeight},
                              {std::max(0.0, bounds.width() - 2 * kCompeteButtonInset), kCompeteButtonHeight}});
}

// The grab.

void CompeteOrderDetailViewController::changeCompeteButtonStatus()
{
    const auto state = CompeteButtonState::of(*competeOrder_);
    competeButton_->setTitle(state.title);
    competeButton_->setBackgroundColor(state.enabled ? themeColor() : ui::Color::clearColor());
    competeButton_->setTitleColor(state.enabled ? ui::Color::whiteColor() : ui::Color::white(0.608));
    competeButton_->titleLabel()->setFont(ui::Font::systemFont(state.enabled ? 18 : 14));
    competeButton_->setEnabled(state.enabled);
}

void CompeteOrderDetailViewController::clickCompeteButton() { godConfirmRequst(); }

void CompeteOrderDetailViewController::godConfirmRequst()
{
    CompeteOrderGrab::send(*this, *competeOrder_, ui::weakCall(this, &CompeteOrderDetailViewController::grabAnswered),
                           ui::weakCall(this, &CompeteOrderDetailViewController::grabFailed));
}

void CompeteOrderDetailViewController::grabAnswered(const KvrResult& reply)
{
    if (reply.succeeded()) {
        const auto status = CompeteOrderGrab::grabbedStatus(reply);
        if (!status)
            return;
        competeOrder_->status = *status;
        changeCompeteButtonStatus();
        if (responseResult_)
            responseResult_(*status);
        return;
    }
    if (orderCannotCompeteBlock_)
        orderCannotCompeteBlock_();
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 1, [weak] {
        const auto self = weak.lock();
        if (auto* navigation = self ? self->navigationController() : nullptr; navigation && navigation->topViewController() == self)
            navigation->popViewController(true);
    });
}

void CompeteOrderDetailViewController::grabFailed(const net::Request& request)
{
    KVR_LOGE("{}", request.responseStatusCode());
}

// The rows.

bool CompeteOrderDetailViewController::isOnline() const { return competeOrder_->is_online.value_or("") == "1"; }

long CompeteOrderDetailViewController::numberOfRows(ui::TableView&, long section) { return section == 1 ? 3 : 1; }

std::shared_ptr<ui::TableViewCell> CompeteOrderDetailViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    if (path.section == 0)
        return customerRow(table, path);
    if (path.section == 1)
        return orderRow(table, path);
    const auto& fee = feeForOrderDetailTableViewCell();
    fee->configWithCompeteOrder(*competeOrder_);
    return fee;
}

const std::shared_ptr<FeeForOrderDetailTableViewCell>& CompeteOrderDetailViewController::feeForOrderDetailTableViewCell()
{
    if (!feeForOrderDetailTableViewCell_)
        feeForOrderDetailTableViewCell_ = std::make_shared<FeeForOrderDetailTableViewCell>(ui::TableViewCellStyle::Default, "");
    return feeForOrderDetailTableViewCell_;
}

std::shared_ptr<ui::TableViewCell> CompeteOrderDetailViewController::customerRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::static_pointer_cast<CompeteOrderAvatarTableViewCell>(table.dequeueReusableCell(kAvatarCellIdentifier, path));
    cell->configureWithCompeteOrder(*competeOrder_);
    cell->photoImageViewTapActionBlock = ui::weakCall(this, &CompeteOrderDetailViewController::openAvatar);
    cell->rateViewTapActionBlock = ui::weakAction(this, &CompeteOrderDetailViewController::openReceivedRatings);
    return cell;
}

std::shared_ptr<ui::TableViewCell> CompeteOrderDetailViewController::orderRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = table.dequeueReusableCell(kCellIdentifier, path);
    const auto& order = *competeOrder_;
    cell->setAccessoryView(nullptr);
    switch (path.row) {
    case 0:
        cell->textLabel()->setText("品类");
        cell->detailTextLabel()->setText(order.play_category_name.value_or(""));
        break;
    case 1:
        cell->textLabel()->setText("时间");
        cell->detailTextLabel()->setText(fmt::format("{} {}{}", DateFormatterUtil::formatterOrderListCellBeginTime(order.begin_time.value_or("")),
                                                     order.hours.value_or(""), order.unit.value_or("")));
        break;
    default:
        cell->textLabel()->setText("地点");
        cell->detailTextLabel()->setText(order.play_poi_name.value_or(""));
        cell->setAccessoryView(std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow")));
        break;
    }
    return cell;
}

std::optional<double> CompeteOrderDetailViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    if (path.section == 0)
        return avatarRowHeight();
    if (path.section == 1)
        return path.row == 2 && isOnline() ? 0 : kRowHeight;
    return feeRowHeight(*competeOrder_);
}

void CompeteOrderDetailViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath)
{
    cell.separatorInset = ui::EdgeInsets{};
}

void CompeteOrderDetailViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    if (path.section != 1 || path.row != 2 || isOnline())
        return;
    const auto& order = *competeOrder_;
    auto map = std::make_shared<SimpleMapViewController>(1, order.play_poi_name, order.play_poi_address, order.play_poi_lat.value_or(""),
                                                         order.play_poi_lng.value_or(""));
    if (auto* navigation = navigationController())
        navigation->pushViewController(map, true);
}

void CompeteOrderDetailViewController::openAvatar(const std::shared_ptr<ui::ImageView>& avatar)
{
    const std::vector<std::any> photos{withoutPart(competeOrder_->customer_avatar.value_or(""), kThumbnailSuffix)};
    KvrNestUtility::showPhotoBrowserWithPhotoURLArray(photos, 0, *this, avatar);
}

void CompeteOrderDetailViewController::openReceivedRatings()
{
    if (ns::TextValue::intValue(competeOrder_->customer_rate_count.value_or("")) == 0)
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<RateDetailViewController>(*competeOrder_), true);
}

} // namespace kvr
