#pragma once
// What the world's system accounts say through the IM side as the world's clock moves on: each
// god's response to a published request reaches the request's buyer from the order-request
// account once it is due, as a choose-god custom message (type 102 with the response and the
// request's id); each open request reaches the gods of its category from the grab-order account
// as a grab notice (type 101 with the request as their grab list shows it); each order notice the
// world keeps for a person (devserver/WorldNotices.h) reaches them from the account of its channel:
// an order notice from the order-status account (type 103), a system notice (join requests and
// their answers, accepted invitations) from the system notice account (type 104). Each is told
// once; the notices kept when the speaker started are not.
#include "devserver/ImDirectory.h"
#include "devserver/ImService.h"

#include <ctime>
#include <mutex>
#include <set>
#include <string>

namespace devserver {

class ImWorldSpeaker {
public:
    /// Speaks from the settings' "order_request", "grab_order_notice", "order_status" and
    /// "system_notice" accounts.
    ImWorldSpeaker(const ImDirectory& directory, ImService& im, const ImSettings& settings);

    /// Says what came due by `now`.
    void speakDue(std::time_t now);

private:
    const ImDirectory& directory_;
    ImService& im_;
    std::string orderRequestAccount_;
    std::string grabOrderAccount_;
    std::string orderStatusAccount_;
    std::string systemNoticeAccount_;
    std::mutex mutex_;
    /// "request id/response id" of every response told, "request id@god" of every grab notice,
    /// "notice:id" of every notice.
    std::set<std::string> told_;

    void tellResponses(std::time_t now);
    void tellGrabNotices();
    void tellNotices();
    /// Whether `key` was not told before (it counts as told from now on).
    bool firstTime(const std::string& key) { return told_.insert(key).second; }
};

} // namespace devserver
