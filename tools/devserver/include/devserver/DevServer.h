#pragma once
// The stand-in of the service on a loopback port, in-process for tests or as the kvr-devserver
// program for local runs:
//   POST /api/index   the endpoint: checks the envelope's signature with the shared secret, then
//                     answers the named remote method from the world (devserver/World.h), which
//                     answers what it does not hold from its fixture (devserver/Fixtures.h);
//                     a wrong or missing signature, or a body above 8 MiB (the client's own
//                     limit for what it reads), gets a failure envelope.
//   GET  /files/...   files of the files folder, with byte ranges (downloads, uploaded pictures),
//                     else of the fixtures' "files" folder (pictures the fixtures name); a
//                     picture path without a file gets a generated picture
//                     (devserver/GeneratedPictures.h) of what the world says it stands for, a
//                     path that leaves the folder a 400.
//   POST /upload      the object store's form upload: multipart fields "token", "key" and "file";
//                     stores the file under the key and answers {"key": key}.
//   POST /im/...      the IM service's other side (devserver/ImEndpoint.h), for the world's people.
//   POST /push/poll   the push service: what the world sent a device's alias (devserver/PushSender.h).
//   POST /store/opened a store's machine: the member of a card opened it, so his seat there completes
//                     and the push "user_opened_client" goes to him.
//   GET  /activity/invite/index/<token>, /activity/summer, /activity/official, /activity/yiyuan
//                     content pages of the fixtures' "pages" folder (the invitation page, an
//                     activity page, the pages of an official and of a one-yuan notice).
// Every call is recorded.
#include "devserver/Fixtures.h"
#include "devserver/ImService.h"
#include "devserver/ResponsePace.h"
#include "devserver/ServiceTime.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

struct Options {
    std::string signatureSecret;
    /// The zone of the service's clock face (devserver/ServiceTime.h); a zone no one knows stops the
    /// start.
    std::string timeZone{kDefaultServiceTimeZone};
    /// The IM login credential and the service's own IM accounts.
    ImSettings im;
    /// When the gods respond to a published request; each response is also told to the buyer over
    /// IM once it is due.
    ResponsePace responsePace = ResponsePace::atOnce();
    /// How many seconds the world's people who have no client take to act: a god takes a direct
    /// order to him and writes to its buyer (devserver/WorldGodActor.h), the members of a group
    /// talk in its chat (devserver/WorldTeamChatter.h), an invited friend joins the group
    /// (devserver/WorldInviteeActor.h), a buyer confirms an order the god took
    /// (devserver/WorldBuyerActor.h), someone asks to join a group an account made
    /// (devserver/WorldApplicantActor.h), someone opens a red envelope sent to them
    /// (devserver/WorldEnvelopeActor.h), a buyer tips the god of a completed order and a person
    /// tipped thanks the tipper (devserver/WorldTipActor.h); they do nothing when unset.
    std::optional<std::time_t> peopleActAfter;
    /// How long a god of the world serves an order: from its begin time to its end time when unset,
    /// else that many seconds from the order standing to the start and from there to the end.
    std::optional<std::time_t> servicePace;
    /// Delivers what the world's conversations hold (devserver/WorldConversations.h) and the notices
    /// it keeps at the start, into the streams of their readers.
    bool imHistory = false;
    std::filesystem::path fixtures = defaultFixturesFolder();
    /// Served under /files/ and filled by uploads; no file routes when empty.
    std::filesystem::path files;
    /// The world's state file; empty keeps the world in memory for the run.
    std::filesystem::path state;
    /// Starts the state file's world from the seed.
    bool reset = false;
    std::string host = "127.0.0.1";
    /// 0 picks a free port.
    int port = 0;
};

struct ReceivedCall {
    /// The remote method, or "upload".
    std::string method;
    /// The envelope's decoded body; for an upload {"token", "key", "size"}.
    nlohmann::json body;
    bool signatureValid = false;
};

/// Whether `fields` carry a "signature" equal to the SHA-1 of the secret and every other value,
/// sorted by character code and joined.
bool hasValidSignature(const std::vector<std::pair<std::string, std::string>>& fields, const std::string& secret);

class DevServer {
public:
    explicit DevServer(Options options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    /// Starts serving on a thread of its own; returns the port.
    int start();
    void stop();

    std::string baseUrl() const;     // http://127.0.0.1:PORT
    std::string endpointUrl() const; // the endpoint, baseUrl() + "/api/index"
    std::string filesUrl() const;    // the image host prefix, baseUrl() + "/files/"

    std::vector<ReceivedCall> received() const;

    /// The IM side, for what the world's people and the service's own accounts say.
    ImService& im();
    /// When the gods respond to the requests published from now on.
    void setResponsePace(ResponsePace pace);
    /// How many seconds the world's people who have no client take to act.
    void setPeopleActAfter(std::optional<std::time_t> seconds);
    /// How long a god of the world serves an order (Options::servicePace).
    void setServicePace(std::optional<std::time_t> seconds);
    /// What someone of the world without a client does (a store completing a seat, ...): World::act.
    void act(const std::function<bool(WorldState&, std::time_t now)>& change);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace devserver
