#pragma once
// The buyer's appeal of a play order: one of six reasons (the last, "其他原因", needs the buyer's own
// words) and a text box, sent as "BuyerPlayOrderShenSu" with the content "<reason>: <text>". The
// submit button stays grey and inert until a reason is chosen; with "其他原因" it follows the text.
// An accepted appeal marks the order appealed, runs `shensuSuccessBlock`, shows "申诉已提交" for 1 s
// and goes back to the first order-status channel or order centre from the bottom of the stack (one
// screen back without either). A pending request keeps the screen until its reply has been handled.
#include "Vender/Category/UIKit/UIViewController/UIViewController+KeyboardObserver.h"
#include "Views/OrderViews/PlayOrderViewModel.h"

#include "ui/Button.h"
#include "ui/IndexPath.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TextView.h"
#include "ui/ViewController.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kvr {

struct KvrResult;

class PlayOrderShensuViewController : public ui::ViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate,
                                      public ui::TextViewDelegate {
public:
    static constexpr double kReasonRowHeight = 50;
    static constexpr char kReasonCellIdentifier[] = "cancelCell";
    static constexpr char kSubmittedNotice[] = "申诉已提交";
    static constexpr long kReasonCount = 6;

    /// `initWithPlayOrderViewModel:`.
    explicit PlayOrderShensuViewController(std::shared_ptr<PlayOrderViewModel> model);
    /// `initWithPlayOrderID:`: the order by its id alone; it is not loaded.
    static std::shared_ptr<PlayOrderShensuViewController> initWithPlayOrderID(std::string playOrderID);

    const std::shared_ptr<PlayOrderViewModel>& playOrderViewModel() const { return playOrderViewModel_; }
    const std::string& playOrderID() const { return playOrderID_; }
    /// The reasons and, in parallel, their explanations (none for the last).
    const std::array<std::array<const char*, kReasonCount>, 2> reasonArr;
    /// The chosen reason's row.
    std::optional<ui::IndexPath> indexPath;
    bool isOtherReason = false;

    std::function<void()> shensuSuccessBlock;
    void setShensuSuccessBlock(std::function<void()> block) { shensuSuccessBlock = std::move(block); }

    const ui::TableViewPtr& tableView() const { return tableView_; }
    const std::shared_ptr<ui::TextView>& textView() const { return textView_; }
    const ui::ButtonPtr& submitButton() const { return submitButton_; }
    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    /// How far the content sits below the top bar, moved by the keyboard.
    double keyboardOffset() const { return keyboardOffset_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void touchesBegan(const ui::Touches& touches) override;

    void submitButtonClick() { submitShensu(); }
    void submitShensu();
    /// Back to the first order-status channel or order centre from the bottom, else one screen back.
    void backBarButtonItemAction();

    long numberOfRows(ui::TableView&, long) override { return kReasonCount; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return kReasonRowHeight; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    void textViewDidChange(ui::TextView& textView) override;
    void textViewDidEndEditing(ui::TextView& textView) override;

private:
    PlayOrderShensuViewController(std::shared_ptr<PlayOrderViewModel> model, std::string playOrderID);
    void buildViews();
    /// Grey and inert, or the theme colour and active.
    void enableSubmit(bool enabled);
    /// With "其他原因" chosen the button follows the text.
    void followOtherReasonText();
    void appealArrived(const KvrResult& reply);
    void keyboardChanged(const KeyboardObserver::Change& change);

    std::shared_ptr<PlayOrderViewModel> playOrderViewModel_;
    std::string playOrderID_;
    ui::TableViewPtr tableView_;
    std::shared_ptr<ui::TextView> textView_;
    ui::ButtonPtr submitButton_;
    std::shared_ptr<ui::View> contentView_;
    double keyboardOffset_ = 0;
    std::unique_ptr<KeyboardObserver> keyboardObserver_;
};

} // namespace kvr
