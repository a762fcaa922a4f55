/*
 * Shows a form for reporting a person: one reason from a list, an optional text and optional
 * pictures, then a submit button. Choosing a reason is what enables submitting. Pictures are
 * uploaded first and their keys travel with the report; without pictures the report goes out at
 * once. The picture array is the single source for the slots, which are redrawn after each change
 * to it. An accepted report removes the local alias of the reported person, shows a notice, closes
 * the screen and calls the opener's success block.
 */
#include "ViewControllers/UnfriendAndReportViewController/UnfriendAndReportViewController.h"

#include "AliasManagerMethod.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/UserRequests.h"
#include "Models/Upload/MediaUploader.h"
#include "Models/Upload/UploadTokenStore.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Compress.h"
#include "Views/KvrActionSheet/KvrPhotoSourceSheet.h"

#include "foundation/Log.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

#include <algorithm>

namespace kvr {
namespace {

// The greys given to Color::white are fractions from 0 to 1; 0.973 is about 248 out of 255.
constexpr double kReportScreenGrey = 0.973;
constexpr double kReportBorderGrey = 0.898;
constexpr double kReportReasonTextGrey = 0.29;
constexpr double kReportKeyboardLift = 1.2;
constexpr double kReportTextHeight = 100;
constexpr double kReportNoticeSeconds = 0.5;
constexpr double kReportTickSide = 15;
// Lets cellForRow find the label again in a reused cell, so no other view inside the cell's
// content may carry the same tag.
constexpr long kReportReasonLabelTag = 5001;
// On the 0 to 255 scale of Color::rgb, unlike the fractional greys above.
constexpr int kReportDisabledSubmitGrey = 223;

} // namespace

UnfriendAndReportViewController::UnfriendAndReportViewController(std::shared_ptr<UserProfile> userProfile)
    : userProfile_(std::move(userProfile))
{
    // A null profile is replaced by an empty one, because the rest of the screen reads
    // userProfile_ without checking it.
    if (!userProfile_)
        userProfile_ = std::make_shared<UserProfile>();
}

// Builds a profile holding just the token and nickname, the two fields this form reads. A null
// detail gives an empty profile. The detail itself is stored after construction, since the
// constructor takes a profile only.
std::shared_ptr<UnfriendAndReportViewController> UnfriendAndReportViewController::initWithUserDetail(const std::shared_ptr<UserDetail>& userDetail)
{
    auto profile = std::make_shared<UserProfile>();
    if (userDetail) {
        profile->token = userDetail->token;
        profile->nickname = userDetail->nickname;
    }
    auto screen = std::make_shared<UnfriendAndReportViewController>(std::move(profile));
    screen->userDetail_ = userDetail;
    return screen;
}

const std::vector<std::string>& UnfriendAndReportViewController::reasonArray()
{
    // Filled on first use and then kept, in the order of kReasonKeys. A table row is therefore
    // also the index into this list, and changing the order of the keys changes both together.
    if (reasonArray_.empty())
        for (const char* key : kReasonKeys)
            reasonArray_.push_back(localizedString(key));
    return reasonArray_;
}

// The returned Size is a pair and not a rectangle: width carries the side of a square picture slot
// and height the gap between slots. A 4.7 inch screen gives side 80 and gap 10.
ui::Size UnfriendAndReportViewController::slotSizeAndGap()
{
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch4_7: return {80, 10};
    case ui::DeviceSizeClass::Inch5_5: return {86, 10};
    default: return {70, 8};
    }
}

// Load.

void UnfriendAndReportViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Report"));
    view()->setBackgroundColor(ui::Color::white(kReportScreenGrey));
    buildViews();
    // Creating the observer does not start it; viewWillAppear does. The layout is forced at once,
    // so the form moves within the keyboard callback and not at some later pass.
    keyboardObserver_ = std::make_unique<KeyboardObserver>(*this, [this](const KeyboardObserver::Change& change) {
        keyboardHeight_ = change.height;
        view()->setNeedsLayout();
        view()->layoutIfNeeded();
    });
    getQiNiuToken();
}

