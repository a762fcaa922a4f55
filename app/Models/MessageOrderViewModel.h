#pragma once
// The state behind a one-to-one chat's order header, built from the chat identity. Its kind
// (`messageOrderStatusType`) picks the header: 1 order-TA bar ("立即下单"), 2 the order's progress
// panel, 3 order-TA bar ("再次下单"), 4 none, 0 none (and the chat asks for the identity again when
// it reappears). With an order record it carries the panel's texts and button flags; every test is
// an exact text comparison and a missing value is "not equal". After order actions the chat screen
// changes the state, and the identity it holds, through changeStep, updateIsShenSu and
// removeMessageOrder.
//
// The begin time reads "今天 HH:mm" on today's calendar day, "明天 HH:mm" on the day of the moment
// one day from now, else "MM-dd HH:mm"; a begin time that does not parse, or a missing category,
// quantity or unit, leaves an empty text in its place.
#include "Models/UserIdentityModel.h"

#include <memory>
#include <string>

namespace kvr {

class MessageOrderViewModel {
public:
    explicit MessageOrderViewModel(std::shared_ptr<UserIdentityModel> userIdentityModel);

    /// "5" or "6": only the rate button stays; "4": no button; any step is stored.
    void changeStep(const std::string& step);
    /// Marks the order appealed (or not), in the state and in the identity's order record.
    void updateIsShenSu(bool isShenSu);
    /// Drops the order header: kind 0, and the identity's "ismy_ordernumber" empty.
    void removeMessageOrder();

    const std::shared_ptr<UserIdentityModel>& userIdentityModel() const { return userIdentityModel_; }
    /// The partner's offer as a god (the identity's "down_order"); empty fields without one.
    MessageInviteInfoModel orderOffer() const;
    /// Whether the offer names a god to order from.
    bool hasOrderOffer() const;
    const std::string& catIconUrl() const { return catIconUrl_; }
    const std::string& cateNameAndTimeDurationText() const { return cateNameAndTimeDurationText_; }
    const std::string& storeName() const { return storeName_; }
    const std::string& step() const { return step_; }
    const std::string& orderId() const { return orderId_; }
    const std::string& mobile() const { return mobile_; }
    bool showCompeleteButton() const { return showCompeleteButton_; }
    bool showComplainButton() const { return showComplainButton_; }
    bool showCallButton() const { return showCallButton_; }
    bool showRateButton() const { return showRateButton_; }
    bool isSeller() const { return isSeller_; }
    bool isShenSu() const { return isShenSu_; }
    bool isGod() const { return isGod_; }
    long messageOrderStatusType() const { return messageOrderStatusType_; }

private:
    void takeOrder(const MessageOrderModel& order);
    /// Call, complete and appeal off; rating as given.
    void offerOnlyRating(bool rate);

    std::shared_ptr<UserIdentityModel> userIdentityModel_;
    std::string catIconUrl_;
    std::string cateNameAndTimeDurationText_;
    std::string storeName_;
    std::string step_;
    std::string orderId_;
    std::string mobile_;
    bool showCompeleteButton_ = false;
    bool showComplainButton_ = false;
    bool showCallButton_ = false;
    bool showRateButton_ = false;
    bool isSeller_ = false;
    bool isShenSu_ = false;
    bool isGod_ = false;
    long messageOrderStatusType_ = 0;
};

} // namespace kvr
