#pragma once
// Asks why an order ends: a fixed list of reasons (one may be ticked) and a free-text field, under
// the caption "    Cancel Reason", with a "Submit" bar at the bottom. Typed text and a ticked reason
// exclude each other: choosing a row clears the text, and every change of the text (Return
// included) first removes the tick. Submit (or Return) takes the typed text as it is (never
// trimmed), else the first ticked reason, else asks for one ("请选择/输入原因"); then it asks
// "确定取消此订单么?" and on "确定" hands the reason to its opener once and pops itself. The screen
// sends nothing: the opener does. Going back hands nothing over.
//
// `CancelOrderViewController` is the buyer's (five reasons); `GodCancelOrderViewController` the god's
// refusal of an order (four reasons). While the screen shows, the content moves with the keyboard
// so that the text field's bottom meets it; the submit bar stays.
#include "Vender/Category/UIKit/UIViewController/UIViewController+KeyboardObserver.h"
#include "Views/OrderViews/GodPlayOrderViewModel.h"

#include "ui/Button.h"
#include "ui/IndexPath.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TextView.h"
#include "ui/ViewController.h"


#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class CancelOrderViewController : public ui::ViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public ui::TextViewDelegate {
public:
    static constexpr double kReasonRowHeight = 56;
    static constexpr char kReasonCellIdentifier[] = "cancelCell";
    static constexpr char kNoReasonMessage[] = "请选择/输入原因";
    static constexpr char kConfirmTitle[] = "提示";
    static constexpr char kConfirmMessage[] = "确定取消此订单么?";

    /// The buyer's screen.
    CancelOrderViewController();

    /// Hears the confirmed reason.
    std::function<void(const std::string& reason)> cancelOrderActionBlock;
    void setCancelOrderActionBlock(std::function<void(const std::string&)> block) { cancelOrderActionBlock = std::move(block); }

    /// Submit: the typed text, else the ticked reason, else a request for one.
    void rightBarButtonClick();
    /// Asks to confirm `reason`; "确定" hands it over and pops the screen.
    virtual void cancelOrder(const std::string& reason);

    const std::vector<std::string> titleArr;
    /// The reason row ticked last.
    std::optional<ui::IndexPath> indexPath;
    const ui::TableViewPtr& tableView() const { return tableView_; }
    const std::shared_ptr<ui::TextView>& textField() const { return textField_; }
    const ui::LabelPtr& placeholderLabel() const { return placeholderLabel_; }
    const ui::LabelPtr& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    const ui::ButtonPtr& submitButton() const { return submitButton_; }
    /// How far the content sits below the top bar, moved by the keyboard.
    double keyboardOffset() const { return keyboardOffset_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void touchesBegan(const ui::Touches& touches) override;

    long numberOfSections(ui::TableView&) override { return 1; }
    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(titleArr.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return kReasonRowHeight; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    bool shouldChangeTextInRange(ui::TextView& textView, ui::TextRange range, const std::string& replacement) override;

protected:
    explicit CancelOrderViewController(std::vector<std::string> reasons);
    /// Gives the confirmed reason to the opener's block.
    virtual void deliverReason(const std::string& reason);

private:
    /// Hands the confirmed reason over and leaves.
    void handOver(const std::string& reason);
    void buildViews();
    void keyboardChanged(const KeyboardObserver::Change& change);
    std::optional<std::string> tickedReason() const;
    void untick();

    ui::TableViewPtr tableView_;
    std::shared_ptr<ui::TextView> textField_;
    ui::LabelPtr placeholderLabel_;
    ui::LabelPtr titleLabel_;
    std::shared_ptr<ui::View> contentView_;
    ui::ButtonPtr submitButton_;
    double keyboardOffset_ = 0;
    std::unique_ptr<KeyboardObserver> keyboardObserver_;
};

/// The god's refusal of an order that waits for the god.
class GodCancelOrderViewController final : public CancelOrderViewController {
public:
    explicit GodCancelOrderViewController(std::shared_ptr<GodPlayOrderViewModel> model);

    std::function<void(const std::string& reason)> cancelOrderReasonActionBlock;
    void setCancelOrderReasonActionBlock(std::function<void(const std::string&)> block)
    {
        cancelOrderReasonActionBlock = std::move(block);
    }
    void submitButtonAction() { rightBarButtonClick(); }
    void cancelOrder(const std::string& reason) override;

    /// The order the god refuses.
    const std::shared_ptr<GodPlayOrderViewModel> godPlayOrderViewModel;
    /// The reason waiting for confirmation.
    std::string cancelReasonText;

private:
    void deliverReason(const std::string& reason) override;
};

} // namespace kvr
