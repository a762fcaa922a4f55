#include "ViewControllers/CommonWebViewController/CommonWebViewController.h"

#include "KShareMethod.h"
#include "KvrOutsideLink.h"
#include "KvrSettings.h"
#include "Models/Upload/PictureUrl.h"
#include "MySelfSingleton.h"
#include "Navigation/AboutMeNavigationController.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreViewController.h"

#include "ui/ConstraintMaker.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr char kVoteActivityTitle[] = "Glowmeet 你选我来约";
constexpr char kVoteShareTitle[] = "哎哟不错哦~一元就能约到心仪的电竞明星统统只要一元！";
constexpr char kInvitationTitle[] = "送你70元大礼包，还不快抢！";

std::shared_ptr<CommonWebViewController> screenOf(const std::weak_ptr<ui::ViewController>& weakScreen)
{
    return std::static_pointer_cast<CommonWebViewController>(weakScreen.lock());
}

} // namespace

CommonWebViewController::CommonWebViewController(std::string title, std::string url, std::string shareImage)
    : titleText_(std::move(title)), url_(std::move(url)), shareImageURL_(std::move(shareImage))
{
}

const std::shared_ptr<ui::WebView>& CommonWebViewController::webView()
{
    if (!webView_) {
        webView_ = std::make_shared<ui::WebView>();
        webView_->setBackgroundColor(ui::Color::white(0.973));
        webView_->delegate = std::dynamic_pointer_cast<ui::WebViewDelegate>(shared_from_this());
    }
    return webView_;
}

const std::shared_ptr<ui::BarButtonItem>& CommonWebViewController::rightBarButtonItem()
{
    if (!rightBarButtonItem_) {
        rightBarButtonItem_ = ui::BarButtonItem::withImage(ui::Image::named("fenxianghuodong.png"),
                                                           [weakSelf = weak_from_this()](ui::BarButtonItem&) {
                                                               if (auto self = screenOf(weakSelf))
                                                                   self->rightBarButtonItemAction();
                                                           });
    }
    return rightBarButtonItem_;
}

void CommonWebViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    view()->addSubview(webView());
    webView()->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    setTitle(titleText_);
    if (!hideShareButton_)
        navigationItem().setRightBarButtonItem(rightBarButtonItem());
    if (KvrOutsideLink::checked(url_))
        webView()->loadURL(url_);
}

// Share -----------------------------------------------------------------------------------------

void CommonWebViewController::rightBarButtonItemAction()
{
    if (titleText_ == kVoteActivityTitle) {
        shareImageURL_ = pictureurl::imageUrl("upload/assets/vip_order_share.png");
        shareForJSInKvr(kVoteShareTitle, "", KvrSettings::current()->contentHost + "/activity/vote/info", shareImageURL_);
        return;
    }
    shareForJSInKvr(titleText_, "", url_, shareImageURL_);
}

void CommonWebViewController::shareForJSInKvr(const std::string& shareTitle, const std::string& shareDesc, const std::string& shareLink,
                                              const std::string& shareImageUrl)
{
    if (shareImageUrl.empty()) {
        shareKvr(shareTitle, shareDesc, shareLink, "", nullptr);
        return;
    }
    ui::WebImage::Options options;
    options.retryFailed = false;
    ui::WebImage::shared().load(
        shareImageUrl + pictureurl::kSmallAvatarSuffix,
        [weakSelf = weak_from_this(), shareTitle, shareDesc, shareLink, shareImageUrl](ui::ImagePtr image, const std::string&) {
            auto self = screenOf(weakSelf);
            if (self && image)
                self->shareKvr(shareTitle, shareDesc, shareLink, shareImageUrl, std::move(image));
        },
        options);
}

bool CommonWebViewController::isInMeTab() const
{
    return dynamic_cast<const AboutMeNavigationController*>(parentViewController()) != nullptr;
}

void CommonWebViewController::shareKvr(const std::string& shareTitle, const std::string& shareDesc, const std::string& shareLink,
                                       const std::string& shareImageUrl, ui::ImagePtr image)
{
    shareTitle_ = shareTitle;
    shareDesc_ = shareDesc;
    shareLink_ = shareLink;
    shareImageURL_ = shareImageUrl;
    if (isInMeTab() && titleText_ == kInvitationTitle) {
        image = ui::Image::named("gaosuFriend");
        shareLink_ = KvrSettings::current()->contentHost + "/activity/tell/index/" + MySelfSingleton::sharedInstance().invite_code();
    }
    // The WeChat buttons read the share title and link as they are at the tap.
    presentWeixinShareSheet(*this, [weakSelf = weak_from_this(), shareDesc, image](int scene) {
        if (auto self = screenOf(weakSelf))
            KShareMethod::weixinShareWithTitle(self->shareTitle_, shareDesc, image, self->shareLink_, scene);
    });
}

} // namespace kvr
