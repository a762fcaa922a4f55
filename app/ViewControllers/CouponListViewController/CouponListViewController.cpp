// My coupons: layout, the list, redeeming a code and the dimmed table while the keyboard is up.
#include "ViewControllers/CouponListViewController/CouponListViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/WalletRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "NotifyMessageManager.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/CardHelpViewController/CardHelpViewController.h"
#include "ViewControllers/HistoryCouponsViewController/HistoryCouponsViewController.h"
#include "Views/CouponTableViewCell/CouponTableViewCell.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "ui/BarButtonItem.h"
#include "ui/ConstraintMaker.h"
#include "ui/GestureRecognizer.h"
#include "ui/NavigationController.h"
#include "ui/RefreshControl.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

// Holds the 29-point code box with 8 points above and 8 below; the 1-point line at the bottom lies
// inside the lower gap.
constexpr double kTopBarHeight = 45;
constexpr char kCouponCounter[] = "notify_coupon";
const ui::Color kBackground = ui::Color::white(0.973);
const ui::Color kLine = ui::Color::white(0.898);

} // namespace

// The order of the build steps matters: the table is pinned to the bottom of topView_, so the top
// bar comes first, and the keyboard observer's callback changes hideView_, which buildTable
// creates.
void CouponListViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("My coupon"));
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(kBackground);
    auto help = std::make_shared<ui::Button>(ui::Rect{0, 0, 20, 20});
    help->setBackgroundImage(ui::Image::named("icontishi"));
    help->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { rightItemAction(); });
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(help));
    buildTopBar();
    buildTable();

    keyboardObserver_ = std::make_unique<KeyboardObserver>(
        *this, [this](const KeyboardObserver::Change& change) { dimListForKeyboard(change.showing); });
    keyboardObserver_->startObserving();
    fetchCouponList();
}

// Builds the fixed strip above the table: the code field, the exchange button and a separator
// line. It sets topView_ and sendCodeTextField_, which buildTable and exchangeButtonAction rely
// on.
void CouponListViewController::buildTopBar()
{
    topView_ = std::make_shared<ui::View>();
    topView_->setBackgroundColor(kBackground);
    view()->addSubview(topView_);
    topView_->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().top().equalToSuperview();
        make.height().equalTo(kTopBarHeight);
    });
    auto codeBox = std::make_shared<ui::Label>();
    codeBox->setBackgroundColor(ui::Color::whiteColor());
    codeBox->setBorderWidth(1);
    codeBox->setBorderColor(kLine);
    codeBox->setCornerRadius(3);
    sendCodeTextField_ = std::make_shared<ui::TextField>();
    sendCodeTextField_->setFont(ui::Font::systemFont(14));
    sendCodeTextField_->textAlignment = ui::TextAlignment::Center;
    sendCodeTextField_->clearButtonMode = ui::TextFieldViewMode::Always;
    sendCodeTextField_->keyboardType = ui::KeyboardType::NumbersAndPunctuation;
    // The empty left view keeps 15 points free at the field's leading edge; without leftViewMode
    // set to Always it would not be shown at all times.
    sendCodeTextField_->leftView = std::make_shared<ui::View>(ui::Rect{0, 0, 15, 29});
    sendCodeTextField_->leftViewMode = ui::TextFieldViewMode::Always;
    sendCodeTextField_->setPlaceholder(localizedString("Input for code"));
    sendCodeTextField_->placeholderColor = ui::Color::white(0.756);
    // The label is only the white, bordered background of the field. Both get the same
    // constraints, and the label is added first so that it lies behind the text. On a screen 320
    // wide they run from 10 to 240, which leaves 10 points before the button at 250.
    for (const std::shared_ptr<ui::View>& box : std::initializer_list<std::shared_ptr<ui::View>>{codeBox, sendCodeTextField_}) {
        topView_->addSubview(box);
        box->makeConstraints([](ui::ConstraintMaker& make) {
            make.top().equalToSuperview().offset(8);
            make.left().equalToSuperview().offset(10);
            make.right().equalToSuperview().offset(-80);
            make.height().equalTo(29);
        });
    }
    auto sendButton = std::make_shared<ui::Button>();
    sendButton->setBackgroundColor(themeColor());
    sendButton->setTitle(localizedString("Exchange"));
    sendButton->setTitleColor(ui::Color::whiteColor());
    sendButton->titleLabel()->setFont(ui::Font::systemFont(16));
    sendButton->setCornerRadius(5);
    sendButton->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { exchangeButtonAction(); });
    topView_->addSubview(sendButton);
    sendButton->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(8);
        make.right().equalToSuperview().offset(-10);
        make.size().equalTo(ui::Size{60, 29});
    });
    auto blankLabel = std::make_shared<ui::Label>();
    blankLabel->setBackgroundColor(kLine);
    topView_->addSubview(blankLabel);
    blankLabel->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().equalToSuperview();
        make.height().equalTo(1);
        make.bottom().equalToSuperview();
    });
}

