// The responding god's page: its views, the god and the pages of ratings, the list, the bar as the
// list scrolls, the photos, and choosing this god.
#include "ViewControllers/SelectGodDetailViewController/SelectGodDetailViewController.h"

#include "KvrNestUtility.h"
#include "KvrUserKeys.h"
#include "Models/HttpRequest/GodRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"
#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"
#include "Views/GodAptitudeDetailEvaluationCell/GodAptitudeDetailEvaluationCell.h"

#include "foundation/Log.h"
#include "foundation/UserDefaults.h"
#include "ui/ConstraintMaker.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/RefreshControl.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

#include <algorithm>
#include <limits>

namespace kvr {
namespace {

constexpr double kDetailButtonHeight = 50;
constexpr double kDetailMessageSeconds = 1.5;
constexpr double kDetailConfirmSeconds = 0.5;
// min() of a floating type is the smallest positive normal value, not the most negative one. It
// makes a header or footer too thin to see while its height is still not zero.
const double kDetailNoHeight = std::numeric_limits<double>::min();
const ui::Color kDetailTheme = ui::Color::rgb(0, 185, 239);

/// A picture's full-size address: its small-copy suffix removed wherever it stands.
std::string fullSizeUrl(std::string url)
{
    // The search goes on from where the last match was removed, so two copies in a row both go:
    // with S as the suffix, "aSSb" becomes "aSb" and then "ab". The suffix must not be empty,
    // because an empty one would match at the same place for ever.
    const std::string suffix = SelectGodDetailViewModel::kThumbnailSuffix;
    for (auto at = url.find(suffix); at != std::string::npos; at = url.find(suffix, at))
        url.erase(at, suffix.size());
    return url;
}

// Reads one optional field, picked by a pointer to member, and turns both a null response and an
// unset field into an empty string. The constructor can therefore take a null response.
std::string detailText(const std::shared_ptr<ResponseGod>& response, std::optional<std::string> ResponseGod::*field)
{
    return response ? (*response.*field).value_or("") : "";
}

} // namespace

// The three texts are copied out of the response, which is not kept; later changes to it do not
// reach this page.
SelectGodDetailViewController::SelectGodDetailViewController(const std::shared_ptr<ResponseGod>& response, std::string category)
    : godId(detailText(response, &ResponseGod::god_id)),
      orderHours(detailText(response, &ResponseGod::hours)),
      response_id(detailText(response, &ResponseGod::response_id)),
      categoryId(std::move(category))
{
}

void SelectGodDetailViewController::viewDidLoad()
{
    PayingViewController::viewDidLoad();
    // The cover is meant to lie under the clear bar, so the table must not be pushed down by the
    // bar's height; scrollViewDidScroll counts its offset from there.
    automaticallyAdjustsScrollViewInsets = false;
    // The order id is stored under a key made from the user's token, and is read once here. It is
    // empty when nothing is stored.
    playOrderId = ns::UserDefaults::standardUserDefaults()
                      .stringForKey(KvrUserKeys::playOrderId(MySelfSingleton::sharedInstance().token()))
                      .value_or("");
    // The views come before the request, because loading uses the pager attached to the table, and
    // a reply fills the header and reloads the table.
    buildViews();
    getSelectGodInfo(true);
    if (auto* navigation = navigationController())
        navigation->navigationBar().setOverlayColor(ui::Color::clearColor());
}

void SelectGodDetailViewController::buildViews()
{
    view()->setBackgroundColor(ui::Color::white(0.973));
    const double width = ui::Screen::main().bounds().width();
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->separatorInset = ui::EdgeInsets{};
    headerView_ = std::make_shared<UserProfileHeaderView>(ui::Rect{0, 0, width, UserProfileHeaderView::kCoverHeight});
    // Until the first page has arrived there is no model, so taps on the header's pictures do
    // nothing.
    headerView_->photoImageViewTapActionBlock = [this](const ui::ImageViewPtr& from) {
        if (selectGodDetailViewModel_)
            showPhoto(selectGodDetailViewModel_->avatar_image_url, from);
    };
    headerView_->backgroundImageViewTapActionBlock = [this](const ui::ImageViewPtr& from) {
        if (selectGodDetailViewModel_)
            showPhoto(selectGodDetailViewModel_->cover_image_url, from);
    };
    tableView_->setTableHeaderView(headerView_);
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    auto footer = ui::RefreshControl::footer(ui::weakAction(this, &SelectGodDetailViewController::tableViewFooterRefresh));
    footer->refreshingTitleHidden = true;
    footer->setTitle("", ui::RefreshControl::State::Idle);
    tableView_->setRefreshFooter(footer);
    pages_.attach(*tableView_);
    // shared_from_this works only once a shared_ptr owns the controller, which is why this is done
    // on loading and not in the constructor.
    tableView_->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(shared_from_this()));
    tableView_->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(shared_from_this()));

    // This cell and the satisfaction cell appear once each, so they are built here and kept, while
    // the rating rows go through the table's reuse queue.
    categoryDetailCell_ = std::make_shared<SelectGodCategoryDetailCell>();
    categoryDetailCell_->setGodCategoryDetailImageTapActionBlock([this](const ui::ImageViewPtr& from) {
        if (selectGodDetailViewModel_ && selectGodDetailViewModel_->category_image_url)
            showPhoto(*selectGodDetailViewModel_->category_image_url, from);
    });
    satisfactionCell_ = std::make_shared<GodAptitudeDetailSatisfactionCell>();

    selectTAButton_ = std::make_shared<ui::Button>();
    selectTAButton_->setBackgroundColor(kDetailTheme);
    selectTAButton_->setTitle("选TA");
    selectTAButton_->setTitleColor(ui::Color::whiteColor());
    selectTAButton_->addAction(ui::ControlEvent::TouchUpInside,
                               ui::weakAction(this, &SelectGodDetailViewController::selectTAButtonAction));
    view()->addSubview(tableView_);
    view()->addSubview(selectTAButton_);
    // Both views are added before any constraint is made, since the table's bottom is tied to the
    // button's top. The list thus ends above the button and no row is hidden behind it.
    selectTAButton_->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        make.height().equalTo(kDetailButtonHeight);
    });
    tableView_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().right().top().equalToSuperview();
        make.bottom().equalTo(selectTAButton_, ui::LayoutAttribute::Top);
    });
}

