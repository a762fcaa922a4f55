#pragma once
// "KVR Account": the app account's balance, its recharge and withdrawal buttons and the withdrawal
// rules, and a bar button to the account's journal or to the withdrawal bank settings.
//
// Withdrawal is offered on the weekdays of the application setting "withdraw_time" ("1" Monday ...
// "7" Sunday; Mondays only while it is empty), worked out once when the view loads; on such a day
// the button takes taps only with a balance of at least 100 yuan. A tap then needs a verified
// identity ("is_auth" "1", else the alert leads to verification through the Me tab) and the
// session's bank name, card number and branch (else the alert reloads the user and opens the bank
// settings, filled in when the fresh user has all five bank fields). The withdraw screen's "Finish"
// reloads the user and shows the new balance. Nothing else is redrawn when the screen reappears.
#include "ViewControllers/GetCashViewController/MemberInfoRefreshing.h"

#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

struct KvrResult;

class KVRBalanceViewController : public ui::ViewController, public ui::AlertViewDelegate, public MemberInfoRefreshing {
public:
    static constexpr long kUnverifiedAlertTag = 1001;
    static constexpr char kCashTips[] = "余额少于100元不可提现，提现金额为10的倍数";

    /// Whether withdrawal is open on `weekday` (1 Sunday ... 7 Saturday) under `withdrawTime`, and
    /// the button's title on a closed day ("每周一、周三可提现").
    struct CashDay {
        bool allowed = false;
        std::string closedTitle;
    };
    static CashDay cashDayFor(const std::vector<std::string>& withdrawTime, int weekday);

    void viewDidLoad() override;

    void chargeButtonAction();
    void cashButtonAction();
    void recordsButtonClick();
    void clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) override;
    /// Reloads the user, then opens the bank settings.
    void godIncomeSettings();
    /// Reloads the user, then shows the new balance (true) or opens the bank settings (false).
    void godIncomeSettingsShouldPush(bool shouldPush) override;

    const std::shared_ptr<ui::ImageView>& balanceImageView() const { return balanceImageView_; }
    const std::shared_ptr<ui::Label>& balanceLabel() const { return balanceLabel_; }
    const std::shared_ptr<ui::Button>& chargeButton() const { return chargeButton_; }
    const std::shared_ptr<ui::Button>& cashButton() const { return cashButton_; }
    const std::shared_ptr<ui::Label>& tipsLabel() const { return tipsLabel_; }

private:
    void setupUI();
    void setupCashButton();
    void showBalance();
    void reloadMember(bool thenShowBalance);
    void memberArrived(bool thenShowBalance, const KvrResult& reply);
    void memberFailed();
    void openCashSettings(bool isSetted);
    void openVerification();
    void chooseRecords(long buttonIndex);
    void push(const std::shared_ptr<ui::ViewController>& screen);

    std::shared_ptr<ui::ImageView> balanceImageView_;
    std::shared_ptr<ui::Label> staticKvrBalanceLabel_;
    std::shared_ptr<ui::ImageView> rmbImageView_;
    std::shared_ptr<ui::Label> balanceLabel_;
    std::shared_ptr<ui::Button> chargeButton_;
    std::shared_ptr<ui::Button> cashButton_;
    std::shared_ptr<ui::Label> tipsLabel_;
};

} // namespace kvr
