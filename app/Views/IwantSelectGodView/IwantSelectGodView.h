#pragma once
// The waiting panel of map ordering, laid over the map for one published request: the id stored
// for the session ("PlayOrderId" + token) when the panel is made. It loads the gods' responses
// ("CustomerGetResponseList", no spinner; pull to refresh) and takes live ones for its own request
// only, each response once. While none has come the wave button pulses over the map; once some
// have, a grey page lists them (`MapSelectGodCell`) over a countdown line and a 4-point bar that
// runs out with the response window. Every successful load restarts the session's countdown; its
// ticks for this request update the line, and at 0 (or when a load says the request is gone,
// "8072") the panel cancels the request: "8000" ends it (after "8072" any reply does, and a failed
// cancel too); a refusal shows its "msg" and the panel stays waiting. A request that ends is
// forgotten on the device (its id, time and place).
//
// A row tap confirms that god: a free request at once, else through the confirm-and-pay sheet
// (balance, the payment apps, coupons, a recharge of what is owed on "8050"). The owner hears of
// the end through three blocks: `paySuccessBlock` (request id, free) once a god is confirmed and
// paid, `receivingBlock` when responses are shown, `resetBlock` once the request is cancelled; the
// panel then leaves its owner's view. Screens it opens go on the navigation stack of the screen
// whose view holds it; without one nothing is opened.
//
// Payments started here land only through the client's pending payments, while the panel lies in
// the current screen's view.
#include "Models/SelectGodViewModel.h"
#include "Payments/PayingScreen.h"
#include "Views/CustomerConfirmResponseView/CustomerConfirmResponseView.h"
#include "Views/KvrWaveButton/KvrWaveButton.h"

#include "KvrNestCacheManager.h"
#include "foundation/NotificationCenter.h"
#include "ui/AlertView.h"
#include "ui/Label.h"
#include "ui/TableView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace net {
class Request;
}

namespace ui {
class NavigationController;
}

namespace kvr {

struct KvrResult;

class IwantSelectGodView : public PayingPanel,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate,
                           public ui::AlertViewDelegate {
public:
    using PaySuccessBlock = std::function<void(const std::string& playOrderId, bool isFree)>;
    static constexpr long kRechargeAlertTag = 1002;
    static constexpr double kBarHeight = 4;
    static constexpr const char* kProgressAnimationKey = "ProgressViewCountDownKey";
    static constexpr const char* kCancelledText = "你的订单已取消。";

    /// `initWithFrame:`: reads the stored request id and, for the same request, the archived list.
    static std::shared_ptr<IwantSelectGodView> initWithFrame(ui::Rect frame);
    /// An empty panel of no request (what a payment test needs).
    IwantSelectGodView();
    ~IwantSelectGodView() override;

    std::string playOrderId;
    bool isFree = false;
    PaySuccessBlock paySuccessBlock;
    std::function<void()> receivingBlock;
    std::function<void()> resetBlock;
    void setPaySuccessBlock(PaySuccessBlock block) { paySuccessBlock = std::move(block); }
    void setReceivingBlock(std::function<void()> block) { receivingBlock = std::move(block); }
    void setResetBlock(std::function<void()> block) { resetBlock = std::move(block); }

    const std::shared_ptr<SelectGodViewModel>& selectGodViewModel() const { return selectGodViewModel_; }
    const std::shared_ptr<ResponseGod>& selectedResponse() const { return selectedResponse_; }
    const std::string& couponString() const { return couponString_; }
    const std::shared_ptr<CustomerConfirmResponseView>& customerConfirmResponseView() const { return customerConfirmResponseView_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::View>& bgView() const { return bgView_; }
    const std::shared_ptr<ui::Label>& orderCountDownLabel() const { return orderCountDownLabel_; }
    const std::shared_ptr<ui::View>& progressBGView() const { return progressBGView_; }
    const std::shared_ptr<ui::View>& progressView() const { return progressView_; }
    const std::shared_ptr<KvrWaveButton>& waveBtn() const { return waveBtn_; }

    /// Loads the responses (at start and on pull-to-refresh).
    void getGodResponseInfo();
    /// A live response ("notify_god_confirmed_model").
    void godConfirmedModel(const ns::Notification& notification);
    /// A tick of this request's countdown with the seconds left.
    void countDown(uint64_t remainSeconds);
    /// The countdown line's text for the seconds left.
    static std::string countDownText(uint64_t remainSeconds);
    void cancelRidIroRequest();
    void showAccountBalanceView();
    void clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) override;

    void alipaySuccess() override;
    void wxPaySuccess() override { alipaySuccess(); }

    long numberOfRows(ui::TableView&, long) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    explicit IwantSelectGodView(ui::Rect frame);
    void build();
    void start();
    void adoptArchivedList();
    void listArrived(const std::shared_ptr<net::Request>& request);
    void endLoading();
    void archiveList() const;
    void waitingState();
    void receivingState();
    void runProgressBar();
    void cancelArrived(const std::shared_ptr<net::Request>& request);
    void cancelFailed();
    void finishWithPayment();
    void finishWithReset();
    void confirmFreeResponse(const std::shared_ptr<ResponseGod>& response);
    void freeConfirmArrived(const std::shared_ptr<net::Request>& request);
    void openConfirmSheet(const std::shared_ptr<ResponseGod>& response);
    void confirmArrived(const std::shared_ptr<net::Request>& request, const std::shared_ptr<ResponseGod>& response,
                        const std::string& payType);
    void chooseCoupon(const CouponEligibility& coupons);
    void couponApplied(const std::string& couponText) { couponString_ = couponText; }
    void openResponseDetail(const std::shared_ptr<ResponseGod>& response);
    ui::NavigationController* ownerNavigationController() const;
    void hideHuds();

    std::shared_ptr<SelectGodViewModel> selectGodViewModel_;
    std::shared_ptr<ResponseGod> selectedResponse_;
    std::string couponString_;
    std::shared_ptr<CustomerConfirmResponseView> customerConfirmResponseView_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::View> bgView_;
    std::shared_ptr<ui::Label> orderCountDownLabel_;
    std::shared_ptr<ui::View> progressBGView_;
    std::shared_ptr<ui::View> progressView_;
    std::shared_ptr<KvrWaveButton> waveBtn_;
    bool cancelAfterGone_ = false;
    ns::ObserverToken godConfirmedObserver_;
    std::optional<KvrNestCacheManager::CountDownHandlerId> countDownHandler_;
};

} // namespace kvr
