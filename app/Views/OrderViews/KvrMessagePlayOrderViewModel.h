#pragma once
// The display model of one order notice: a snapshot of the order facts its row shows, taken from
// the notice's order (`play_order_model`) when the model is made. The notice itself stays shared
// with the channel's list; the row is rebuilt from it each time it is drawn, so the notice's order
// is the lasting state.
//
// The begin time reads "今天 HH:mm", "明天 HH:mm" (by calendar day in the device's zone) or
// "MM-dd HH:mm", then a blank and the duration with its unit ("2小时"); an unreadable begin time
// leaves the duration alone.
#include "Models/KvrMessage.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

class KvrMessagePlayOrderViewModel {
public:
    /// `initWithKvrMessage:`.
    explicit KvrMessagePlayOrderViewModel(std::shared_ptr<KvrMessage> message);

    /// This model's `is_rate` reads "1"; the notice is not touched.
    void changeRateStatus() { is_rate_ = "1"; }
    /// This model's `god_is_rate` reads "1"; the notice is not touched.
    void changeGodRateStatus() { god_is_rate_ = "1"; }
    /// The notice's order no longer offers completion; this model's `showCompleteBtn` stays.
    void changeShowComplete();

    const std::shared_ptr<KvrMessage>& kvrMessage() const { return kvrMessage_; }
    const std::string& showTimeText() const { return showTimeText_; }
    const std::string& playOrderAvatar() const { return playOrderAvatar_; }
    const std::string& godAvatar() const { return godAvatar_; }
    const std::string& cat_name() const { return cat_name_; }
    const std::string& cat_icon() const { return cat_icon_; }
    void setCat_icon(std::string icon) { cat_icon_ = std::move(icon); }
    const std::string& timeDuration() const { return timeDuration_; }
    const std::string& storeName() const { return storeName_; }
    /// Metres.
    const std::string& distance() const { return distance_; }
    void setDistance(std::string metres) { distance_ = std::move(metres); }
    const std::string& totalFee() const { return totalFee_; }
    const std::string& is_online() const { return is_online_; }
    const std::string& is_rate() const { return is_rate_; }
    const std::string& god_is_rate() const { return god_is_rate_; }
    bool showCompleteBtn() const { return showCompleteBtn_; }

private:
    std::shared_ptr<KvrMessage> kvrMessage_;
    std::string showTimeText_;
    std::string playOrderAvatar_;
    std::string godAvatar_;
    std::string cat_name_;
    std::string cat_icon_;
    std::string timeDuration_;
    std::string storeName_;
    std::string distance_;
    std::string totalFee_;
    std::string is_online_;
    std::string is_rate_;
    std::string god_is_rate_;
    bool showCompleteBtn_ = false;
};

} // namespace kvr
