#pragma once
// The one-field editor the withdrawal bank form pushes for its locale, branch and card-number
// rows: a large text box under the title `cashInfo`, a hint below it, and "Save", which hands the
// text on unchanged and pops. Back pops at once only when nothing was typed and the box is empty;
// otherwise it asks "是否保存设置" ("取消" pops, "保存" saves). It writes nothing itself.
#include "ui/AlertView.h"
#include "ui/Label.h"
#include "ui/TextView.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class EditCashInfoViewController : public ui::ViewController, public ui::TextViewDelegate, public ui::AlertViewDelegate {
public:
    explicit EditCashInfoViewController(std::string cashInfo);
    static std::shared_ptr<EditCashInfoViewController> initWithCashInfo(std::string cashInfo)
    {
        return std::make_shared<EditCashInfoViewController>(std::move(cashInfo));
    }

    const std::string cashInfo;
    std::string cashInfoDetail;
    std::function<void(const std::string& text)> saveInfo;
    void setSaveInfo(std::function<void(const std::string&)> block) { saveInfo = std::move(block); }
    bool isChanged = false;

    const std::shared_ptr<ui::TextView>& textView();
    const std::shared_ptr<ui::Label>& label();

    void saveBarButtonItemAction();
    void saveLoad();
    void backBarButtonItemAction();
    void blankTapAction();

    void textViewDidChange(ui::TextView&) override { isChanged = true; }
    void clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

private:
    std::shared_ptr<ui::TextView> textView_;
    std::shared_ptr<ui::Label> label_;
};

} // namespace kvr
