/*
 * Builds the form for reporting a feed and sends it. The table shows the reported user and picture
 * on top, the reasons with one ticked, and a text box below; the submit button stands outside the
 * table at the bottom. selectedIndex_ links the list to the request: a tap sets it, the cells draw
 * the tick from it, and submitting reads the reason from it. Keyboard changes are stored in
 * keyboardHeight_ and take effect in viewDidLayoutSubviews. A successful report closes the screen
 * after a notice, while a refusal or a missing answer leaves the form as it was filled in.
 */
#include "ViewControllers/ReportFeedViewController/ReportFeedViewController.h"

#include "KvrNestUtility.h"
#include "KvrSettings.h"
#include "Models/HttpRequest/FeedRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"

#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr double kReportFeedGrey = 0.973;
constexpr double kReportFeedLineGrey = 0.898;
constexpr double kReportFeedHintGrey = 0.608;
constexpr double kReportFeedReasonGrey = 0.29;
constexpr double kReportFeedHeadHeight = 100;
constexpr double kReportFeedPictureSide = 60;
constexpr double kReportFeedFooterHeight = 145;
constexpr double kReportFeedTextHeight = 125;
constexpr double kReportFeedKeyboardLift = 1.2;
constexpr double kReportFeedNoticeSeconds = 1.5;
constexpr double kReportFeedTickSide = 15;
// Finds the reason label again inside a reused cell.
constexpr long kReportFeedReasonLabelTag = 5101;

ui::LabelPtr reportFeedHint(const std::string& text)
{
    auto label = ui::Label::make(ui::Font::systemFont(12), ui::Color::white(kReportFeedHintGrey));
    label->setText(text);
    return label;
}

} // namespace

// A missing view model, or one without a feed, is filled with an empty object, so the later code
// can dereference both unchecked. The feed is set on the view model that was passed in, so other
// holders of that view model see it too.
ReportFeedViewController::ReportFeedViewController(std::shared_ptr<FeedsListViewModel> feedsListViewModel)
    : feedsListViewModel_(feedsListViewModel ? std::move(feedsListViewModel) : std::make_shared<FeedsListViewModel>())
{
    if (!feedsListViewModel_->feed)
        feedsListViewModel_->feed = std::make_shared<Feed>();
}

// Cuts a picture address down to the object key: host, query and one leading slash go, so a path
// of "/feed/a.jpg?w=60" gives "feed/a.jpg". Text with neither the image host nor "://" is treated
// as a path already. Returns nothing when no key is left.
std::optional<std::string> ReportFeedViewController::storageKey(const std::string& pictureURL)
{
    std::string_view path = pictureURL;
    // The image host may serve its objects below a folder of its own, which is no part of the key.
    const auto* settings = KvrSettings::current().get();
    // The configured host is tried before the general cut. If it ends in a folder "/img", the
    // general cut would leave "img/feed/a.jpg" where this gives "feed/a.jpg".
    if (settings && !settings->imageHost.empty() && path.starts_with(settings->imageHost))
        path.remove_prefix(settings->imageHost.size());
    else if (const auto scheme = path.find("://"); scheme != std::string_view::npos) {
        // The search starts behind "://", or it would stop at the slashes of the scheme. An
        // address with no slash after its host has no path and ends up as no key.
        const auto hostEnd = path.find('/', scheme + 3);
        path = hostEnd == std::string_view::npos ? std::string_view{} : path.substr(hostEnd);
    }
    // Without a "?" find returns npos, and substr then keeps the whole path.
    path = path.substr(0, path.find('?'));
    if (path.starts_with('/'))
        path.remove_prefix(1);
    if (path.empty())
        return std::nullopt;
    // path is only a view into pictureURL, so the key is copied out.
    return std::string(path);
}

// Load.

void ReportFeedViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Report"));
    view()->setBackgroundColor(ui::Color::white(kReportFeedGrey));
    // A feed without a picture address reports no picture rather than an empty key.
    if (const auto key = storageKey(feedsListViewModel_->feedImageURL))
        imageArray_ = {*key};

    const auto self = std::static_pointer_cast<ReportFeedViewController>(shared_from_this());
    // The frame stays empty here because viewDidLayoutSubviews sets it.
    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
    tableView_->setBackgroundColor(ui::Color::white(kReportFeedGrey));
    tableView_->separatorColor = ui::Color::white(kReportFeedLineGrey);
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
    // Both builders hang their view on tableView_, so the table has to exist first.
    buildHeader();
    buildFooter();

    submitButton_ = std::make_shared<ui::Button>();
    submitButton_->setBackgroundColor(themeColor());
    submitButton_->setTitle(localizedString("Submit"), ui::ControlState::Normal);
    submitButton_->setTitle(localizedString("Submit"), ui::ControlState::Highlighted);
    submitButton_->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    submitButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &ReportFeedViewController::submitButtonAction));
    view()->addSubview(submitButton_);

    // The callback holds a bare `this`, which relies on the observer being a member that goes away
    // with the controller. It only stores the height and forces a layout pass at once, so the
    // position is worked out in viewDidLayoutSubviews alone.
    keyboardObserver_ = std::make_unique<KeyboardObserver>(*this, [this](const KeyboardObserver::Change& change) {
        keyboardHeight_ = change.height;
        view()->setNeedsLayout();
        view()->layoutIfNeeded();
    });
}

void ReportFeedViewController::buildHeader()
{
    const double width = view()->bounds().width();
    tableViewHeadView_ = std::make_shared<ui::View>(ui::Rect{0, 0, width, kReportFeedHeadHeight});
    const std::string name = feedsListViewModel_->feedUserNameText;
    ui::AttributedString text;
    text.append({"举报 ", ui::Font::systemFont(12), ui::Color::white(kReportFeedHintGrey)});
    text.append({name, ui::Font::systemFont(12), ui::Color::blackColor()});
    text.append({" 的动态", ui::Font::systemFont(12), ui::Color::white(kReportFeedHintGrey)});
    reportUserStaticLabel_ = reportFeedHint("");
    reportUserStaticLabel_->setAttributedText(text);
    // The label is measured after its text is set and capped at the width less 15 on each side: at
    // width 375 it gets at most 345, and a shorter text keeps its own width.
    const auto size = reportUserStaticLabel_->sizeThatFits({width - 30, 0});
    reportUserStaticLabel_->setFrame({15, 10, std::min(size.width, width - 30), size.height});
    // The picture hangs 10 below the label. A label 15 high ends at 25, so the picture runs from
    // 35 to 95 and fits the head height of 100.
    reportFeedImageView_ = std::make_shared<ui::ImageView>(
        ui::Rect{15, reportUserStaticLabel_->frame().maxY() + 10, kReportFeedPictureSide, kReportFeedPictureSide});
    // Filling the square lets a picture that is not square spill over its edges, so clipping has
    // to be on as well.
    reportFeedImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    reportFeedImageView_->setClipsToBounds(true);
    ui::WebImageOptions fade;
    fade.fadeIn = true;
    // A plain grey image holds the place until the picture has loaded and fades in.
    ui::WebImage::shared().setImage(*reportFeedImageView_, feedsListViewModel_->feedImageURL,
                                    colorimage::generateImageWithColor(ui::Color::white(kReportFeedGrey)), nullptr, fade);
    tableViewHeadView_->addSubview(reportUserStaticLabel_);
    tableViewHeadView_->addSubview(reportFeedImageView_);
    tableView_->setTableHeaderView(tableViewHeadView_);
}

void ReportFeedViewController::buildFooter()
{
    const double width = view()->bounds().width();
    addContentView_ = std::make_shared<ui::View>(ui::Rect{0, 0, width, kReportFeedFooterHeight});
    addContentView_->setBackgroundColor(ui::Color::whiteColor());
    addContentView_->setBorderWidth(0.5);
    addContentView_->setBorderColor(ui::Color::white(kReportFeedLineGrey));
    addContentTextView_ = std::make_shared<ui::TextView>(ui::Rect{10, 5, width - 20, kReportFeedTextHeight});
    addContentTextView_->setPlaceholder("补充内容");
    addContentTextView_->setFont(ui::Font::systemFont(15));
    addContentTextView_->textContainerInset = {0, 2, 0, 0};
    addContentView_->addSubview(addContentTextView_);
    tableView_->setTableFooterView(addContentView_);
}

void ReportFeedViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // Observing lasts only while the screen is in front, so that a keyboard raised on another
    // screen does not move this table.
    keyboardObserver_->startObserving();
}

void ReportFeedViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    keyboardObserver_->stopObserving();
}

void ReportFeedViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    // The table moves up by 1.2 times the keyboard height: with a guide of 64 and a keyboard of
    // 300, top is 64 - 360 = -296. The height grows by the same 360, so the lower edge stays at
    // the top of the button, which does not move. The max keeps the height from going negative in
    // a very low view.
    const double top = topLayoutGuideLength() - kReportFeedKeyboardLift * keyboardHeight_;
    tableView_->setFrame({0, top, bounds.width(), std::max(0.0, bounds.height() - kSubmitHeight - top)});
    submitButton_->setFrame({0, bounds.height() - kSubmitHeight, bounds.width(), kSubmitHeight});
}

