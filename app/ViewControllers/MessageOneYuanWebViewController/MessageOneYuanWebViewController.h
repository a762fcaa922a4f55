#pragma once
// The page of a one-yuan grab notice, titled with its link title. Only http and https links are
// loaded; anything else leaves the page empty and logs the scheme alone. When the notice may be
// shared and names a share link, the bar offers sharing the activity to a WeChat chat or the
// timeline. The shared link is the notice's share link as it is: it never carries the session token.
#include "ViewControllers/OneYuanCompeteOrderViewController/MessageOneYuan.h"

#include "ui/ViewController.h"
#include "ui/WebView.h"

#include <memory>
#include <string>

namespace kvr {

class MessageOneYuanWebViewController : public ui::ViewController {
public:
    static constexpr const char* kShareImageName = "gaosuFriend";

    explicit MessageOneYuanWebViewController(MessageOneYuanCompeteViewModel row) : messageOneYuanCompeteViewModel(std::move(row))
    {
        edgesForExtendedLayout = ui::RectEdge::None;
    }

    const MessageOneYuanCompeteViewModel messageOneYuanCompeteViewModel;
    const std::shared_ptr<ui::WebView>& webView();
    /// Whether the bar offers sharing.
    bool canShare() const;
    /// The link a share sends out.
    std::string shareLink() const;

    void viewDidLoad() override;
    void shareBarButtonItemAction();

private:
    std::shared_ptr<ui::WebView> webView_;
};

} // namespace kvr
