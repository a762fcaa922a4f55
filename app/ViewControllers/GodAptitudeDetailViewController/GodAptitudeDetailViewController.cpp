/*
 * Fills a two-section table from one category and a growing list of ratings. Loading the view asks
 * for the first ratings page; the footer asks for later ones. Each load takes a ticket from
 * pages_, the request's callbacks carry it back, and an accepted page is appended to dataSource_
 * before the table is reloaded. The table methods then read dataSource_ with an offset of two,
 * since the satisfaction and header rows come first in section 1. Those two rows and the detail
 * rows are single cell instances, refilled from the one lazily built view model whenever the table
 * asks for them.
 */
#include "ViewControllers/GodAptitudeDetailViewController/GodAptitudeDetailViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/GodRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Views/GodAptitudeDetailEvaluationCell/GodAptitudeDetailEvaluationCell.h"

#include "foundation/Log.h"
#include "net/Request.h"
#include "ui/RefreshControl.h"
#include "ui/WeakCall.h"

#include <any>
#include <limits>

namespace kvr {
namespace {

constexpr double kAptitudeRateHeaderFontSize = 15;

/// Every run of `text` in one font, its colours kept.
ui::AttributedString inOneFont(ui::AttributedString text, const ui::Font& font)
{
    for (auto& run : text.runs)
        run.font = font;
    return text;
}

} // namespace

// A null category becomes an empty one, so the other methods can dereference godCategory_ without
// a check.
GodAptitudeDetailViewController::GodAptitudeDetailViewController(std::shared_ptr<GodCategory> godCategory, std::optional<std::string> godId)
    : godCategory_(godCategory ? std::move(godCategory) : std::make_shared<GodCategory>()), godId_(std::move(godId))
{
}

// Built on the first call and then kept, so the tab title, the cells and the row heights all read
// the same instance. References to it stay good for as long as the controller lives.
const GodCategoryViewModel& GodAptitudeDetailViewController::godCategoryViewModel()
{
    if (!godCategoryViewModel_)
        godCategoryViewModel_.emplace(godCategory_);
    return *godCategoryViewModel_;
}

std::string GodAptitudeDetailViewController::titleForPagerTabStripViewController(ZpPagerTabStripViewController&)
{
    return godCategoryViewModel().godCategoryName;
}

const std::shared_ptr<ui::TableView>& GodAptitudeDetailViewController::tableView()
{
    if (!tableView_) {
        tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
        tableView_->setBackgroundColor(ui::Color::white(0.973));
        tableView_->separatorColor = ui::Color::white(0.898);
        tableView_->showsVerticalScrollIndicator = false;
        // shared_from_this() needs a shared_ptr that already owns the controller, so tableView()
        // must not be called from the constructor or on a controller made on the stack.
        auto self = std::static_pointer_cast<GodAptitudeDetailViewController>(shared_from_this());
        tableView_->setDataSource(self);
        tableView_->setDelegate(self);
        // cellForRow dequeues by this identifier and casts the result statically, so the class
        // registered here and the one in that cast must stay the same.
        tableView_->registerCellClass<GodAptitudeDetailEvaluationCell>(kEvaluationCellIdentifier);
    }
    return tableView_;
}

const std::shared_ptr<GodAptitudeDetailImagesCell>& GodAptitudeDetailViewController::godAptitudeDetailImagesCell()
{
    if (!godAptitudeDetailImagesCell_) {
        godAptitudeDetailImagesCell_ = std::make_shared<GodAptitudeDetailImagesCell>();
        // The controller owns the cell and the cell holds this block, so a strong pointer here
        // would make a cycle and neither would be freed.
        godAptitudeDetailImagesCell_->setImageViewTapActionBlock([weak = std::weak_ptr<ui::ViewController>(weak_from_this())](size_t index) {
            if (const auto self = weak.lock())
                static_cast<GodAptitudeDetailViewController&>(*self).showPicture(index);
        });
    }
    return godAptitudeDetailImagesCell_;
}

void GodAptitudeDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    automaticallyAdjustsScrollViewInsets = false;
    const auto& table = tableView();
    table->setTableFooterView(std::make_shared<ui::View>());
    auto footer = ui::RefreshControl::footer(ui::weakCall(this, &GodAptitudeDetailViewController::tableViewFooterRefresh));
    footer->refreshingTitleHidden = true;
    footer->setTitle("", ui::RefreshControl::State::Idle);
    table->setRefreshFooter(footer);
    pages_.attach(*table);
    view()->addSubview(table);
    // Asked for last, once the table, its footer and pages_ are connected, because the reply ends
    // in a reload of that table.
    getRateListRequest(true);
}

void GodAptitudeDetailViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
    // A page of the pager: its view already starts below the bars.
    tableView()->setFrame(view()->bounds());
    tableView()->separatorInset = ui::EdgeInsets{};
}

// Ratings.

void GodAptitudeDetailViewController::tableViewFooterRefresh() { getRateListRequest(false); }

void GodAptitudeDetailViewController::getRateListRequest(bool firstPage)
{
    // A first page always gets a ticket, while beginMore() may give none; in that case nothing is
    // sent and no spinner appears. The std::optional wrapper gives both arms of the conditional
    // the same type.
    const auto ticket = firstPage ? std::optional(pages_.beginRefresh()) : pages_.beginMore();
    if (!ticket)
        return;
    // Shown only once a ticket is held, so that every spinner has a request whose callback,
    // pageArrived or pageFailed, takes it down again.
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    auto request = std::make_shared<GetPlayOrderRateListRequest>(MySelfSingleton::sharedInstance().token(), godId_, godCategory_->cat_id,
                                                                 static_cast<std::size_t>(ticket->page));
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // The callbacks copy the ticket because the local one is gone when they run. They hold the
    // controller weakly, so a reply that comes after the screen is closed is dropped instead of
    // touching a dead object.
    request->start(
        [weak, ticket = *ticket](const std::shared_ptr<net::Request>& done) {
            if (const auto self = weak.lock())
                static_cast<GodAptitudeDetailViewController&>(*self).pageArrived(ticket, done);
        },
        [weak, ticket = *ticket](const std::shared_ptr<net::Request>& failed) {
            if (const auto self = weak.lock())
                static_cast<GodAptitudeDetailViewController&>(*self).pageFailed(ticket, failed);
        });
}

void GodAptitudeDetailViewController::pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    // Hidden before anything else, as the early return below would otherwise leave the spinner up.
    KvrNestUtility::hideHudInView(view().get());
    const auto rows = pages_.takePage(ticket, KvrResult::of(*request), view().get(), 0.5);
    if (!rows)
        return;
    // Rows are added to the end and never cleared; that fits because the first page is asked for
    // only once, from viewDidLoad. Null entries are skipped, so dataSource_ holds no null
    // pointers.
    for (const auto& rate : KvrModelMapper::modelsFromJson<GodCategoryEvaluation>(*rows))
        if (rate)
            dataSource_.push_back(std::make_shared<GodCategoryEvaluationViewModel>(rate));
    tableView()->reloadData();
}

void GodAptitudeDetailViewController::pageFailed(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    KvrNestUtility::hideHudInView(view().get());
    pages_.pageFailed(ticket);
    // Only load-more failures are logged. The request may be null here, and its status is then
    // written as 0.
    if (ticket.kind == KvrPagedLoad::Kind::More)
        KVR_LOGE("ratings page {} failed: HTTP status {}", ticket.page, request ? request->responseStatusCode() : 0);
}

void GodAptitudeDetailViewController::showPicture(size_t index)
{
    const auto& urls = godCategoryViewModel().godCategoryImageURLs;
    // The index has to fit both lists: the URLs, which may be fewer than the picture views, and
    // the views, which may be fewer than the URLs. The browser still receives every URL, so it can
    // page beyond the pictures in the row.
    if (index >= urls.size() || index >= GodAptitudeDetailImagesCell::kPictureCount)
        return;
    const std::vector<std::any> photos(urls.begin(), urls.end());
    KvrNestUtility::showPhotoBrowserWithPhotoURLArray(photos, index, *this, godAptitudeDetailImagesCell()->imageViewArray()[index]);
}

// The table.

long GodAptitudeDetailViewController::numberOfRows(ui::TableView&, long section)
{
    // The extra two are the satisfaction row and the ratings header. Ten ratings give 12 rows in
    // section 1, with the ratings in rows 2 to 11.
    return section == 0 ? kDetailRowCount : static_cast<long>(dataSource_.size()) + 2;
}