void SelectGodDetailViewController::viewWillAppear(bool animated)
{
    PayingViewController::viewWillAppear(animated);
    if (auto* navigation = navigationController())
        navigation->navigationBar().setShadowImage(std::make_shared<ui::Image>());
    // The flag has to be cleared before the scroll handler is called, or colourBar would return
    // early. Calling the handler by hand restores the bar's colour and the title for the current
    // offset when the page comes back.
    dontChangeNavigationBarColor_ = false;
    scrollViewDidScroll(*tableView_);
}

void SelectGodDetailViewController::viewWillDisappear(bool animated)
{
    PayingViewController::viewWillDisappear(animated);
    if (auto* navigation = navigationController()) {
        // The bar belongs to the navigation controller and is shared with other pages, so this
        // page's colour is taken off it on leaving.
        navigation->navigationBar().setOverlayColor(kDetailTheme.withAlpha(0));
        navigation->navigationBar().resetOverlay();
    }
    // From here on colourBar does nothing, so a list still gliding to a stop cannot tint the bar
    // of the next page.
    dontChangeNavigationBarColor_ = true;
}

// ---- Loading ----

void SelectGodDetailViewController::tableViewFooterRefresh() { getSelectGodInfo(!selectGodDetailViewModel_); }

// Loads the god together with the first ratings, or just the next page of ratings. The footer asks
// for a first load as long as there is no model, so pulling it after a failed first load tries
// that again.
void SelectGodDetailViewController::getSelectGodInfo(bool firstLoad)
{
    const auto ticket = firstLoad ? std::optional(pages_.beginRefresh()) : pages_.beginMore();
    // The pager can refuse a further page by giving no ticket; then no request is sent.
    if (!ticket)
        return;
    // Only a first load covers the page with the busy sign; further pages load under the list
    // already shown.
    if (firstLoad)
        KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    auto request = std::make_shared<GetSelectGodInfoRequest>(MySelfSingleton::sharedInstance().token(), godId, categoryId,
                                                             static_cast<std::size_t>(ticket->page), kPageSize);
    const auto arrived = ui::weakCall(this, &SelectGodDetailViewController::pageArrived);
    const auto failed = ui::weakCall(this, &SelectGodDetailViewController::pageFailed);
    // Each callback keeps its own copy of the ticket, so the pager can tell which load a reply
    // belongs to, however late it comes.
    request->start([arrived, ticket = *ticket](const std::shared_ptr<net::Request>& done) { arrived(ticket, done); },
                   [failed, ticket = *ticket](const std::shared_ptr<net::Request>& done) { failed(ticket, done); });
}

