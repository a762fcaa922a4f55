#pragma once
// An event item's page: the item's web page (only an http or https address loads; anything else
// leaves the page empty) above the sign-up button "报名", which pushes the item's order form.
#include "Models/KvrEventMain.h"

#include "ui/Button.h"
#include "ui/ViewController.h"
#include "ui/WebView.h"

#include <memory>

namespace kvr {

class KvrEventViewController : public ui::ViewController {
public:
    explicit KvrEventViewController(std::shared_ptr<KvrEvent> kvrEvent);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    const std::shared_ptr<KvrEvent>& kvrEvent() const { return kvrEvent_; }
    const std::shared_ptr<ui::WebView>& webView();
    const ui::ButtonPtr& enrollButton();

    /// "报名": pushes the order form of the item, animated.
    void enrollButtonAction();

private:
    std::shared_ptr<KvrEvent> kvrEvent_;
    std::shared_ptr<ui::WebView> webView_;
    ui::ButtonPtr enrollButton_;
};

} // namespace kvr
