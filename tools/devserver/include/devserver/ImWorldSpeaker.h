#pragma once
// What the world's system accounts say through the IM side as the world's clock moves on: each
// god's response to a published request reaches the request's buyer from the order-request
// account once it is due, as a choose-god custom message (type 102 with the response and the
// request's id); each open request reaches the gods of its category from the grab-order account
// as a grab notice (type 101 with the request as their grab list shows it); each order notice the
// world keeps for a person (devserver/WorldNotices.h) reaches them from the account of its channel:
// an order notice from the order-status account (type 103), a system notice (join requests and
// their answers, accepted invitations, tips) from the system notice account (type 104). Each is
// told once, under an id it has at every start (so a service started again hands a reader only what
// his client was not given); the notices kept when the speaker started are not, unless recalled:
// then they wait in their readers' streams dated as they were kept, so each channel's conversation
// ends with the channel's newest notice.
#include "devserver/ImDirectory.h"
#include "devserver/ImService.h"

#include <ctime>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

class ImWorldSpeaker {
public:
    /// Speaks from the settings' "order_request", "grab_order_notice", "order_status" and
    /// "system_notice" accounts.
    ImWorldSpeaker(const ImDirectory& directory, ImService& im, const ImSettings& settings);

    /// Says what came due by `now`.
    void speakDue(std::time_t now);
    /// Puts the notices kept when the speaker started into their readers' streams, dated as they
    /// were kept, with the same ids at every start.
    void recallKeptNotices();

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
    /// The notices kept when the speaker started.
    std::vector<ImNotice> keptAtStart_;

    void tellResponses(std::time_t now);
    void tellGrabNotices();
    void tellNotices();
    /// The account a notice comes from and its message; nothing for a channel without an account.
    std::optional<std::pair<std::string, nlohmann::json>> noticeMessage(const ImNotice& kept) const;
    /// The name and picture of the service's own account of `role`, as its row has them.
    nlohmann::json shownAs(const std::string& role) const { return directory_.serviceAccount(role).value_or(nlohmann::json::object()); }
    /// Whether `key` was not told before (it counts as told from now on).
    bool firstTime(const std::string& key) { return told_.insert(key).second; }
};

} // namespace devserver