std::shared_ptr<ui::TableViewCell> GodAptitudeDetailViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    const auto& model = godCategoryViewModel();
    if (path.section == 0)
        return detailCell(path.row);
    if (path.row == 0) {
        godAptitudeDetailSatisfaction()->configWithGodCategoryViewModel(model);
        return godAptitudeDetailSatisfaction_;
    }
    if (path.row == 1)
        return godAptitudeDetailRateHeaderCell();
    // Row 2 shows dataSource_[0], row 3 dataSource_[1], and so on. The index is not checked, so
    // any change to dataSource_ must be followed by a reload to keep the table's row count in
    // step.
    auto cell = std::static_pointer_cast<GodAptitudeDetailEvaluationCell>(table.dequeueReusableCell(kEvaluationCellIdentifier, path));
    if (const auto& rate = dataSource_[static_cast<size_t>(path.row - 2)])
        cell->configWithGodOrderRateViewModel(*rate);
    return cell;
}

std::shared_ptr<ui::TableViewCell> GodAptitudeDetailViewController::detailCell(long row)
{
    const auto& model = godCategoryViewModel();
    // The cells are of different classes but share the configure call, so a generic lambda fills
    // each one and returns it as the base type the table expects.
    const auto filled = [&model](const auto& cell) -> std::shared_ptr<ui::TableViewCell> {
        cell->configWithGodCategoryViewModel(model);
        return cell;
    };
    // The order of the cases must match the heights array in heightForRow, or a row would be given
    // another row's height.
    switch (row) {
    case 0: return filled(godAptitudeDetailGameNameCell());
    case 1: return filled(godAptitudeDetailGameLevelCell());
    case 2: return filled(godAptitudeDetailGamePositionCell());
    case 3: return filled(godAptitudeDetailPropertyCell());
    case 4: return filled(godAptitudeDetailIntroductionsCell());
    default: return filled(godAptitudeDetailImagesCell());
    }
}

const std::shared_ptr<ui::TableViewCell>& GodAptitudeDetailViewController::godAptitudeDetailRateHeaderCell()
{
    if (!godAptitudeDetailRateHeaderCell_) {
        godAptitudeDetailRateHeaderCell_ = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
        godAptitudeDetailRateHeaderCell_->selectionStyle = ui::TableViewCellSelectionStyle::None;
    }
    // The font and text are set on every call, not just at creation. The text's runs carry fonts
    // of their own, so inOneFont replaces them to match the label.
    const auto font = ui::Font::systemFont(kAptitudeRateHeaderFontSize);
    godAptitudeDetailRateHeaderCell_->textLabel()->setFont(font);
    godAptitudeDetailRateHeaderCell_->textLabel()->setAttributedText(inOneFont(godCategoryViewModel().godCategoryRateHeaderText, font));
    return godAptitudeDetailRateHeaderCell_;
}

std::optional<double> GodAptitudeDetailViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    const auto& model = godCategoryViewModel();
    if (path.section == 0) {
        // Indexed by row in the same order as detailCell: row 3, for example, is the property cell
        // in both. A row outside the array gets 0 instead of reading past its end.
        const double heights[kDetailRowCount] = {model.godCategoryGameNameCellHeight,     model.godCategoryGameLevelCellHeight,
                                                 model.godCategoryGamePositionCellHeight, model.godCategoryPropertyCellHeight,
                                                 model.godCategoryIntroductionsCellHeight, model.godCategoryImagesCellHeight};
        return path.row >= 0 && path.row < kDetailRowCount ? heights[path.row] : 0;
    }
    if (path.row == 0)
        return model.godCategorySatisfactionCellHeight;
    if (path.row == 1)
        return model.godCategoryRateHeaderCellHeight;
    const auto& rate = dataSource_[static_cast<size_t>(path.row - 2)];
    return rate ? rate->cellHeight : 0.0;
}

std::optional<double> GodAptitudeDetailViewController::heightForHeader(ui::TableView&, long)
{
    // For a double, min() is the smallest positive normal value, about 2.2e-308, not the most
    // negative one. The header is therefore invisible without its height being exactly zero.
    return std::numeric_limits<double>::min();
}

void GodAptitudeDetailViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath)
{
    cell.separatorInset = ui::EdgeInsets{};
}

} // namespace kvr
