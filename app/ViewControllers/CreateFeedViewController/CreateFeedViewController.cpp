/*
 * Builds the form for one photo post and carries the post from the submit tap through upload,
 * creation request, optional share question and closing. Each asynchronous step hands over to the
 * next: submitFeedButtonAction starts the upload, uploaded builds the request from its result,
 * createAnswered checks the reply and published clears the form. The upload, request and question
 * callbacks hold the screen weakly, so an answer that comes after the screen is gone does nothing.
 * setPublishing locks the submit button during the run, and user defaults keep the draft and the
 * share switch under keys made from the session token.
 */
#include "ViewControllers/CreateFeedViewController/CreateFeedViewController.h"

#include "AppDelegate.h"
#include "FeedShare.h"
#include "KShareMethod.h"
#include "KvrNestUtility.h"
#include "KvrUserKeys.h"
#include "Models/HttpRequest/FeedRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/Upload/MediaUploader.h"
#include "Models/Upload/PictureUrl.h"
#include "Models/Upload/UploadTokenStore.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+WordsCount.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Compress.h"
#include "Vender/KvrAssetsPicker/SLAssetViewController.h"
#include "Vender/KvrAssetsPicker/SLPreviewImageViewController.h"
#include "ViewControllers/PhotoPreviewViewController/PhotoPreviewViewController.h"

#include "dispatch/MainQueue.h"
#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "foundation/UserDefaults.h"
#include "ui/Animations.h"
#include "ui/BarButtonItem.h"
#include "ui/GestureRecognizer.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr double kCreateFeedHudSeconds = 0.5;
constexpr double kCreateFeedHintSeconds = 2;
constexpr double kCreateFeedPanelTop = 13;
constexpr double kCreateFeedPanelInset = 12;
constexpr double kCreateFeedPanelHeight = 295;
constexpr double kCreateFeedPictureSide = 140;
constexpr double kCreateFeedTextInset = 11;
constexpr double kCreateFeedTextHeight = 60;
constexpr double kCreateFeedCountWidth = 70;
constexpr const char* kCreateFeedShareOff = "feed_share_wx.png";
constexpr const char* kCreateFeedShareOn = "feed_share_wx_select.png";

// Searches from the start of viewControllers() and returns the first match, subclasses of Screen
// included, or nullptr when there is none.
template <class Screen>
std::shared_ptr<Screen> firstOnStack(ui::NavigationController& navigation)
{
    for (const auto& screen : navigation.viewControllers()) {
        if (auto typed = std::dynamic_pointer_cast<Screen>(screen))
            return typed;
    }
    return nullptr;
}

ns::UserDefaults& createFeedDefaults() { return ns::UserDefaults::standardUserDefaults(); }

} // namespace

CreateFeedViewController::CreateFeedViewController(ui::ImagePtr image) : image_(std::move(image)) {}

CreateFeedViewController::~CreateFeedViewController() = default;

// The key is rebuilt from the current token on each call, so a draft is found again only while the
// same token is in the singleton.
std::string CreateFeedViewController::draftKey() const
{
    return KvrUserKeys::forUser(KvrUserKeys::kFeedDraft, MySelfSingleton::sharedInstance().token());
}

std::string CreateFeedViewController::shareKey() const
{
    return KvrUserKeys::forUser(KvrUserKeys::kFeedShareToWeixin, MySelfSingleton::sharedInstance().token());
}

// Load.

void CreateFeedViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("NewFeed"));
    view()->setBackgroundColor(ui::Color::white(0.973));
    buildViews();
    auto submit = KvrNestUtility::getTextItemWithTarget("发布", ui::weakAction(this, &CreateFeedViewController::submitFeedButtonAction));
    // setPublishing uses this button without a null check, so the bar item's custom view has to be
    // a ui::Button.
    submitButton_ = std::dynamic_pointer_cast<ui::Button>(submit->customView());
    navigationItem().setRightBarButtonItem(submit);
    navigationItem().setLeftBarButtonItem(
        KvrNestUtility::getLeftTextItemWithTarget("取消", ui::weakAction(this, &CreateFeedViewController::backBarButtonItemAction)));
    // Has to follow the assignment of submitButton_. On a screen without a picture the button
    // stays disabled even though nothing is being published.
    setPublishing(false);
    // Layout is forced at once, so viewDidLayoutSubviews works with the new height before this
    // callback returns.
    keyboardObserver_ = std::make_unique<KeyboardObserver>(*this, [this](const KeyboardObserver::Change& change) {
        keyboardHeight_ = change.height;
        view()->setNeedsLayout();
        view()->layoutIfNeeded();
    });
    fetchQiNiuToken();
    // Has to follow buildViews, since it changes the share views. A switch stored as on also plays
    // the fading hint when the screen opens.
    setShareState(createFeedDefaults().boolForKey(shareKey()));
}

void CreateFeedViewController::buildViews()
{
    contentView_ = std::make_shared<ui::View>();
    contentView_->setBackgroundColor(ui::Color::whiteColor());
    contentView_->setBorderWidth(0.5);
    contentView_->setBorderColor(ui::Color::white(0.898));
    view()->addSubview(contentView_);

    choosePhotoImageView_ = std::make_shared<ui::ImageView>(image_ ? image_ : ui::Image::named("feed_create_icon.png"));
    choosePhotoImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    choosePhotoImageView_->setCornerRadius(4);
    choosePhotoImageView_->setClipsToBounds(true);
    choosePhotoImageView_->setUserInteractionEnabled(true);
    choosePhotoImageView_->setAccessibilityLabel("动态图片");
    // hasImage is taken once, which is enough because image_ is set only in the constructor. Both
    // targets are weak calls, so a recognizer owned by a subview does not keep the screen alive.
    choosePhotoImageView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [tap = ui::weakCall(this, &CreateFeedViewController::previewPhoto), choose = ui::weakCall(this, &CreateFeedViewController::chooseNewPhoto),
         hasImage = image_ != nullptr](ui::GestureRecognizer&) { hasImage ? tap() : choose(); }));
    contentView_->addSubview(choosePhotoImageView_);

    textView_ = std::make_shared<ui::TextView>();
    textView_->setBackgroundColor(ui::Color::clearColor());
    textView_->setFont(ui::Font::systemFont(14));
    textView_->returnKeyType = ui::ReturnKeyType::Done;
    textView_->setPlaceholder(localizedString("What to say"));
    // shared_from_this() works only once a shared_ptr owns the screen, so this cannot move into
    // the constructor.
    textView_->setDelegate(std::static_pointer_cast<CreateFeedViewController>(shared_from_this()));
    contentView_->addSubview(textView_);

    contentView_->addSubview(textLimit_.counter());
    buildShareSwitch();
}

void CreateFeedViewController::buildShareSwitch()
{
    shareWxbtn_ = std::make_shared<ui::Button>(ui::Rect{0, 0, 80, 31});
    shareWxbtn_->setTitle("分享", ui::ControlState::Normal);
    shareWxbtn_->titleLabel()->setFont(ui::Font::systemFont(14));
    shareWxbtn_->setTitleColor(ui::Color::lightGrayColor(), ui::ControlState::Normal);
    // Opposite side insets shift the title 25 points to the left without narrowing it, which
    // leaves room for the icon at x 43.
    shareWxbtn_->setTitleEdgeInsets({0, -25, 0, 25});
    shareWxbtn_->setAccessibilityLabel("分享到朋友圈");
    shareWxbtn_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &CreateFeedViewController::openShareToWx));
    shareWxIcon_ = std::make_shared<ui::ImageView>(ui::Rect{43, 7, 21, 17});
    shareWxIcon_->setImage(ui::Image::named(kCreateFeedShareOff));
    shareWxbtn_->addSubview(shareWxIcon_);
    shareWxSelectImage_ = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 92, 19});
    shareWxSelectImage_->setImage(ui::Image::named("feed_share_wx_text.png"));
    // Hidden until setShareState turns the switch on.
    shareWxSelectImage_->setHidden(true);
    contentView_->addSubview(shareWxbtn_);
    contentView_->addSubview(shareWxSelectImage_);
}

void CreateFeedViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
    const double width = view()->bounds().width();
    const auto sizeClass = ui::Screen::main().sizeClass();
    const bool smallScreen = sizeClass == ui::DeviceSizeClass::Inch3_5 || sizeClass == ui::DeviceSizeClass::Inch4;
    // On the two small size classes the panel rises by half the keyboard height, so a keyboard of
    // 216 lifts it by 108. Larger screens keep the panel where it is.
    const double lift = smallScreen ? keyboardHeight_ / 2 : 0;
    contentView_->setFrame({kCreateFeedPanelInset, topLayoutGuideLength() + kCreateFeedPanelTop - lift, width - 2 * kCreateFeedPanelInset,
                            kCreateFeedPanelHeight});
    const double panelWidth = contentView_->bounds().width();
    // For a view 320 wide the panel is 296 wide, so the picture starts at x (296 - 140) / 2 = 78.
    // It ends at y 160, and the text view then runs from 175 to 235.
    choosePhotoImageView_->setFrame({(panelWidth - kCreateFeedPictureSide) / 2, 20, kCreateFeedPictureSide, kCreateFeedPictureSide});
    textView_->setFrame({kCreateFeedTextInset, choosePhotoImageView_->frame().maxY() + 15, panelWidth - 2 * kCreateFeedTextInset,
                         kCreateFeedTextHeight});
    const auto& counter = textLimit_.counter();
    const double countHeight = counter->sizeThatFits({kCreateFeedCountWidth, 0}).height;
    // The bottom edge is fixed 22 above the panel's, at 295 - 22 = 273, whatever height the font
    // needs. The right edge lies 14 inside the text view's.
    counter->setFrame({textView_->frame().maxX() - 14 - kCreateFeedCountWidth, kCreateFeedPanelHeight - 22 - countHeight,
                                  kCreateFeedCountWidth, countHeight});
    const double countCentre = counter->frame().midY();
    // Subtracting half the button's height centres it on the counter, so the two read as one row.
    shareWxbtn_->setFrame({14, countCentre - 31.0 / 2, 80, 31});
    // The hint's bottom edge sits 2 below the counter's, and its left edge overlaps the button's
    // frame by 8.
    shareWxSelectImage_->setFrame({shareWxbtn_->frame().maxX() - 8, counter->frame().maxY() + 2 - 19, 92, 19});
}

void CreateFeedViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // Replaces whatever the text view holds on each appearance. Nothing is lost on a return from
    // another screen, because viewWillDisappear stored the text first; a missing draft shows as
    // empty.
    textView_->setText(createFeedDefaults().stringForKey(draftKey()).value_or(""));
    textLimit_.showCount(textView_->text());
}

void CreateFeedViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
    // Started before the text view takes focus, so the observer is already listening when the
    // keyboard first comes up.
    keyboardObserver_->startObserving();
    textView_->becomeFirstResponder();
}

void CreateFeedViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    auto& defaults = createFeedDefaults();
    // Writes whatever the text view holds at this moment, so code that drops the draft must also
    // empty the text view. An empty string saved here later reads the same as no draft.
    defaults.setString(textView_->text(), draftKey());
    defaults.synchronize();
    // Stopped before editing ends, so the closing keyboard does not move the panel while the
    // screen is going away.
    keyboardObserver_->stopObserving();
    view()->endEditing(true);
}

