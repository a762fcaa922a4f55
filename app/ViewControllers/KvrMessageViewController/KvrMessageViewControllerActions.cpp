// The combined notice screen: a row's tap, the coupons and the welcome card's order guide.
#include "ViewControllers/KvrMessageViewController/KvrMessageViewController.h"
#include "ViewControllers/KvrMessageViewController/CombinedNoticeKinds.h"

#include "AppDelegate.h"
#include "MainTabBarController.h"
#include "Models/WalletModels.h"
#include "ViewControllers/CouponListViewController/CouponListViewController.h"
#include "ViewControllers/NoticeScreens/NoticeScreenSupport.h"

#include "ui/NavigationController.h"

#include <charconv>

namespace kvr {
namespace {

/// The number of `CouponType::kCategory`.
constexpr int kCombinedCategoryCoupon = 1;

} // namespace

// Notices tied to an order go to the order requests, and the rest are sorted by their type string
// below.
void KvrMessageViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    const auto notice = noticescreen::tappedNotice(table, path, dataSource_);
    // A notice without a type opens nothing; past this test notify_type can be read without
    // checking it again.
    if (!notice || !notice->notify_type)
        return;
    switch (combinednotice::opensOf(*notice)) {
    case combinednotice::Opens::publishedOrder:
        openPublishedOrder(notice);
        return;
    case combinednotice::Opens::buyerOrder:
        selectedNotice_ = notice;
        getPlayOrderDetailRequestWithKVRMessage(notice);
        return;
    case combinednotice::Opens::godOrder:
        selectedNotice_ = notice;
        getGodPlayOrderDetailRequestWithKVRMessage(notice);
        return;
    case combinednotice::Opens::nothing:
        break;
    }
    // Only kinds that opensOf ties to no order reach this point.
    if (*notice->notify_type == "coupon_user_receive")
        openCoupon(notice);
    else
        openSystemNotice(notice);
}

void KvrMessageViewController::openCoupon(const Notice& notice)
{
    // A category coupon is spent on an order: it leads to the order form.
    const std::string type = notice->coupon_model ? notice->coupon_model->coupon_type.value_or("") : "";
    // from_chars leaves value untouched when it finds no number, so a missing, empty or
    // non-numeric type keeps 0 and leads to the coupon list, while "1" gives 1 and leads to the
    // order form.
    int value = 0;
    std::from_chars(type.data(), type.data() + type.size(), value);
    if (value == kCombinedCategoryCoupon) {
        if (const auto tabBar = AppDelegate::shared().mainController())
            tabBar->showOrderViewController();
        return;
    }
    noticescreen::push(*this, std::make_shared<CouponListViewController>());
}

void KvrMessageViewController::orderGuide()
{
    // The pop comes first and without animation, so this navigation stack is back at its root when
    // the order form is shown.
    if (auto* navigation = navigationController())
        navigation->popToRootViewController(false);
    if (const auto tabBar = AppDelegate::shared().mainController())
        tabBar->showOrderViewController();
}

void KvrMessageViewController::noticesAnswered()
{
    // Answers are archived here only while shown_ is false.
    if (!shown_)
        archive();
}

} // namespace kvr
