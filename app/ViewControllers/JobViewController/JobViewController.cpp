/*
 * Loads a list of jobs from the server, lets the user mark one and offers the choice to the
 * profile editor it derives from. viewDidLoad sends the request, and positionsArrived turns the
 * reply into row models and looks for the job already stored in the session. The choice is an
 * optional index into that list; the cells, the taps and the editor's questions all work from it,
 * so the list and the index have to change together. Jobs are compared and handed over by name,
 * not by position.
 */
#include "ViewControllers/JobViewController/JobViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"

#include "foundation/Log.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr double kJobLogoSide = 20;
constexpr double kJobLogoLeft = 15;
constexpr double kJobNameGap = 10;
constexpr double kJobNameTop = 17;
constexpr double kJobMarkSide = 15;
constexpr double kJobMarkRight = 19;

// These are keys for localised texts, used by jobNameArray; the table's rows come from the server
// instead.
constexpr const char* kJobNameKeys[] = {
    "Computer/Internet/communication", "Production/process/manufacturing", "Business/services/self-employed",
    "Financial/banking/investment/insurance", "Cultural/advertising/media", "Entertainment/art/performance",
    "Medical/nursing/pharmaceuticals", "Lawyer/legal", "Education/training", "Civil service/business unit", "Students", "Other",
};

ui::Color jobThemeColour() { return ui::Color::rgb(0, 185, 239); }

} // namespace

// The two texts are read through the member, since the parameter is empty after the move. This
// works only while position is declared before them in the class. The pointer must not be null.
PositionViewModel::PositionViewModel(std::shared_ptr<Position> from)
    : position(std::move(from)), logo_url(position->logo_url.value_or("")), name(position->name.value_or(""))
{
}

JobTableViewCell::JobTableViewCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier),
      modeImg_(std::make_shared<ui::ImageView>()),
      nameLabel_(std::make_shared<ui::Label>()),
      selectedLabel_(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    // Half the side, 7.5 of 15, turns the square label into a round dot, and the clipping below
    // makes its background follow the curve.
    selectedLabel_->setCornerRadius(kJobMarkSide / 2);
    selectedLabel_->setClipsToBounds(true);
    contentView()->addSubview(modeImg_);
    contentView()->addSubview(nameLabel_);
    contentView()->addSubview(selectedLabel_);
}

void JobTableViewCell::config(const PositionViewModel& row, bool chosen)
{
    // A plain light image stands in until the logo has loaded.
    ui::WebImage::shared().setImage(*modeImg_, row.logo_url, colorimage::generateImageWithColor(ui::Color::white(0.973)), nullptr, {.fadeIn = true});
    nameLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    nameLabel_->setText(row.name);
    // Cells are reused, so an unchosen row has to be cleared explicitly or it would keep the mark
    // of the row shown before.
    selectedLabel_->setBackgroundColor(chosen ? jobThemeColour() : ui::Color::clearColor());
    // The name's width follows its text, so new text needs a new layout.
    setNeedsLayout();
}

void JobTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double contentWidth = contentView()->bounds().width();
    const double nameLeft = kJobLogoLeft + kJobLogoSide + kJobNameGap;
    // The name takes its text's width plus one, up to the space left of the mark. With a content
    // width of 320 the name starts at 45 and may be 320 − 45 − 19 − 15 = 241 wide. The lower bound
    // of 0 covers a cell too narrow for any name.
    const double nameWidth = std::min(KvrNestUtility::widthForString(nameLabel_->text(), nameLabel_->font()) + 1,
                                      std::max(0.0, contentWidth - nameLeft - kJobMarkRight - kJobMarkSide));
    nameLabel_->setFrame({nameLeft, kJobNameTop, nameWidth, nameLabel_->sizeThatFits({nameWidth, 0}).height});
    // The logo and the mark are centred on the name, so it must be framed first. A name 20 high
    // has its centre at 27, which puts the logo's top at 17 and the mark's at 19.5.
    const double centre = nameLabel_->frame().midY();
    modeImg_->setFrame({kJobLogoLeft, centre - kJobLogoSide / 2, kJobLogoSide, kJobLogoSide});
    selectedLabel_->setFrame({contentWidth - kJobMarkRight - kJobMarkSide, centre - kJobMarkSide / 2, kJobMarkSide, kJobMarkSide});
}