void CreateFeedViewController::touchesBegan(const ui::Touches& touches)
{
    view()->endEditing(true);
    ui::ViewController::touchesBegan(touches);
}

// The text and its count.

bool CreateFeedViewController::shouldChangeTextInRange(ui::TextView& textView, ui::TextRange, const std::string& replacement)
{
    // The Done key arrives as a lone newline, which ends editing and is not inserted. Pasted text
    // with a newline among other characters does not match and goes on to the limit check.
    if (replacement == "\n") {
        textView.resignFirstResponder();
        return false;
    }
    return textLimit_.allowsEdit(textView, replacement);
}

void CreateFeedViewController::textViewDidChange(ui::TextView& textView) { textLimit_.fit(textView); }

// The upload token.

void CreateFeedViewController::fetchQiNiuToken()
{
    UploadTokenStore::picture().fetchTokenAnswer(MySelfSingleton::sharedInstance().token(), [weak = weak_from_this()](const UploadTokenStore::Answer& answer) {
        const auto screen = std::static_pointer_cast<CreateFeedViewController>(weak.lock());
        if (!screen)
            return;
        // A token is stored silently. A refusal is shown only when archiveExpired is set; other
        // failures leave the screen as it was.
        if (answer.uploadToken)
            screen->qiniuUploadToken_ = *answer.uploadToken;
        else if (answer.refusal && answer.archiveExpired)
            KvrNestUtility::showTextHudInView(screen->view().get(), true, *answer.refusal, kCreateFeedHudSeconds);
    });
}

// Publishing.

void CreateFeedViewController::setPublishing(bool publishing)
{
    // Needs both a picture and no run in progress, so setPublishing(false) is not a plain
    // "enable".
    const bool enabled = image_ && !publishing;
    submitButton_->setEnabled(enabled);
    submitButton_->setTitleColor(enabled ? ui::Color::whiteColor() : ui::Color::white(1, 0.5), ui::ControlState::Normal);
}

void CreateFeedViewController::submitFeedButtonAction()
{
    // The method is public and can be called without the button, so the picture is checked before
    // it is dereferenced below.
    if (!image_)
        return;
    // Checked again because viewWillAppear counts a restored draft but does not cut it. The
    // comparison is strict, so a count of exactly 50 passes.
    if (wordscount::wordsCount(textView_->text()) > FeedTextLimit::kWordsLimit) {
        KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Content Too Long"), kCreateFeedHudSeconds);
        return;
    }
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    // Locked before the upload starts, so a second tap cannot post the picture twice. Each way out
    // of the run has to unlock the button and hide the HUD: a failed upload, an answered request
    // and the request's second callback.
    setPublishing(true);
    MediaUploader(MySelfSingleton::sharedInstance().token())
        .uploadPicture(imagecompress::kvrCompressImage(*image_), ui::weakCall(this, &CreateFeedViewController::uploaded));
}

void CreateFeedViewController::uploaded(const svc::upload::PutResult& result)
{
    // The feed needs the stored picture's key and size; a reply without them is a failed upload.
    const auto picture = UploadedPicture::of(result);
    if (!picture) {
        ui::ProgressHUD::hideAllForView(*view(), true);
        KvrNestUtility::showTextHudInView(view().get(), true, "上传失败", kCreateFeedHudSeconds);
        setPublishing(false);
        return;
    }
    // Position and text are read after the upload, not at the submit tap, so the request carries
    // their values as of now.
    const auto position = AppDelegate::shared().locationCoordinate2D();
    auto request = std::make_shared<CreateFeedRequest>(MySelfSingleton::sharedInstance().token(), ns::TextValue::decimalText(position.latitude),
                                                       ns::TextValue::decimalText(position.longitude), textView_->text(), picture->key, picture->width,
                                                       picture->height);
    // The second callback shows no message; it only unlocks the form, with text and picture still
    // in place. Submitting again repeats the upload, because the stored picture's key is not kept.
    request->start(ui::weakCall(this, &CreateFeedViewController::createAnswered), [weak = weak_from_this()](const std::shared_ptr<net::Request>&) {
        if (const auto screen = std::static_pointer_cast<CreateFeedViewController>(weak.lock())) {
            ui::ProgressHUD::hideAllForView(*screen->view(), true);
            screen->setPublishing(false);
        }
    });
}