void UnfriendAndReportViewController::buildViews()
{
    // shared_from_this needs a shared_ptr that already owns the screen, so the views are built
    // after loading and cannot be built in the constructor.
    const auto self = std::static_pointer_cast<UnfriendAndReportViewController>(shared_from_this());
    scrollView_ = std::make_shared<ui::ScrollView>();
    scrollContentView_ = std::make_shared<ui::View>();
    scrollContentView_->setBackgroundColor(ui::Color::white(kReportScreenGrey));
    scrollView_->addSubview(scrollContentView_);
    view()->addSubview(scrollView_);

    const std::string prefix = "举报 ";
    ui::AttributedString title;
    title.append({prefix, ui::Font::systemFont(13), ui::Color::white(0.5)});
    // The nickname carries no colour of its own, which sets it apart from the grey prefix. A
    // missing nickname leaves the prefix alone.
    title.append({userProfile_->nickname.value_or(""), ui::Font::systemFont(13), std::nullopt});
    titleLabel_ = std::make_shared<ui::Label>();
    titleLabel_->setFont(ui::Font::systemFont(13));
    titleLabel_->setAttributedText(title);
    reasonTitleLabel_ = std::make_shared<ui::Label>();
    reasonTitleLabel_->setFont(ui::Font::systemFont(13));
    reasonTitleLabel_->setTextColor(ui::Color::white(0.5));
    reasonTitleLabel_->setText(localizedString("Reason:"));

    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Plain);
    tableView_->setBorderWidth(0.5);
    tableView_->setBorderColor(ui::Color::white(kReportBorderGrey));
    // The table is given the height of all its rows, and the surrounding scroll view does the
    // scrolling.
    tableView_->setScrollEnabled(false);
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);

    bottomView_ = std::make_shared<ui::View>();
    bottomView_->setBackgroundColor(ui::Color::whiteColor());
    textView_ = std::make_shared<ui::TextView>();
    textView_->setFont(ui::Font::systemFont(16));
    textView_->textColor = ui::Color::blackColor();
    textView_->returnKeyType = ui::ReturnKeyType::Done;
    textView_->setDelegate(self);
    placeholderLabel_ = std::make_shared<ui::Label>();
    placeholderLabel_->setFont(ui::Font::systemFont(15));
    placeholderLabel_->setTextColor(ui::Color::rgb(155, 155, 155));
    placeholderLabel_->setText(localizedString("Supplyment Reason"));
    // The placeholder lies on top of the text view, so it must let touches through for the text to
    // be tapped.
    placeholderLabel_->setUserInteractionEnabled(false);
    addImageTitleLabel_ = std::make_shared<ui::Label>();
    addImageTitleLabel_->setFont(ui::Font::systemFont(13));
    addImageTitleLabel_->setTextColor(ui::Color::white(0.5));
    addImageTitleLabel_->setText(localizedString("Supplementary picture") + ":");
    bottomView_->addSubview(textView_);
    bottomView_->addSubview(placeholderLabel_);
    bottomView_->addSubview(addImageTitleLabel_);
    for (size_t slot = 0; slot < kSlotCount; ++slot) {
        auto button = std::make_shared<ui::Button>();
        button->setClipsToBounds(true);
        button->imageView()->setContentMode(ui::ContentMode::ScaleAspectFill);
        button->setAccessibilityLabel("picture " + std::to_string(slot));
        // The screen owns the buttons through slots_, so a strong capture here would form a cycle
        // and keep the screen alive forever.
        button->addAction(ui::ControlEvent::TouchUpInside, [weakSelf = std::weak_ptr(self), slot](ui::Control&) {
            if (const auto screen = weakSelf.lock())
                screen->addImageButtonAction(slot);
        });
        slots_[slot] = button;
        bottomView_->addSubview(button);
    }
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{titleLabel_, reasonTitleLabel_, tableView_, bottomView_})
        scrollContentView_->addSubview(part);

    submitButton_ = std::make_shared<ui::Button>();
    submitButton_->setTitle(localizedString("Submit"), ui::ControlState::Normal);
    submitButton_->setTitle(localizedString("Submit"), ui::ControlState::Highlighted);
    submitButton_->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    submitButton_->setBackgroundColor(ui::Color::rgb(kReportDisabledSubmitGrey, kReportDisabledSubmitGrey, kReportDisabledSubmitGrey));
    // Stays disabled until didSelectRow records a reason, because a report cannot be built without
    // one.
    submitButton_->setEnabled(false);
    submitButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &UnfriendAndReportViewController::submitButtonAction));
    view()->addSubview(submitButton_);
    // With no pictures yet, this shows the add image in slot 0 and hides the others.
    layoutSlots();
}