JobViewController::JobViewController()
    : ProfileFieldEditor("position", localizedString("Processing"), "Job", SaveStyle::Bold),
      userJob_(MySelfSingleton::sharedInstance().position().value_or(""))
{
}

const std::vector<std::string>& JobViewController::jobNameArray()
{
    // Filled at the first call and kept, so later calls return the same texts.
    if (jobNameArray_.empty()) {
        for (const char* key : kJobNameKeys)
            jobNameArray_.push_back(localizedString(key));
    }
    return jobNameArray_;
}

void JobViewController::viewDidLoad()
{
    ProfileFieldEditor::viewDidLoad();
    view()->setBackgroundColor(ui::Color::rgb(239, 239, 244));
    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->registerCellClass<JobTableViewCell>(JobTableViewCell::kReuseIdentifier);
    // The table gets weak references because this controller owns it. shared_from_this requires
    // the controller to be held by a shared_ptr already.
    auto self = std::static_pointer_cast<JobViewController>(shared_from_this());
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    view()->addSubview(tableView_);
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    auto request = std::make_shared<GetPositionListRequest>(MySelfSingleton::sharedInstance().token());
    request->start(ui::weakCall(this, &JobViewController::positionsArrived), ui::weakCall(this, &JobViewController::positionsFailed));
}

void JobViewController::viewWillLayoutSubviews()
{
    ProfileFieldEditor::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength();
    tableView_->setFrame({0, top, bounds.width(), std::max(0.0, bounds.height() - top)});
}

void JobViewController::positionsArrived(const std::shared_ptr<net::Request>& request)
{
    // The spinner goes before the reply is judged, so that it does not also remove the message
    // shown for a refusal. A refused reply leaves the list and the choice untouched.
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 1.5);
        return;
    }
    if (!reply.result.is_array())
        KVR_LOGW("GetPositionList answered without a list");
    // The old rows and the old index are both dropped, as an index kept from before could mark a
    // different job in the new list.
    jobArray_.clear();
    for (auto& position : KvrModelMapper::modelsFromJson<Position>(reply.result))
        jobArray_.emplace_back(std::move(position));
    // The stored job's row is found by its name: the server's order may differ from the client's.
    selectIndex_.reset();
    const auto stored = std::find_if(jobArray_.begin(), jobArray_.end(), [this](const PositionViewModel& row) { return row.name == userJob_; });
    // An empty stored job is excluded, since it would otherwise match a row without a name. A
    // match in the third row gives index 2; without a match no row is marked.
    if (!userJob_.empty() && stored != jobArray_.end())
        selectIndex_ = static_cast<size_t>(stored - jobArray_.begin());
    tableView_->reloadData();
}

void JobViewController::positionsFailed(const std::shared_ptr<net::Request>&) { ui::ProgressHUD::hideAllForView(*view(), true); }

std::shared_ptr<ui::TableViewCell> JobViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::static_pointer_cast<JobTableViewCell>(table.dequeueReusableCell(JobTableViewCell::kReuseIdentifier, path));
    const auto row = static_cast<size_t>(path.row);
    // An unset index equals no row number, so without a choice every row is drawn unmarked.
    cell->config(jobArray_[row], selectIndex_ == row);
    return cell;
}

// The whole table is reloaded so that the previous row loses its mark as the new one gains it.
// Nothing is sent here.
void JobViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    selectIndex_ = static_cast<size_t>(path.row);
    table.reloadData();
}

// Gives null both when nothing is chosen and when the index lies outside the list, so callers need
// only one test. The pointer is into jobArray_ and ends with the next reload of the list.
const PositionViewModel* JobViewController::chosenRow() const
{
    return selectIndex_ && *selectIndex_ < jobArray_.size() ? &jobArray_[*selectIndex_] : nullptr;
}

std::optional<std::string> JobViewController::valueToSend() const
{
    const auto* row = chosenRow();
    return row ? std::optional(row->name) : std::nullopt;
}

// Choosing the stored job again is no change, and neither is a row without a name. With "Students"
// stored, only a named row other than "Students" counts.
bool JobViewController::hasUnsavedChange() const
{
    const auto* row = chosenRow();
    return row && row->name != userJob_ && !row->name.empty();
}

} // namespace kvr
