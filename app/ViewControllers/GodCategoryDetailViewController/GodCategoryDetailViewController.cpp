/*
 * Shows one category of a user's profile above its ratings, with a button for ordering from that
 * user. Loading the view builds the table and, for someone else's category, the button, then asks
 * for the first ratings page; the footer asks for more. Each request carries a ticket from pages_,
 * and only replies that pages_ accepts add to rates_ and reload the table. Either view model
 * passed in may be null: without a category model the table has no rows, and that is what lets the
 * row methods use the model unchecked.
 */
#include "ViewControllers/GodCategoryDetailViewController/GodCategoryDetailViewController.h"

#include "KvrNestUtility.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/GodRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/InviteTAViewController/InviteTAViewController.h"
#include "Views/GodAptitudeDetailEvaluationCell/GodAptitudeDetailEvaluationCell.h"

#include "ui/WeakCall.h"
#include "ui/NavigationController.h"
#include "ui/RefreshControl.h"
#include "ui/Screen.h"

#include <any>
#include <fmt/format.h>

namespace kvr {

GodCategoryDetailViewController::GodCategoryDetailViewController(std::shared_ptr<UserProfileViewModel> userProfileViewModel,
                                                                 long categoryIndex,
                                                                 std::shared_ptr<CategoryDetailViewModel> categoryDetailViewModel)
    : userProfileViewModel_(std::move(userProfileViewModel)),
      categoryIndex_(categoryIndex),
      categoryDetailViewModel_(std::move(categoryDetailViewModel))
{
}

// Without a profile the category counts as someone else's, so the order button is made.
bool GodCategoryDetailViewController::isOwnCategory() const
{
    return userProfileViewModel_ && userProfileViewModel_->userToken() == MySelfSingleton::sharedInstance().user_token();
}

void GodCategoryDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(fmt::format("{}的资质", userProfileViewModel_ ? userProfileViewModel_->nickNameText : std::string()));
    view()->setBackgroundColor(ui::Color::whiteColor());
    automaticallyAdjustsScrollViewInsets = false;
    // Keeps the view from extending under the bars, which is why the layout can start the table at
    // y = 0.
    edgesForExtendedLayout = ui::RectEdge::None;
    // Needs a shared_ptr that already owns the controller; shared_from_this() fails without one.
    auto self = std::static_pointer_cast<GodCategoryDetailViewController>(shared_from_this());

    tableView_ = std::make_shared<ui::TableView>();
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->registerCellClass<GodAptitudeDetailEvaluationCell>(kRateCellIdentifier);
    view()->addSubview(tableView_);
    // The footer belongs to the table, which the controller owns, so its callback holds the
    // controller weakly to avoid a cycle.
    auto footer = ui::RefreshControl::footer(ui::weakCall(this, &GodCategoryDetailViewController::tableViewFooterRefresh));
    footer->refreshingTitleHidden = true;
    footer->setTitle("", ui::RefreshControl::State::Idle);
    tableView_->setRefreshFooter(footer);
    pages_.attach(*tableView_);

    // The button exists only in this case, and viewDidLayoutSubviews tests the pointer to decide
    // whether to leave room for it. It is decided once, when the view loads.
    if (!isOwnCategory()) {
        createOrderButton_ = std::make_shared<ui::Button>(ui::Button::Type::Custom);
        createOrderButton_->setBackgroundColor(ui::Color::rgb(0, 185, 239));
        createOrderButton_->setTitle("下单");
        createOrderButton_->setTitleColor(ui::Color::whiteColor());
        createOrderButton_->titleLabel()->setFont(ui::Font::systemFont(18));
        createOrderButton_->addAction(ui::ControlEvent::TouchUpInside,
                                      ui::weakAction(this, &GodCategoryDetailViewController::createOrderButtonAction));
        view()->addSubview(createOrderButton_);
    }
    // Comes after the table is built because pageArrived reloads tableView_ without a null check.
    getRateListRequest(true);
}

void GodCategoryDetailViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    const double bottom = createOrderButton_ ? kOrderButtonHeight : 0;
    // The table ends where the button begins, or at the bottom edge when there is none. The limit
    // of 0 covers a view shorter than the button.
    tableView_->setFrame({0, 0, bounds.width(), std::max(0.0, bounds.height() - bottom)});
    tableView_->separatorInset = ui::EdgeInsets{};
    if (createOrderButton_)
        createOrderButton_->setFrame({0, bounds.height() - kOrderButtonHeight, bounds.width(), kOrderButtonHeight});
}

// Ratings.

void GodCategoryDetailViewController::tableViewFooterRefresh() { getRateListRequest(false); }

void GodCategoryDetailViewController::getRateListRequest(bool firstPage)
{
    // beginMore() may give no ticket, and the call then ends without a request. A first page
    // always has one.
    const auto ticket = firstPage ? std::optional(pages_.beginRefresh()) : pages_.beginMore();
    if (!ticket)
        return;
    // The two arms differ in type, so the conditional yields a temporary, and binding it to a
    // const reference keeps it alive to the end of the function.
    const auto& profile = userProfileViewModel_ ? userProfileViewModel_->userProfile : nullptr;
    // Any missing link in the chain gives an empty id instead of a null dereference. The request
    // is still sent, without that id.
    const auto godId = profile && profile->god_model ? profile->god_model->god_id : std::nullopt;
    const auto categoryId = categoryDetailViewModel_ && categoryDetailViewModel_->godCategory
                                ? categoryDetailViewModel_->godCategory->cat_id
                                : std::nullopt;
    auto request = std::make_shared<GetPlayOrderRateListRequest>(MySelfSingleton::sharedInstance().token(), godId, categoryId,
                                                                 static_cast<std::size_t>(ticket->page));
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // Both callbacks keep their own copy of the ticket, since the local one ends with this call,
    // and lock the weak pointer so that a late reply does nothing once the controller is gone.
    request->start(
        [weak, ticket = *ticket](const std::shared_ptr<net::Request>& done) {
            if (const auto self = weak.lock())
                static_cast<GodCategoryDetailViewController&>(*self).pageArrived(ticket, done);
        },
        [weak, ticket = *ticket](const std::shared_ptr<net::Request>&) {
            // A failed request only gives its ticket back, with nothing shown to the user. A reply
            // that arrives but reports an error is handled in pageArrived, which shows its
            // message.
            if (const auto self = weak.lock())
                static_cast<GodCategoryDetailViewController&>(*self).pages_.pageFailed(ticket);
        });
}

void GodCategoryDetailViewController::pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    // The ticket is given back on this path too; every ticket must end in pageFailed or
    // pageArrived so that pages_ learns how its load came out.
    if (!reply.succeeded()) {
        pages_.pageFailed(ticket);
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 1.5);
        return;
    }
    const auto rates = KvrModelMapper::modelsFromJson<GodCategoryEvaluation>(reply.result);
    // pages_ is told whether the page was empty and decides if it counts. On false the rows are
    // dropped and the table is left as it was.
    if (!pages_.pageArrived(ticket, rates.empty()))
        return;
    for (const auto& rate : rates)
        rates_.push_back(std::make_shared<GodCategoryEvaluationViewModel>(rate));
    tableView_->reloadData();
}

// Actions.

bool GodCategoryDetailViewController::mainTabBarControllerShowLoginViewController()
{
    return MainTabBarController::showLoginForVisitor(*this);
}

void GodCategoryDetailViewController::createOrderButtonAction()
{
    // A visitor is sent to the login screen and the order is not opened; the button has to be
    // pressed again afterwards.
    if (mainTabBarControllerShowLoginViewController())
        return;
    // Missing models do not stop the order screen: it is given an empty token or a null category
    // in their place.
    auto order = std::make_shared<InviteTAViewController>(
        userProfileViewModel_ ? userProfileViewModel_->userToken() : std::string(),
        categoryDetailViewModel_ ? categoryDetailViewModel_->godCategory : nullptr);
    order->setTitle(localizedString("Order TA"));
    if (auto* navigation = navigationController())
        navigation->pushViewController(order, true);
}

