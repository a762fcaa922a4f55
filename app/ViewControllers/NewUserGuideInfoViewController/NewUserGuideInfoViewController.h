#pragma once
// The page of one guide item (of the new user's or a new god's guide card): a web view filling the
// page under the item's title, loaded once. Only http and https links are loaded; anything else,
// or no link, leaves the page blank and logs the scheme alone.
#include "ui/ViewController.h"
#include "ui/WebView.h"

#include <memory>
#include <string>

namespace kvr {

class NewUserGuideInfoViewController : public ui::ViewController {
public:
    /// `initWithTitle:URL:`; either may be empty.
    NewUserGuideInfoViewController(std::string title, std::string URL);

    const std::shared_ptr<ui::WebView>& webView();
    const std::string& titleText() const { return titleText_; }
    const std::string& url() const { return url_; }

    void viewDidLoad() override;

private:
    std::shared_ptr<ui::WebView> webView_;
    std::string titleText_;
    std::string url_;
};

} // namespace kvr