// Handles a reply that came back, whether the server accepted the request or not. Every path that
// gives up before the pager has taken the page returns the ticket through pages_.pageFailed, so
// the load does not stay open.
void SelectGodDetailViewController::pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        pages_.pageFailed(ticket);
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kDetailMessageSeconds);
        return;
    }
    // value() throws on JSON that is not an object, so the type is checked first; another kind of
    // result, or one without "rate_list", is read as null.
    const auto rates = KvrModelMapper::modelsFromJson<GodCategoryEvaluation>(
        reply.result.is_object() ? reply.result.value("rate_list", nlohmann::json()) : nlohmann::json());
    // A first page counts only if it brings a god. The test comes before the pager is told of
    // success, so a reply without one ends as a failed load and any model already shown stays. For
    // a More ticket takeFirstPage is not called at all.
    if (ticket.kind == KvrPagedLoad::Kind::Refresh && !takeFirstPage(reply.result)) {
        pages_.pageFailed(ticket);
        return;
    }
    // The pager is told whether the page was empty, and decides whether the page is to be used; if
    // not, the table is not reloaded.
    if (!pages_.pageArrived(ticket, rates.empty()))
        return;
    // takeFirstPage has already given the first page's ratings to the new model, so only later
    // pages hand theirs over here. The model exists by then, because the footer asks for a further
    // page only when there is one.
    if (ticket.kind == KvrPagedLoad::Kind::More)
        selectGodDetailViewModel_->tableViewFooterRefresh(rates);
    tableView_->reloadData();
}

// Builds a new model from the first page and shows it in the header; the table is left to the
// caller. It returns false, with the old model untouched, when no user can be read from
// "god_info".
bool SelectGodDetailViewController::takeFirstPage(const nlohmann::json& result)
{
    const auto godInfo = result.is_object() ? result.value("god_info", nlohmann::json()) : nlohmann::json();
    const auto userDetail = KvrModelMapper::modelFromJson<UserDetail>(godInfo);
    if (!userDetail) {
        KVR_LOGW("a god's detail without \"god_info\": nothing shown");
        return false;
    }
    // The offer is nested inside "god_info". It is looked up after the check above because value()
    // would throw on a null "god_info".
    const auto offer = KvrModelMapper::modelFromJson<GodCategory>(godInfo.value("cat_model", nlohmann::json()));
    const auto rates = KvrModelMapper::modelsFromJson<GodCategoryEvaluation>(result.value("rate_list", nlohmann::json()));
    selectGodDetailViewModel_ = std::make_shared<SelectGodDetailViewModel>(godId, categoryId, userDetail, offer, rates);
    // The hours and the response id come from the response this page was opened with, not from the
    // reply, so they are set again on each new model.
    selectGodDetailViewModel_->setHours(orderHours);
    selectGodDetailViewModel_->setResponse_id(response_id);
    headerView_->configWithSelectGodDetailViewModel(*selectGodDetailViewModel_);
    return true;
}

// Runs when the request itself fails. Unlike a refusal by the server it shows no message: the busy
// sign goes, the ticket is returned and the reply is logged.
void SelectGodDetailViewController::pageFailed(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    pages_.pageFailed(ticket);
    KVR_LOGW("GetSelectGodInfo failed: {}", request->responseString());
}

// ---- The list ----

long SelectGodDetailViewController::numberOfSections(ui::TableView&) { return selectGodDetailViewModel_ ? 2 : 0; }

long SelectGodDetailViewController::numberOfRows(ui::TableView&, long section)
{
    if (!selectGodDetailViewModel_)
        return 0;
    // The second section has one row more than there are ratings, for the satisfaction row at its
    // top: 3 ratings make 4 rows.
    return section == 0 ? 1 : static_cast<long>(selectGodDetailViewModel_->godCategoryEvaluationViewModelList.size()) + 1;
}

std::shared_ptr<ui::TableViewCell> SelectGodDetailViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // The model is used without a check because numberOfSections gives 0 until it exists, so the
    // table has no row to ask about.
    const auto& model = *selectGodDetailViewModel_;
    if (path.section == 0) {
        categoryDetailCell_->configWithSelectGodDetailViewModel(model);
        return categoryDetailCell_;
    }
    if (path.row == 0) {
        satisfactionCell_->configWithSelectGodDetailViewModel(model);
        return satisfactionCell_;
    }
    auto cell = std::dynamic_pointer_cast<GodAptitudeDetailEvaluationCell>(table.dequeueReusableCell(kEvaluationCellIdentifier));
    if (!cell)
        cell = std::make_shared<GodAptitudeDetailEvaluationCell>(ui::TableViewCellStyle::Default, kEvaluationCellIdentifier);
    // Row 0 is the satisfaction row, so row 1 shows rating 0 and row 4 shows rating 3. at() throws
    // if the table and the list disagree.
    cell->configWithGodOrderRateViewModel(*model.godCategoryEvaluationViewModelList.at(static_cast<size_t>(path.row - 1)));
    return cell;
}

// Must sort the rows exactly as cellForRow does, with the same shift by one, or a rating would get
// the height of its neighbour.
std::optional<double> SelectGodDetailViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    const auto& model = *selectGodDetailViewModel_;
    if (path.section == 0)
        return model.godCategoryCategoryDetailCellHeight;
    if (path.row == 0)
        return model.godAptitudeDetailSatisfactionCellHeight;
    return model.godCategoryEvaluationViewModelList.at(static_cast<size_t>(path.row - 1))->cellHeight;
}