void CreateFeedViewController::createAnswered(const std::shared_ptr<net::Request>& request)
{
    // Unlocked before the reply is read, so a refused post can be corrected and sent again.
    ui::ProgressHUD::hideAllForView(*view(), true);
    setPublishing(false);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kCreateFeedHudSeconds);
        return;
    }
    // A result of another JSON type becomes an empty object, in which shareToWx finds no fields
    // and uses empty strings.
    published(reply.result.is_object() ? reply.result : nlohmann::json::object());
}

void CreateFeedViewController::published(const nlohmann::json& feed)
{
    // Copied before the text view is cleared, because shareToWx needs the text after the user has
    // answered the question.
    postedText_ = textView_->text();
    const bool share = createFeedDefaults().boolForKey(shareKey());
    // Clearing the view and removing the key belong together. With the key alone removed,
    // viewWillDisappear would store the posted text as a draft again.
    textView_->setText("");
    removeFeedDraft();
    // With sharing on, done and closeFlow wait for the answer to the question; otherwise they run
    // right here, in the same order.
    if (share) {
        alert(feed);
        return;
    }
    if (done)
        done();
    closeFlow();
}

void CreateFeedViewController::alert(const nlohmann::json& feed)
{
    auto question = std::make_shared<ui::AlertView>("同步到微信朋友圈", "您确定动态同步分享到微信朋友圈吗？", std::weak_ptr<ui::AlertViewDelegate>(),
                                                    "取消", std::vector<std::string>{"确定"});
    // feed is captured by copy, since the caller's object is gone by the time the user answers.
    // Index 1 is the confirm button; either answer goes on to done and closeFlow, so declining
    // skips only the share.
    blockalert::showAlertViewWithBlock(*question, [weak = weak_from_this(), feed](long index) {
        const auto screen = std::static_pointer_cast<CreateFeedViewController>(weak.lock());
        if (!screen)
            return;
        if (index == 1)
            screen->shareToWx(feed);
        if (screen->done)
            screen->done();
        screen->closeFlow();
    });
}