void UnfriendAndReportViewController::getQiNiuToken()
{
    // The callback holds the screen weakly, so a reply after closing is dropped. A fetch that
    // yields no token leaves the stored value as it was.
    UploadTokenStore::picture().fetchToken(MySelfSingleton::sharedInstance().token(), [weakSelf = weak_from_this()](const auto& token) {
        if (const auto self = std::static_pointer_cast<UnfriendAndReportViewController>(weakSelf.lock()); self && token)
            self->qiniuUploadToken_ = *token;
    });
}

void UnfriendAndReportViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // Observing lasts only from appearing to disappearing, so a keyboard raised on another screen
    // does not shift this form.
    keyboardObserver_->startObserving();
}

void UnfriendAndReportViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    keyboardObserver_->stopObserving();
}

void UnfriendAndReportViewController::viewWillLayoutSubviews()
{
    // Frames are worked out from top to bottom, each from the ones before it, so the order of the
    // steps below matters: labels, table, text, picture slots, then the total height.
    ui::ViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    // The form fills the view above the submit bar, under the navigation bar, whose room is in its
    // insets; the keyboard lifts the whole form by 1.2 times its height.
    const double scrollTop = -kReportKeyboardLift * keyboardHeight_;
    // A keyboard 300 points high puts the form's top at -360. The submit button is a subview of
    // the main view and not of the scroll view, so it keeps its place at the bottom.
    scrollView_->setFrame({0, scrollTop, width, std::max(0.0, bounds.height() - kSubmitHeight)});
    submitButton_->setFrame({0, bounds.height() - kSubmitHeight, width, kSubmitHeight});

    const auto titleSize = titleLabel_->sizeThatFits({width, 100});
    // Leaves 15 points on either side however long the nickname is: on a view 320 wide the title
    // gets at most 290.
    titleLabel_->setFrame({15, 13, std::min(titleSize.width, width - 30), titleSize.height});
    const auto reasonSize = reasonTitleLabel_->sizeThatFits({width, 100});
    reasonTitleLabel_->setFrame({titleLabel_->frame().maxX() + 10, titleLabel_->center().y - reasonSize.height / 2, reasonSize.width,
                                 reasonSize.height});
    // Starts below whichever label reaches lower, as the two are sized separately and may differ
    // in height.
    const double tableTop = std::max(titleLabel_->frame().maxY(), reasonTitleLabel_->frame().maxY()) + 10;
    tableView_->setFrame({0, tableTop, width, kReasonRowHeight * static_cast<double>(kReasonKeys.size())});

    // Unpacks the pair in its declared order, side first and then gap.
    const auto [side, gap] = slotSizeAndGap();
    textView_->setFrame({0, 10, width, kReportTextHeight});
    const auto textFrame = textView_->frame();
    placeholderLabel_->setFrame({textFrame.x() + 14, textFrame.y() + 10, std::max(0.0, textFrame.width() - 14 - 20),
                                 placeholderLabel_->sizeThatFits({width, 100}).height});
    const auto addTitleSize = addImageTitleLabel_->sizeThatFits({width, 100});
    addImageTitleLabel_->setFrame({14, textView_->frame().maxY() + 10, addTitleSize.width, addTitleSize.height});
    const double slotTop = addImageTitleLabel_->frame().maxY() + gap;
    // With side 80 and gap 10, slot 0 starts at x 10 and slot 1 at 10 + 90 = 100. These positions
    // are relative to bottomView_, as are the text and label frames above.
    for (size_t slot = 0; slot < kSlotCount; ++slot)
        slots_[slot]->setFrame({gap + static_cast<double>(slot) * (side + gap), slotTop, side, side});
    bottomView_->setFrame({0, tableView_->frame().maxY() + 10, width, slotTop + side + 15});
    const double contentHeight = bottomView_->frame().maxY() + 10;
    scrollContentView_->setFrame({0, 0, width, contentHeight});
    // The content height comes from the last block's bottom edge, so the form scrolls when it is
    // taller than the space above the submit button.
    scrollView_->setContentSize({width, contentHeight});
}

