#pragma once
// The help page of the content host, for gods ("/mobile/help/god") or for everyone else
// ("/mobile/help/user"), in a web view over the whole screen. No indicator, no error handling.
#include "ui/ViewController.h"
#include "ui/WebView.h"

#include <memory>

namespace kvr {

class UserAssistViewController : public ui::ViewController {
public:
    static constexpr char kGodHelpPath[] = "/mobile/help/god";
    static constexpr char kUserHelpPath[] = "/mobile/help/user";

    void viewDidLoad() override;
    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }

private:
    std::shared_ptr<ui::WebView> webView_;
};

} // namespace kvr