// Builds the table with its header, footer and pull-to-refresh, then lays hideView_ over it. It
// needs topView_ in place, because the table's top constraint refers to it.
void CouponListViewController::buildTable()
{
    const double width = ui::Screen::main().bounds().width();
    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
    tableView_->separatorStyle = ui::TableViewSeparatorStyle::None;
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setBackgroundColor(kBackground);
    tableView_->registerCellClass<CouponTableViewCell>(kCellIdentifier);
    tableView_->setTableHeaderView(std::make_shared<ui::View>(ui::Rect{0, 0, width, 3}));
    auto footView = std::make_shared<ui::View>(ui::Rect{0, 0, width, 22});
    footView->setBackgroundColor(kBackground);
    auto footButton = std::make_shared<ui::Button>(ui::Rect{0, 0, width, 22});
    ui::TextRun link(localizedString("History coupons"), ui::Font::systemFont(14), ui::Color::rgb(195, 195, 195));
    link.underline = true;
    ui::AttributedString title;
    title.append(link);
    footButton->setAttributedTitle(title);
    // The same title is set for the highlighted state, so the link keeps its grey, underlined look
    // while pressed.
    footButton->setAttributedTitle(title, ui::ControlState::Highlighted);
    footButton->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { footButtonAction(); });
    footView->addSubview(footButton);
    tableView_->setTableFooterView(footView);
    // A pull calls tableViewHeaderRefresh, which sends the list request; endRefreshing is what
    // stops the header again.
    tableView_->setRefreshHeader(
        KvrRefreshHeader::headerWithRefreshingTarget(this, &CouponListViewController::tableViewHeaderRefresh));
    view()->addSubview(tableView_);
    tableView_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(topView_, ui::LayoutAttribute::Bottom);
        make.left().right().bottom().equalToSuperview();
    });
    // shared_from_this requires that a shared_ptr already owns the controller when its view loads.
    // The data source and delegate are sibling bases of ui::ViewController, so reaching them from
    // the base pointer takes a dynamic cast.
    auto self = shared_from_this();
    tableView_->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(self));

    hideView_ = std::make_shared<ui::View>();
    hideView_->setBackgroundColor(ui::Color::clearColor());
    // The overlay starts clear and lets touches through to the table. Were interaction left on, it
    // would swallow taps and scrolling even with no keyboard up.
    hideView_->setUserInteractionEnabled(false);
    hideView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [this](ui::GestureRecognizer&) { view()->endEditing(true); }));
    // Added after the table so that it lies above it; its edges follow the table's, so the code
    // field and the exchange button stay reachable while the list is dimmed.
    view()->addSubview(hideView_);
    hideView_->makeConstraints([this](ui::ConstraintMaker& make) { make.edges().equalTo(tableView_); });
}

// The list ---------------------------------------------------------------------------------------

void CouponListViewController::fetchCouponList()
{
    // The token is read afresh for each request. The filter fields go out with their defaults:
    // status "1", and empty texts for type, city and category.
    auto request = std::make_shared<GetUserCouponListRequest>(MySelfSingleton::sharedInstance().token(), couponType_,
                                                              couponStatus_, 0, cityName_, catID_, "");
    request->start([arrived = ui::weakCall(this, &CouponListViewController::couponsArrived)](
                       const std::shared_ptr<net::Request>& done) { arrived(done->responseJSONObject()); },
                   [ended = ui::weakCall(this, &CouponListViewController::endRefreshing)](
                       const std::shared_ptr<net::Request>& failed) {
                       // A failed request leaves dataSource_ and the rows on screen as they were;
                       // only the header is stopped.
                       KVR_LOGW("GetUserCouponList failed: HTTP {}", failed->responseStatusCode());
                       ended();
                   });
}

// Replaces the whole list on success and keeps the old one when the server refuses, showing its
// message instead. The counter is cleared only on success, so a refused load leaves it standing.
void CouponListViewController::couponsArrived(const nlohmann::json& reply)
{
    const auto result = KvrResult::fromReply(reply);
    if (result.succeeded()) {
        NotifyMessageManager::deleteNotifyMessage(kCouponCounter);
        dataSource_ = couponViewModels(KvrModelMapper::modelsFromJson<Coupon>(result.result));
        // Must come after dataSource_ is replaced, since the row count and the cells are read from
        // it.
        tableView_->reloadData();
    } else {
        KvrNestUtility::showTextHudInView(view().get(), true, result.msg, kMessageSeconds);
    }
    endRefreshing();
}