// The reasons.

std::shared_ptr<ui::TableViewCell> ReportFeedViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // No cell class is registered for this identifier, so the first calls get nothing and build
    // the cell. The label is added only then; adding it on every call would stack labels in reused
    // cells.
    auto cell = table.dequeueReusableCell(kReasonCellId);
    if (!cell) {
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kReasonCellId);
        auto label = std::make_shared<ui::Label>(ui::Rect{15, 0, view()->bounds().width() - 60, kRowHeight});
        label->setFont(ui::Font::systemFont(15));
        label->setTextColor(ui::Color::white(kReportFeedReasonGrey));
        label->setTag(kReportFeedReasonLabelTag);
        cell->contentView()->addSubview(label);
    }
    // A negative row is raised to 0 before the cast, which would otherwise turn it into a huge
    // index. A row past the last reason gets an empty text.
    const auto row = static_cast<std::size_t>(std::max(0L, path.row));
    if (auto label = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(kReportFeedReasonLabelTag)))
        label->setText(row < kReasonTagArray.size() ? kReasonTagArray[row] : "");
    if (row == selectedIndex_) {
        auto tick = std::make_shared<ui::ImageView>(ui::Image::named("iconfontgou"));
        tick->setFrame({0, 0, kReportFeedTickSide, kReportFeedTickSide});
        cell->setAccessoryView(tick);
    } else {
        // A reused cell may still carry the tick of its former row, so it has to be taken off.
        cell->setAccessoryView(nullptr);
    }
    return cell;
}

std::shared_ptr<ui::View> ReportFeedViewController::viewForHeader(ui::TableView&, long)
{
    const double width = view()->bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, 20});
    auto label = reportFeedHint("举报原因:");
    label->setFrame({15, 0, width, 20});
    header->addSubview(label);
    return header;
}

void ReportFeedViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    view()->endEditing(true);
    // The clamp keeps selectedIndex_ inside kReasonTagArray, which submitButtonAction indexes
    // without a check.
    selectedIndex_ = std::min(static_cast<std::size_t>(std::max(0L, path.row)), kReasonTagArray.size() - 1);
    // Reloading all rows takes the tick off the old reason as well as setting it on the new one.
    table.reloadData();
}

void ReportFeedViewController::scrollViewWillBeginDragging(ui::ScrollView&) { view()->endEditing(true); }

// Submitting.

void ReportFeedViewController::submitButtonAction()
{
    // This spinner stays until a reply or a failure comes; both paths take it down with
    // hideAllForView.
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    // The added text goes out as it stands, even when empty. The picture list holds the key found
    // in viewDidLoad, if there was one.
    auto request = std::make_shared<ComplainDongTaiRequest>(MySelfSingleton::sharedInstance().token(), feedsListViewModel_->feed->id,
                                                            kReasonTagArray[selectedIndex_], addContentTextView_->text(), imageArray_);
    // A failure shows the user no message: the spinner goes, the status is logged and the form can
    // be submitted again. The weak pointer lets the screen be released while the request is still
    // running.
    request->start(ui::weakCall(this, &ReportFeedViewController::reportAnswered), [weak = weak_from_this()](const std::shared_ptr<net::Request>& failed) {
        if (const auto screen = weak.lock()) {
            ui::ProgressHUD::hideAllForView(*screen->view(), true);
            KVR_LOGW("the feed report got no answer (HTTP {})", failed->responseStatusCode());
        }
    });
}

void ReportFeedViewController::reportAnswered(const std::shared_ptr<net::Request>& request)
{
    // The spinner has to go before a notice is shown, because hideAllForView called afterwards
    // would take the notice down too.
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kReportFeedNoticeSeconds);
        return;
    }
    // The screen closes only when the notice has run its 1.5 seconds. The user may have left by
    // then, so the screen and its navigation controller are looked up again, and nothing is popped
    // if either is gone.
    KvrNestUtility::showTextHudInView(view().get(), true, "提交成功", kReportFeedNoticeSeconds, [weak = weak_from_this()] {
        const auto screen = weak.lock();
        if (auto* navigation = screen ? screen->navigationController() : nullptr)
            navigation->popViewController(true);
    });
}

} // namespace kvr
