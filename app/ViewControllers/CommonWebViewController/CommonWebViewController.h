#pragma once
// A page of the service's web site under a fixed title (activities and banners, pages announced
// by push, an event's page, the withdrawal rules), with a share button ("fenxianghuodong.png")
// unless hidden, which opens the share-only more sheet and sends the page to a WeChat chat or the
// moments timeline. Only http and https addresses are loaded: any other (a push payload can carry
// any text) loads nothing and logs only its scheme. Two titles share fixed content: the vote
// activity ("Glowmeet 你选我来约") and, inside the Me tab, the invitation ("送你70元大礼包，还不快抢！").
#include "ui/BarButtonItem.h"
#include "ui/Image.h"
#include "ui/ViewController.h"
#include "ui/WebView.h"

#include <memory>
#include <string>

namespace kvr {

class CommonWebViewController : public ui::ViewController, public ui::WebViewDelegate {
public:
    CommonWebViewController(std::string title, std::string url, std::string shareImage = {});

    const std::string& url() const { return url_; }
    const std::string& titleText() const { return titleText_; }
    const std::string& shareImageURL() const { return shareImageURL_; }
    /// Set before the screen loads: no share button.
    void setHideShareButton(bool hide) { hideShareButton_ = hide; }
    bool hideShareButton() const { return hideShareButton_; }
    const std::shared_ptr<ui::WebView>& webView();
    const std::shared_ptr<ui::BarButtonItem>& rightBarButtonItem();

    /// The values of the last share prepared on this screen.
    const std::string& shareTitle() const { return shareTitle_; }
    const std::string& shareDesc() const { return shareDesc_; }
    const std::string& shareLink() const { return shareLink_; }

    void rightBarButtonItemAction();
    /// Fetches the 120-pixel thumbnail of `shareImageUrl` (none: at once without one), then opens
    /// the sheet; a thumbnail that cannot be fetched cancels the share.
    void shareForJSInKvr(const std::string& shareTitle, const std::string& shareDesc, const std::string& shareLink,
                         const std::string& shareImageUrl);
    void shareKvr(const std::string& shareTitle, const std::string& shareDesc, const std::string& shareLink,
                  const std::string& shareImageUrl, ui::ImagePtr image);

    void viewDidLoad() override;

private:
    bool isInMeTab() const;

    std::string titleText_;
    std::string url_;
    std::string shareImageURL_;
    bool hideShareButton_ = false;
    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<ui::BarButtonItem> rightBarButtonItem_;
    std::string shareTitle_;
    std::string shareDesc_;
    std::string shareLink_;
};

} // namespace kvr
