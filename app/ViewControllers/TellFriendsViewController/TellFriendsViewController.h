#pragma once
// The invite-friends page (from the Me tab's "Notify Friend" row): the user's own invitation page
// of the content site, titled by the page's document title, with a share button once a load has
// finished. The share sends the invitation link ("/activity/tell/index/" + the invite code) to a
// WeChat chat or the moments timeline. The page's own address carries the user's token, as the
// service's page needs it; that address is never logged nor shared.
#include "ui/ViewController.h"
#include "ui/WebView.h"

#include <memory>
#include <string>

namespace kvr {

class TellFriendsViewController : public ui::ViewController, public ui::WebViewDelegate {
public:
    const std::shared_ptr<ui::WebView>& webView();
    /// The address of the invitation page loaded here (never shared).
    const std::string& shareURLString() const { return shareURLString_; }
    /// The page's document title, once loaded.
    const std::string& titleText() const { return titleText_; }

    void shareBarButtonItemAction();
    /// Opens the share-only sheet; the message always carries the invitation link, not `shareLink`.
    void shareKvr(const std::string& title, const std::string& shareLink);

    void viewDidLoad() override;
    void webViewDidFinishLoad(ui::WebView& webView) override;

private:
    std::shared_ptr<ui::WebView> webView_;
    std::string shareURLString_;
    std::string titleText_;
};

} // namespace kvr