void CreateFeedViewController::shareToWx(const nlohmann::json& feed)
{
    // A missing field or one that is not a string gives an empty string, so {"id": 12} yields ""
    // instead of a type exception.
    const auto field = [&feed](const char* key) {
        const auto found = feed.find(key);
        return found != feed.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    const auto title = feedshare::title(field("nickname"));
    const auto link = feedshare::link(field("id"));
    const auto description = zv::trim(postedText_);
    // The closures hold copies of the values and not the screen, because closeFlow runs right
    // after this call and the picture may arrive later. Without a picture nothing is shared.
    ui::WebImage::shared().load(field("pic_urls") + pictureurl::kSmallAvatarSuffix,
                                [title, link, description](ui::ImagePtr image, const std::string&) {
                                    if (!image)
                                        return;
                                    gcd::async([title, link, description, image] {
                                        KShareMethod::weixinShareWithTitle(title, description, image, link, 1);
                                    });
                                });
}

void CreateFeedViewController::closeFlow()
{
    // Dismissing from the presenter removes the whole navigation stack, not just this screen.
    // Without a navigation controller or a presenter the call does nothing.
    if (auto* presenter = navigationController() ? navigationController()->presentingViewController() : nullptr)
        presenter->dismissViewController(true);
}

void CreateFeedViewController::removeFeedDraft()
{
    auto& defaults = createFeedDefaults();
    defaults.removeObjectForKey(draftKey());
    defaults.synchronize();
}

// Leaving.

void CreateFeedViewController::backBarButtonItemAction()
{
    textView_->resignFirstResponder();
    // Shared by the direct and the confirmed way out. The locked pointer keeps the screen alive
    // through the lines after closeFlow, and emptying the text view keeps viewWillDisappear from
    // saving the abandoned text.
    const auto leave = [weak = weak_from_this()] {
        const auto screen = std::static_pointer_cast<CreateFeedViewController>(weak.lock());
        if (!screen)
            return;
        screen->view()->endEditing(true);
        screen->closeFlow();
        screen->textView_->setText("");
        screen->removeFeedDraft();
    };
    // Without a picture there is no question, and any typed text is dropped along with its draft.
    if (!image_) {
        leave();
        return;
    }
    auto question = std::make_shared<ui::AlertView>("提示", "确定退出?", std::weak_ptr<ui::AlertViewDelegate>(), "取消", std::vector<std::string>{"退出"});
    blockalert::showAlertViewWithBlock(*question, [weak = weak_from_this(), leave](long index) {
        if (index == 1) {
            // Staying gives the focus back to the text view, which lost it at the top of this
            // method.
            leave();
        } else if (const auto screen = std::static_pointer_cast<CreateFeedViewController>(weak.lock())) {
            screen->textView_->becomeFirstResponder();
        }
    });
}

// The picture and the share switch.

void CreateFeedViewController::previewPhoto()
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    if (comeFromTakePhoto) {
        if (auto preview = firstOnStack<PhotoPreviewViewController>(*navigation)) {
            // Set before the pop, so the preview already knows its mode when it appears again. If
            // no matching preview is on the stack, the tap does nothing.
            preview->setComeFromUpdateFeedImage(true);
            navigation->popToViewController(preview.get(), false);
        }
    } else if (auto preview = firstOnStack<SLPreviewImageViewController>(*navigation)) {
        preview->comeFromUpdateFeedImage = true;
        navigation->popToViewController(preview.get(), false);
    }
}

void CreateFeedViewController::chooseNewPhoto()
{
    auto* navigation = navigationController();
    // A missing navigation controller counts as a missing grid and leads to goIntoAlbum. A grid
    // that was found implies a navigation controller, so the pop below needs no check.
    if (auto grid = navigation ? firstOnStack<SLAssetViewController>(*navigation) : nullptr) {
        grid->createFeedReChoose = true;
        navigation->popToViewController(grid.get(), false);
    } else if (goIntoAlbum) {
        goIntoAlbum();
    }
}

void CreateFeedViewController::openShareToWx()
{
    // The button still holds the old state here, so its negation is the new one. It is stored at
    // once because published reads the switch from defaults, not from the button.
    const bool on = !shareWxbtn_->isSelected();
    setShareState(on);
    auto& defaults = createFeedDefaults();
    defaults.setBool(on, shareKey());
    defaults.synchronize();
}

void CreateFeedViewController::setShareState(bool on)
{
    shareWxbtn_->setSelected(on);
    shareWxIcon_->setImage(ui::Image::named(on ? kCreateFeedShareOn : kCreateFeedShareOff));
    if (!on) {
        shareWxSelectImage_->setHidden(true);
        return;
    }
    shareWxSelectImage_->setHidden(false);
    // The previous fade left alpha at 0, so without this reset the hint would stay invisible the
    // next time the switch is turned on.
    shareWxSelectImage_->setAlpha(1);
    // The animation blocks hold the hint weakly, so a running fade does not prolong its life after
    // the screen closes.
    const std::weak_ptr<ui::ImageView> hint = shareWxSelectImage_;
    ui::Animations::animate(
        kCreateFeedHintSeconds,
        [hint] {
            if (const auto shown = hint.lock())
                shown->setAlpha(0);
        },
        [hint](bool) {
            if (const auto shown = hint.lock())
                shown->setHidden(true);
        });
}

} // namespace kvr