void UnfriendAndReportViewController::touchesBegan(const ui::Touches& touches)
{
    view()->endEditing(true);
    ui::ViewController::touchesBegan(touches);
}

// The reasons.

std::shared_ptr<ui::TableViewCell> UnfriendAndReportViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // The label is created once per cell and found by its tag on reuse; only its text and the tick
    // change from row to row.
    auto cell = table.dequeueReusableCell(kReasonCellId);
    if (!cell) {
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kReasonCellId);
        auto label = std::make_shared<ui::Label>(ui::Rect{14, 0, 250, kReasonRowHeight});
        label->setFont(ui::Font::systemFont(15));
        label->setTextColor(ui::Color::white(kReportReasonTextGrey));
        label->setTag(kReportReasonLabelTag);
        cell->contentView()->addSubview(label);
    }
    // A negative row is treated as row 0, since the cast to an unsigned index would otherwise give
    // a huge number. A row past the reasons gets an empty text.
    const auto row = static_cast<size_t>(std::max(0L, path.row));
    if (auto label = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(kReportReasonLabelTag)))
        label->setText(row < reasonArray().size() ? reasonArray()[row] : "");
    // Before any choice reasonIndex_ is empty and equals no row, so no tick appears. The else
    // branch is needed as well, because a reused cell may still carry the tick of another row.
    if (reasonIndex_ == row) {
        auto tick = std::make_shared<ui::ImageView>(ui::Image::named("iconfontgou"));
        tick->setFrame({0, 0, kReportTickSide, kReportTickSide});
        cell->setAccessoryView(tick);
    } else {
        cell->setAccessoryView(nullptr);
    }
    return cell;
}

void UnfriendAndReportViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    textView_->resignFirstResponder();
    // The choice can be moved to another reason but not taken back, so the submit button stays
    // enabled from here on.
    reasonIndex_ = static_cast<size_t>(std::max(0L, path.row));
    submitButton_->setBackgroundColor(themeColor());
    submitButton_->setEnabled(true);
    // Reloading redraws the tick on the new row and clears it from the old one.
    table.reloadData();
    table.deselectRow(path, true);
}

// The text.

bool UnfriendAndReportViewController::shouldChangeTextInRange(ui::TextView& textView, ui::TextRange, const std::string& replacement)
{
    // The return key is labelled Done, so a lone line break closes the keyboard and is not
    // inserted. Pasted text that merely contains line breaks does not match and goes in unchanged.
    if (replacement == "\n") {
        textView.resignFirstResponder();
        return false;
    }
    return true;
}

void UnfriendAndReportViewController::textViewDidChange(ui::TextView& textView) { placeholderLabel_->setHidden(!textView.text().empty()); }

// The pictures.

void UnfriendAndReportViewController::layoutSlots()
{
    const auto placeholder = ui::Image::named("UploadImageButton");
    const size_t count = imageMutableArray_.size();
    // Pictures fill the slots from the left, the next slot shows the add image and those after it
    // are hidden. With one picture, slot 0 shows it, slot 1 adds and slot 2 onwards is hidden.
    // When every slot is filled, no add image remains.
    for (size_t slot = 0; slot < kSlotCount; ++slot) {
        slots_[slot]->setImage(slot < count ? imageMutableArray_[slot] : placeholder, ui::ControlState::Normal);
        slots_[slot]->setHidden(slot > count);
    }
}

void UnfriendAndReportViewController::addImageButtonAction(size_t slot)
{
    view()->endEditing(true);
    if (slot >= kSlotCount)
        return;
    // A slot at or beyond the number of pictures is the add slot and opens the photo source sheet.
    // A filled slot offers deletion.
    if (slot >= imageMutableArray_.size()) {
        showPhotoSourceSheet(*this, std::static_pointer_cast<UnfriendAndReportViewController>(shared_from_this()),
                             [](ui::ImagePickerController&) { ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent); });
        return;
    }
    showDeleteImageSheet([weakSelf = weak_from_this(), slot] {
        const auto self = std::static_pointer_cast<UnfriendAndReportViewController>(weakSelf.lock());
        // The slot number was captured when the sheet opened, so it is checked again against the
        // array as it is now before anything is erased.
        if (!self || slot >= self->imageMutableArray_.size())
            return;
        // Erasing moves later pictures one place to the left, and layoutSlots then brings the
        // slots back in step with the array.
        self->imageMutableArray_.erase(self->imageMutableArray_.begin() + static_cast<long>(slot));
        self->layoutSlots();
    });
}