void CouponListViewController::endRefreshing()
{
    // The first load starts from viewDidLoad without the header, so there may be no refresh to end
    // when its reply arrives.
    if (const auto& header = tableView_->refreshHeader(); header && header->isRefreshing())
        header->endRefreshing();
}

std::shared_ptr<ui::TableViewCell> CouponListViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // The static cast holds because buildTable registers CouponTableViewCell under this same
    // identifier; registering another class there would break it.
    auto cell = std::static_pointer_cast<CouponTableViewCell>(table.dequeueReusableCell(kCellIdentifier, path));
    // The row is used as an index without a check, so the table must be reloaded whenever
    // dataSource_ gets shorter. The false marks the coupon as a usable one, not one of the
    // history.
    cell->configWithCouponViewModelIsHistoryCoupon(dataSource_[static_cast<size_t>(path.row)], false);
    return cell;
}

// Redeeming a code -------------------------------------------------------------------------------

void CouponListViewController::exchangeButtonAction()
{
    // Lifts the dimming at once, without waiting for the keyboard observer to report that the
    // keyboard is going away.
    dimListForKeyboard(false);
    view()->endEditing(true);
    const auto code = sendCodeTextField_->text();
    if (code.empty()) {
        KvrNestUtility::showTextHudInView(view().get(), true, "请输入兑换码", kMessageSeconds);
        return;
    }
    // Emptied as soon as the code is taken, before the reply. A second quick tap therefore finds
    // no code and shows the prompt above instead of sending the same code twice.
    sendCodeTextField_->setText("");
    auto request = std::make_shared<ExchangeCouponRequest>(MySelfSingleton::sharedInstance().token(), code);
    request->start([arrived = ui::weakCall(this, &CouponListViewController::exchangeArrived)](
                       const std::shared_ptr<net::Request>& done) { arrived(done->responseJSONObject()); },
                   [](const std::shared_ptr<net::Request>& failed) {
                       KVR_LOGW("ExchangeCoupon failed: HTTP {}", failed->responseStatusCode());
                   });
}

// On refusal only the server's message is shown and nothing else changes. On success the new
// coupon is appended, the message shown, the stored count raised and a full reload started.
void CouponListViewController::exchangeArrived(const nlohmann::json& reply)
{
    const auto result = KvrResult::fromReply(reply);
    if (!result.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, result.msg, kMessageSeconds);
        return;
    }
    // A success without a readable coupon is only logged; the steps below still run, and the
    // reload brings the list from the server. That reload replaces dataSource_ as a whole, so the
    // coupon appended here does not end up in it twice.
    if (auto coupon = KvrModelMapper::modelFromJson<Coupon>(result.result))
        dataSource_.push_back(std::make_shared<const CouponViewModel>(std::move(coupon)));
    else
        KVR_LOGW("ExchangeCoupon answered without a coupon");
    // Appending leaves the indexes of the rows already shown valid until this reload, or the one
    // after the refresh, runs. The weak pointer keeps the callback from holding the table alive
    // once the screen is gone.
    KvrNestUtility::showTextHudInView(view().get(), true, "兑换成功", kMessageSeconds,
                                      [table = std::weak_ptr<ui::TableView>(tableView_)] {
                                          if (auto shown = table.lock())
                                              shown->reloadData();
                                      });
    auto& session = MySelfSingleton::sharedInstance();
    // The count is kept as text, so it goes through an integer and back: "3" becomes 4 and is
    // stored as "4". It must be set before archive() for the new value to be saved.
    session.setCoupon_count(std::to_string(ns::TextValue::intValue(session.coupon_count()) + 1));
    session.archive();
    // Goes through the header, not straight to fetchCouponList, so that the user sees the refresh
    // run.
    if (const auto& header = tableView_->refreshHeader())
        header->beginRefreshing();
}

// The keyboard and the pushed screens ------------------------------------------------------------

void CouponListViewController::dimListForKeyboard(bool dimmed)
{
    // Alpha is set only when dimming. Undimming just makes the colour clear, which hides the view
    // at any alpha, so the 0.5 left behind does no harm.
    if (dimmed) {
        hideView_->setBackgroundColor(ui::Color::blackColor());
        hideView_->setAlpha(0.5);
    } else {
        hideView_->setBackgroundColor(ui::Color::clearColor());
    }
    // The overlay takes taps only while dimmed; its tap recognizer then ends editing, and
    // afterwards touches reach the table again.
    hideView_->setUserInteractionEnabled(dimmed);
}

void CouponListViewController::rightItemAction()
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<CardHelpViewController>(), true);
}

void CouponListViewController::footButtonAction()
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<HistoryCouponsViewController>(), true);
}

} // namespace kvr