void GodCategoryDetailViewController::showBigImage(const std::shared_ptr<ui::ImageView>& imageView)
{
    if (!categoryDetailViewModel_)
        return;
    // The browser takes a list, so the single URL is wrapped in one and opened at index 0, with
    // the tapped image view passed along.
    KvrNestUtility::showPhotoBrowserWithPhotoURLArray({std::any(categoryDetailViewModel_->imageURL)}, 0, *this, imageView);
}

// The table.

long GodCategoryDetailViewController::numberOfRows(ui::TableView&, long)
{
    // Zero rows without a model keeps cellForRow and heightForRow from being asked for rows that
    // would dereference it. Otherwise two fixed rows precede the ratings: three ratings make five
    // rows.
    return categoryDetailViewModel_ ? static_cast<long>(rates_.size()) + 2 : 0;
}

std::shared_ptr<ui::TableViewCell> GodCategoryDetailViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    if (path.row == 0) {
        if (!userProfileGodCategoryListCell_) {
            userProfileGodCategoryListCell_ =
                std::make_shared<UserProfileGodCategoryListCell>(ui::TableViewCellStyle::Default, "", 1);
            // The controller owns this cell, so the block must not own the controller in turn;
            // otherwise neither would be released.
            userProfileGodCategoryListCell_->showBigImageBlock =
                [weak = std::weak_ptr<ui::ViewController>(weak_from_this())](const std::shared_ptr<ui::ImageView>& image) {
                    if (const auto self = weak.lock())
                        static_cast<GodCategoryDetailViewController&>(*self).showBigImage(image);
                };
        }
        // The cell is made once but filled on every call, so a reload shows the model's current
        // values.
        userProfileGodCategoryListCell_->configWithCategoryDetailViewModel(*categoryDetailViewModel_, false);
        return userProfileGodCategoryListCell_;
    }
    if (path.row == 1) {
        if (!godAptitudeDetailRateHeaderCell_) {
            godAptitudeDetailRateHeaderCell_ = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
            godAptitudeDetailRateHeaderCell_->selectionStyle = ui::TableViewCellSelectionStyle::None;
            godAptitudeDetailRateHeaderCell_->textLabel()->setFont(ui::Font::systemFont(15));
            godAptitudeDetailRateHeaderCell_->textLabel()->setTextColor(ui::Color::white(0.608));
        }
        godAptitudeDetailRateHeaderCell_->textLabel()->setText(categoryDetailViewModel_->godCategoryRateHeaderText);
        return godAptitudeDetailRateHeaderCell_;
    }
    // Ratings start at row 2, so row 4 shows rates_[2]. The static cast relies on the class
    // registered under this identifier in viewDidLoad.
    auto cell = std::static_pointer_cast<GodAptitudeDetailEvaluationCell>(table.dequeueReusableCell(kRateCellIdentifier, path));
    if (const auto& rate = rates_[static_cast<size_t>(path.row - 2)])
        cell->configWithGodOrderRateViewModel(*rate);
    return cell;
}

std::optional<double> GodCategoryDetailViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    if (path.row == 0)
        return categoryDetailViewModel_->categoryCellHeight;
    if (path.row == 1)
        return categoryDetailViewModel_->godCategoryRateHeaderCellHeight;
    // Uses the same offset of two as cellForRow; change both together, along with the count in
    // numberOfRows.
    const auto& rate = rates_[static_cast<size_t>(path.row - 2)];
    return rate ? rate->cellHeight : 0.0;
}

void GodCategoryDetailViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath path)
{
    // An inset as wide as the screen leaves the line under the ratings header no room, which hides
    // it. The other rows' lines run from edge to edge.
    cell.separatorInset = path.row == 1 ? ui::EdgeInsets{0, 0, 0, ui::Screen::main().bounds().width()} : ui::EdgeInsets{};
}

} // namespace kvr