void UnfriendAndReportViewController::imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info)
{
    picker.dismissViewController(true);
    // The picker closes in every case, but a result without an original image, or one arriving
    // when all slots are taken, adds nothing.
    if (!info.originalImage || imageMutableArray_.size() >= kSlotCount)
        return;
    imageMutableArray_.push_back(info.originalImage);
    layoutSlots();
}

// Submitting. The completions hold the screen, so a submission ends even after the viewer left.

void UnfriendAndReportViewController::submitButtonAction()
{
    view()->endEditing(true);
    // Guards the dereference of reasonIndex_ in sendReport, whichever path below leads there.
    if (!reasonIndex_)
        return;
    // Without pictures there is nothing to upload, so the report is sent directly with an empty
    // list of keys.
    if (imageMutableArray_.empty()) {
        sendReport({});
        return;
    }
    std::vector<std::string> jpegs;
    for (const auto& picture : imageMutableArray_)
        jpegs.push_back(imagecompress::compressedData(*picture));
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    const auto self = std::static_pointer_cast<UnfriendAndReportViewController>(shared_from_this());
    MediaUploader(MySelfSingleton::sharedInstance().token())
        .uploadPictures(std::move(jpegs), [self](const std::optional<std::vector<std::string>>& keys) {
            // The upload's spinner goes first, whatever the outcome, because sendReport puts up
            // one of its own.
            ui::ProgressHUD::hideAllForView(*self->view(), true);
            // Uploading is all or nothing here: without a full set of keys no report is sent. The
            // reason, text and pictures stay in the form, so submitting again is possible.
            if (!keys) {
                KVR_LOGW("the report's pictures were not all uploaded; nothing was sent");
                KvrNestUtility::showTextHudInView(self->view().get(), true, localizedString("Upload File Failed"), kReportNoticeSeconds);
                return;
            }
            self->imageArray_ = *keys;
            self->sendReport(*keys);
        });
}

void UnfriendAndReportViewController::sendReport(const std::vector<std::string>& keys)
{
    // Needs a chosen reason, which submitButtonAction has checked. An index outside the list would
    // make at() throw. What is sent is the localized text of the reason, not its key or number, so
    // it depends on the language in use.
    const auto reason = reasonArray().at(*reasonIndex_);
    auto request = std::make_shared<ReportRequest>(MySelfSingleton::sharedInstance().token(), userProfile_->token, ReportRequest::Person, reason,
                                                   textView_->text(), keys);
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    const auto self = std::static_pointer_cast<UnfriendAndReportViewController>(shared_from_this());
    // Both handlers hold the screen strongly, which is what lets them use its view even if the
    // user has already left.
    request->start([self](const std::shared_ptr<net::Request>& done) { self->reportAnswered(done); },
                   [self](const std::shared_ptr<net::Request>& failed) {
                       ui::ProgressHUD::hideAllForView(*self->view(), true);
                       KVR_LOGW("the report got no answer (HTTP {})", failed->responseStatusCode());
                   });
}

void UnfriendAndReportViewController::reportAnswered(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    // An answer can still be a refusal. The server's message is then shown and the form stays open
    // with its contents, while the alias and the opener are left alone.
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kReportNoticeSeconds);
        return;
    }
    // Done only after the server has accepted the report, so a refused one leaves the local alias
    // in place. The entry is addressed by the user's own token and that of the reported person.
    AliasManagerMethod::deleteAliasToAliasPlistFile(MySelfSingleton::sharedInstance().token(), userProfile_->token.value_or(""));
    const auto self = std::static_pointer_cast<UnfriendAndReportViewController>(shared_from_this());
    // Closing is left to the notice's callback, which keeps the screen alive until then.
    KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Unfriend And Report Succeed"), kReportNoticeSeconds, [self] {
        if (auto* navigation = self->navigationController())
            navigation->popViewController(true);
    });
    // Called right after the notice is requested and not from its callback, so the opener should
    // not count on this screen having been popped already.
    if (reportSuccess)
        reportSuccess();
}

} // namespace kvr