std::optional<double> SelectGodDetailViewController::heightForHeader(ui::TableView&, long section)
{
    // The 10 is the gap between the card and the ratings; the first section starts right under the
    // cover.
    return section == 1 ? 10 : kDetailNoHeight;
}

std::optional<double> SelectGodDetailViewController::heightForFooter(ui::TableView&, long) { return kDetailNoHeight; }

void SelectGodDetailViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath path)
{
    // Reused cells may carry another inset, so it is reset each time. The satisfaction row gets a
    // right inset as wide as the screen, which leaves no room for its separator. The card in the
    // first section sets its own inset when it lays out.
    cell.separatorInset = ui::EdgeInsets{};
    if (path.section == 1 && path.row == 0)
        cell.separatorInset.right = ui::Screen::main().bounds().width();
}

// ---- The bar as the list scrolls ----

void SelectGodDetailViewController::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    const double offset = scrollView.contentOffset().y;
    if (offset < 0) {
        // The cover stretches with the pull.
        const auto& cover = headerView_->backgroundImageView();
        auto frame = cover->frame();
        // Moving the top up and growing the height by the same amount keeps the lower edge in
        // place: at an offset of -40 the cover starts at -40 and is 40 higher, so it still ends at
        // kCoverHeight.
        frame.origin.y = offset;
        frame.size.height = UserProfileHeaderView::kCoverHeight - offset;
        cover->setFrame(frame);
        colourBar(0);
    } else {
        // The bar goes from clear to solid in step with the scrolling: half of kBarFadeDistance
        // gives 0.5, and beyond the full distance it stays at 1.
        colourBar(std::min(offset / kBarFadeDistance, 1.0));
    }
    // The nickname is shown only past kTitleDistance and once a model exists; otherwise the title
    // is emptied, so scrolling back up removes it.
    const bool titled = offset > kTitleDistance && selectGodDetailViewModel_;
    setTitle(titled ? selectGodDetailViewModel_->nickName : "");
}

void SelectGodDetailViewController::colourBar(double alpha)
{
    auto* navigation = navigationController();
    if (dontChangeNavigationBarColor_ || !navigation)
        return;
    navigation->navigationBar().setOverlayColor(kDetailTheme.withAlpha(alpha));
}

// ---- Photos ----

void SelectGodDetailViewController::showPhoto(const std::string& url, const ui::ImageViewPtr& from)
{
    // An empty address opens nothing. The page shows small copies, so the suffix is taken off to
    // have the browser load the full picture.
    if (!url.empty())
        KvrNestUtility::showPhotoBrowserWithPhotoURLArray({fullSizeUrl(url)}, 0, *this, from);
}

// ---- Choosing this god ----

void SelectGodDetailViewController::selectTAButtonAction()
{
    // A second tap while the confirmation is on screen is ignored. Once it has been taken off its
    // parent it no longer counts, and the next tap builds a new one from the current model.
    if (customerConfirmResponseView_ && customerConfirmResponseView_->superview())
        return;
    if (!selectGodDetailViewModel_)
        return; // nothing to confirm before the god has loaded
    customerConfirmResponseView_ = CustomerConfirmResponseView::initWithSelectGodDetailViewModel(selectGodDetailViewModel_);
    // Both callbacks are set before the view is added, so it cannot be used without them.
    customerConfirmResponseView_->setRequest(ui::weakCall(this, &SelectGodDetailViewController::confirmArrived));
    customerConfirmResponseView_->setCoupon(ui::weakCall(this, &SelectGodDetailViewController::chooseCoupon));
    view()->addSubview(customerConfirmResponseView_);
    customerConfirmResponseView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
}

void SelectGodDetailViewController::confirmArrived(const std::shared_ptr<net::Request>& request,
                                                   const std::shared_ptr<ResponseGod>&, const std::string& payType)
{
    const auto reply = KvrResult::of(*request);
    // The reply's message is shown only when landConfirmation returns false.
    if (!SelectGodViewController::landConfirmation(*this, reply, payType))
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kDetailConfirmSeconds);
}

void SelectGodDetailViewController::chooseCoupon(const CouponEligibility& coupons)
{
    // The chooser needs a navigation controller to be pushed on and the confirmation view that
    // asked for it; without either the call does nothing.
    if (auto* navigation = navigationController(); navigation && customerConfirmResponseView_)
        customerConfirmResponseView_->pushCouponChooser(*navigation, coupons, nullptr);
}

void SelectGodDetailViewController::alipaySuccess()
{
    // The id is copied before endRequest runs, so the order page opens with the id as it stood
    // when the payment succeeded.
    const auto orderId = playOrderId;
    SelectGodViewController::endRequest();
    UnfinishedOrderDetailViewController::pushPaidOrder(*this, orderId, "ridiro");
}

} // namespace kvr
