#pragma once
// The IM service's other side, played from the stand-in service: while the IM client is logged in
// under an account (the user's public id), the link logs that account in to the stand-in's IM routes
// with the user's session (the service's proof that this device signed in as him), reads the account's stream and plays svc::im::ChatServer from it (messages,
// system notices, receipts, the account's teams with their members), hands the client's sends and
// read receipts to the service and acknowledges or fails each send as the service answers, and
// answers the client's user fetches with the world's people; a call of a person of the world
// rings the client's call manager.
//
// A stream that breaks off is read again after a short pause; a service that no longer knows the session (it
// restarted) is logged in to again; a refused credential ends the IM session as the IM service's
// refusal of an automatic login (302). Without a link (no --im-service) the IM service is played
// by the shell's own commands, as in tests.
#include "services/im/Message.h"
#include "services/im/NetCallManager.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace svc::im {
class CustomAttachmentDecoder;
}

namespace kvr::shell {

class ImServiceLink : public std::enable_shared_from_this<ImServiceLink> {
public:
    /// How often the link looks at the client and reads the stream, in seconds.
    static constexpr double kPollSeconds = 0.25;
    /// How long the link waits after a login or a read that got no answer, in seconds.
    static constexpr double kRetrySeconds = 2;

    /// Links the shared IM client to the IM routes at `endpoint` ("http://127.0.0.1:8035/im") for the
    /// rest of the run.
    static void start(std::string endpoint);
    /// Ends the running link: the IM service is played by the shell's own commands again.
    static void stop();
    /// The running link; nothing when the run has none.
    static std::shared_ptr<ImServiceLink> current();

    /// The person of the world `account` (one the world plays, who logs in with the settings' IM
    /// credential) writes `message` ("type", "text", "object") to the
    /// signed-in account through the service, as their own client would: in their one-to-one
    /// session, with their name and avatar and the receiver's in its extension. `answered` gets the
    /// service's code (200 sent, 404 no such person), or nothing when no answer came.
    void writeAs(const std::string& account, nlohmann::json message, std::function<void(std::optional<int> code)> answered);
    /// The person of the world `account` calls the signed-in account through the service, which
    /// rings its client with the link's next read; `answered` as for writeAs.
    void ringAs(const std::string& account, svc::im::NetCallMediaType type, std::function<void(std::optional<int> code)> answered);

    explicit ImServiceLink(std::string endpoint);

private:
    /// Logs in as `account` and, with that session, has `act` do what the person does towards the
    /// signed-in account `to`; `answered` gets a refused login's code.
    void actAs(const std::string& account, std::function<void(const std::string& session, const std::string& to)> act,
               std::function<void(std::optional<int> code)> answered);
    void tick();
    void scheduleTick();
    void logIn(const std::string& account);
    void readStream();
    void play(const nlohmann::json& event);
    void forwardSends();
    void forwardReceipts();
    void answerUserFetch();
    /// Forgets the session; the next tick logs in again.
    void dropSession();
    /// Leaves the service alone for kRetrySeconds.
    void pauseAfterFailure();

    std::string endpoint_;
    std::shared_ptr<svc::im::CustomAttachmentDecoder> decoder_;
    /// The account the link logged in (or is logging in), its session and the last event it holds.
    std::string account_;
    std::string session_;
    std::int64_t lastSeq_ = 0;
    bool loggingIn_ = false;
    bool reading_ = false;
    bool fetchingUsers_ = false;
    /// The sends handed to the service and not yet answered, by message id.
    std::set<std::string> forwarded_;
    size_t receiptsForwarded_ = 0;
    /// The main queue's time before which the link leaves the service alone.
    double quietUntil_ = 0;
};

} // namespace kvr::shell
