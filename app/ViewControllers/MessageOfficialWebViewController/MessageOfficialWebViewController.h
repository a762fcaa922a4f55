#pragma once
// The page of an official notice, titled with its link title. Only http and https links are
// loaded; any other leaves the page empty and logs the scheme alone.
#include "ViewControllers/MessageOfficialNotifyViewController/MessageOfficialNotifyViewModel.h"

#include "ui/ViewController.h"
#include "ui/WebView.h"

#include <memory>

namespace kvr {

class MessageOfficialWebViewController : public ui::ViewController {
public:
    explicit MessageOfficialWebViewController(MessageOfficialNotifyViewModel card) : messageOfficialNotifyViewModel(std::move(card))
    {
        edgesForExtendedLayout = ui::RectEdge::None;
    }

    const MessageOfficialNotifyViewModel messageOfficialNotifyViewModel;
    const std::shared_ptr<ui::WebView>& webView();

    void viewDidLoad() override;

private:
    std::shared_ptr<ui::WebView> webView_;
};

} // namespace kvr
