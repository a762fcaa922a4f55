#include "devserver/DevServer.h"

#include "devserver/FileKeys.h"
#include "devserver/Fixtures.h"
#include "devserver/FormFields.h"
#include "devserver/GeneratedPictures.h"
#include "devserver/ImEndpoint.h"
#include "devserver/ImWorldSpeaker.h"
#include "devserver/OrderNoticeWriter.h"
#include "devserver/PushSender.h"
#include "devserver/WorldApplicantActor.h"
#include "devserver/WorldConversations.h"
#include "devserver/WorldEnvelopeActor.h"
#include "devserver/WorldEventPages.h"
#include "devserver/WorldBuyerActor.h"
#include "devserver/WorldGodActor.h"
#include "devserver/WorldInviteeActor.h"
#include "devserver/WorldReservations.h"
#include "devserver/WorldTeamChatter.h"
#include "devserver/WorldTipActor.h"
#include "devserver/Ticker.h"
#include "devserver/ServerThread.h"
#include "devserver/ServiceSessions.h"
#include "devserver/WebPages.h"
#include "devserver/World.h"
#include "foundation/Base64.h"
#include "foundation/Digest.h"
#include "foundation/Files.h"
#include "foundation/JsonReader.h"
#include "foundation/Log.h"
#include "media/MediaEngine.h"
#include "ui/Image.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string_view>

namespace devserver {
namespace {

/// The facts of a stored file that is a video with a picture, as the store's processing reads them.
std::optional<media::VideoFacts> storedVideo(const std::filesystem::path& file)
{
    auto facts = media::MediaEngine::sharedPointer()->probe(file);
    return facts && facts->isPlayable() ? facts : std::nullopt;
}

constexpr const char* kJson = "application/json; charset=utf-8";

/// The largest call body the endpoint takes: the client's own limit for what it reads.
constexpr std::size_t kCallBodyLimit = 8 * 1024 * 1024;
/// The largest file an upload stores: the client's largest video feed, a clip of at most 10 s
/// exported at its highest quality; and the largest picture, what its photo picker takes (5 MiB).
constexpr std::size_t kLargestUpload = 32 * 1024 * 1024;
constexpr std::size_t kLargestPicture = 5 * 1024 * 1024;
/// The header field of the games page's session token, as the client's settings name it
/// ("games_session_header").
constexpr const char* kGamesSessionHeader = "X-Session-Token";

// `reply` as text, with the fixtures' address of the service replaced by `baseUrl`, so pictures and
// pages are asked of this very server whatever its port.
std::string replyText(const nlohmann::json& reply, const std::string& baseUrl)
{
    auto text = reply.dump();
    for (auto at = text.find(kFixtureBaseUrl); at != std::string::npos; at = text.find(kFixtureBaseUrl, at + baseUrl.size()))
        text.replace(at, kFixtureBaseUrl.size(), baseUrl);
    return text;
}

// The fields of a call's form body, read through `reader` (the library would refuse a form body it
// reads itself above a few kilobytes); nothing when the body is larger than kCallBodyLimit. A body
// that is too large is still read to its end, so its refusal reaches the caller.
std::optional<std::vector<std::pair<std::string, std::string>>> callFields(const httplib::ContentReader& reader)
{
    std::string body;
    bool tooLarge = false;
    reader([&](const char* data, std::size_t length) {
        tooLarge = tooLarge || body.size() + length > kCallBodyLimit;
        if (!tooLarge)
            body.append(data, length);
        return true;
    });
    if (tooLarge)
        return std::nullopt;
    httplib::Params params;
    httplib::detail::parse_query_text(body, params);
    return std::vector<std::pair<std::string, std::string>>(params.begin(), params.end());
}

nlohmann::json decodeBody(const std::string* request)
{
    if (!request)
        return nullptr;
    const auto bytes = ns::Base64::decode(*request);
    return bytes ? ns::JsonReader::parse(*bytes) : nlohmann::json();
}

// Whether `changes` may change a team: its group's rows (members, name, picture, dissolution). A
// member's new name reaches the teams' records with the next change of a group or login.
bool changesTeams(const WorldChanges& changes)
{
    return std::any_of(changes.rows.begin(), changes.rows.end(), [](const auto& row) { return row.first == "groups"; });
}

} // namespace

bool hasValidSignature(const std::vector<std::pair<std::string, std::string>>& fields, const std::string& secret)
{
    std::vector<std::string> parts{secret};
    const std::string* signature = nullptr;
    for (const auto& [key, value] : fields) {
        if (key != "signature")
            parts.push_back(value);
        else if (signature)
            return false;
        else
            signature = &value;
    }
    if (!signature)
        return false;
    std::sort(parts.begin(), parts.end());
    std::string joined;
    for (const auto& part : parts)
        joined += part;
    return ns::Digest::sha1Hex(joined) == *signature;
}

namespace {

// `options`, with the service's clock face put in their zone, before the world is seeded on it.
Options inTheirTimeZone(Options options)
{
    if (!setServiceTimeZone(options.timeZone))
        throw std::runtime_error("no time zone is called " + options.timeZone);
    return options;
}

} // namespace

struct DevServer::Impl {
    explicit Impl(Options given)
        : options(inTheirTimeZone(std::move(given))),
          world(options.fixtures, options.state.empty() ? std::nullopt : std::optional(options.state), options.reset, nullptr,
                defaultSeedFolder(), options.im.systemAccounts)
    {
        world.setResponsePace(options.responsePace);
        im.logInAccountsBySession([this](const std::string& account, const std::string& credential) {
            return world.read([&](const WorldState& state) { return sessionAccount(state, credential) == account; });
        });
        world.onChanges([this](const WorldChanges& changes) {
            if (changesTeams(changes))
                teamsChanged = true;
        });
        gods.setDelay(options.peopleActAfter);
        gods.setServicePace(options.servicePace);
        teamTalk.setDelay(options.peopleActAfter);
        invitees.setDelay(options.peopleActAfter);
        applicants.setDelay(options.peopleActAfter);
        envelopes.setDelay(options.peopleActAfter);
        buyers.setDelay(options.peopleActAfter);
        tips.setDelay(options.peopleActAfter);
        if (options.imHistory) {
            im.deliverKept();
            speaker.recallKeptNotices();
        }
    }

    void record(ReceivedCall call)
    {
        std::lock_guard lock(mutex);
        received.push_back(std::move(call));
    }

    void answerCall(const httplib::Request& request, const httplib::ContentReader& reader, httplib::Response& response)
    {
        // A call is a plain form; the library hands a multipart body only to a reader of its parts.
        if (request.is_multipart_form_data()) {
            response.set_content(failureEnvelope("malformed request").dump(), kJson);
            return;
        }
        const auto read = callFields(reader);
        if (!read) {
            KVR_LOGI("devserver: a call body above {} bytes refused", kCallBodyLimit);
            response.set_content(failureEnvelope("请求内容过大").dump(), kJson);
            return;
        }
        const auto& fields = *read;
        const auto field = [&fields](const std::string& key) -> const std::string* {
            const auto found = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == key; });
            return found == fields.end() ? nullptr : &found->second;
        };
        ReceivedCall call;
        call.method = field("method") ? *field("method") : std::string();
        call.body = decodeBody(field("request"));
        call.signatureValid = hasValidSignature(fields, options.signatureSecret);
        KVR_LOGI("devserver: {} (signature {})", call.method, call.signatureValid ? "valid" : "wrong");

        nlohmann::json reply;
        if (!call.signatureValid)
            reply = failureEnvelope("signature mismatch");
        else if (!call.body.is_object())
            reply = failureEnvelope("malformed request");
        else
            reply = answerWithSession(world, call.method, call.body);
        if (teamsChanged.exchange(false))
            im.refreshTeams();
        record(std::move(call));
        response.set_content(replyText(reply, baseUrl()), kJson);
    }

    /// A GET of an outside open API (the messenger app's sign-in): answered from the fixture `method`, with
    /// the query's parameters as the body that the fixture's cases match. The query is not logged.
    void answerOpenApi(const std::string& method, const httplib::Request& request, httplib::Response& response)
    {
        nlohmann::json query = nlohmann::json::object();
        for (const auto& [key, value] : request.params)
            query[key] = value;
        KVR_LOGI("devserver: {}", method);
        const auto reply = world.answer(method, query);
        record({method, query, true});
        response.set_content(replyText(reply, baseUrl()), "text/plain; charset=utf-8");
    }

    /// A page of the content host: a fixture HTML file.
    void answerPage(const std::string& file, httplib::Response& response)
    {
        const auto page = ns::Files::read(options.fixtures / "pages" / file);
        if (!page) {
            response.status = 404;
            return;
        }
        response.set_content(*page, "text/html; charset=utf-8");
    }

    /// Who looks at an event page: the account of the query's page pass, if it is one.
    std::optional<PageViewer> pageViewerOf(const httplib::Request& request) const
    {
        const auto viewer = request.get_param_value("viewer");
        const auto pass = request.get_param_value("pass");
        const auto account = world.read([&](const WorldState& state) { return devserver::pageViewer(state, viewer, pass); });
        return account ? std::optional(PageViewer{*account, pass}) : std::nullopt;
    }

    /// An event's or an event item's page at the request's path, drawn from the world's rows as its viewer sees it.
    void answerEventPage(const httplib::Request& request, httplib::Response& response)
    {
        const auto viewer = pageViewerOf(request);
        const auto page = world.read(
            [&](const WorldState& state) { return eventPage(state, std::string(kFixtureBaseUrl) + request.path, viewer); });
        if (!page) {
            response.status = 404;
            return;
        }
        response.set_content(*page, "text/html; charset=utf-8");
    }

    /// The sign-up form of the event `eventId`'s page, sent with GET: its order made (or the one this
    /// form made before), and the page that answers it. The call is recorded without the pass.
    void answerEventSignUp(const std::string& eventId, const httplib::Request& request, httplib::Response& response)
    {
        nlohmann::json body{{"activity_id", eventId}, {"activity_ext", nlohmann::json::array()}};
        for (const char* field : {"viewer", "pass", kPageFormKey, "pay_type"})
            body[field] = request.get_param_value(field);
        body["activity_item_id"] = request.get_param_value("item");
        for (const char* choice : {"post_hours", "post_level"})
            if (request.has_param(choice))
                body["activity_ext"].push_back({{"key", choice}, {"value", request.get_param_value(choice)}});
        const auto reply = world.answer(kEventPageSignUpMethod, body);
        body["pass"] = "***";
        record({kEventPageSignUpMethod, body, true});
        const auto viewer = pageViewerOf(request);
        response.set_content(world.read([&](const WorldState& state) { return signUpAnswerPage(state, eventId, viewer, reply); }),
                             "text/html; charset=utf-8");
    }

    void answerUpload(const httplib::Request& request, httplib::Response& response)
    {
        const auto fail = [&response](const std::string& why) {
            response.status = 400;
            response.set_content(nlohmann::json{{"error", why}}.dump(), kJson);
        };
        if (!request.is_multipart_form_data() || !request.has_file("token") || !request.has_file("key") ||
            !request.has_file("file"))
            return fail("token, key and file are required");
        const auto token = request.get_file_value("token").content;
        const auto key = request.get_file_value("key").content;
        const auto& content = request.get_file_value("file").content;
        if (token.empty() || !isSafeKey(key))
            return fail("bad token or key");
        if (content.size() > kLargestUpload)
            return fail("文件过大，不能超过32MB");
        const auto picture = ui::Image::fromData(content);
        if (picture && content.size() > kLargestPicture)
            return fail("图片过大，不能超过5MB");
        if (!ns::Files::writeAtomically(options.files / key, content))
            return fail("cannot store the file");
        record({"upload", {{"token", token}, {"key", key}, {"size", content.size()}}, true});
        // The store names a picture's size, and a video's with the id of its processing job, as the
        // service's upload policy asks it to.
        nlohmann::json answer{{"key", key}};
        if (picture) {
            const auto pixels = picture->pixelSize();
            answer["w"] = static_cast<long>(pixels.width);
            answer["h"] = static_cast<long>(pixels.height);
        } else if (const auto video = storedVideo(options.files / key)) {
            answer["w"] = static_cast<long>(video->naturalSize.width);
            answer["h"] = static_cast<long>(video->naturalSize.height);
            answer["rotate"] = 0;
            answer["persistentId"] = "z0." + key;
        }
        response.set_content(answer.dump(), kJson);
    }

    // A GET below /files/ that no file answers: a picture made up from the path, or 400 for a path
    // that would leave the files folder.
    void answerMissingFile(const httplib::Request& request, httplib::Response& response)
    {
        const std::string key = request.matches[1];
        if (!isSafeKey(key)) {
            response.status = 400;
            response.set_content("bad path", "text/plain");
            return;
        }
        const auto query = request.target.find('?');
        const auto picture = GeneratedPictures::make(
            key, query == std::string::npos ? std::string_view() : std::string_view(request.target).substr(query + 1),
            world.pictureSubject(key).value_or(""));
        response.status = picture.status;
        response.set_content(picture.bytes, picture.contentType.c_str());
    }

    /// The pay app's provider reports a payment's outcome: multipart fields "payment_id", "secret"
    /// (the one issued with the payment) and "outcome" ("success", "failure", "cancel"). Neither the
    /// secret nor the id is logged.
    void answerPaymentNotice(const httplib::Request& request, httplib::Response& response)
    {
        const auto value = [&request](const char* key) { return formField(request, key); };
        const auto notice = paymentNoticeFrom(value);
        const auto taken = notice ? world.notifyPayment(notice->paymentId, notice->secret, notice->outcome) : PaymentNotice::Refused;
        KVR_LOGI("devserver: a payment notice ({})", taken == PaymentNotice::Refused ? "refused" : taken == PaymentNotice::Failed ? "not stored" : "taken");
        record({"payment notice", {{"outcome", value("outcome")}}, taken != PaymentNotice::Refused && taken != PaymentNotice::Failed});
        if (taken == PaymentNotice::Refused)
            response.status = notice ? 403 : 400;
        else if (taken == PaymentNotice::Failed)
            response.status = 500;
        response.set_content(paymentNoticeReply(taken).dump(), kJson);
    }

    // A store's machine reports that the member of the card "cardno" opened his card at it
    // ("开卡上机"): the seat he holds at the store "store_id" is taken up, its reservation completes
    // and the push "user_opened_client" tells his device; "8020" when he holds none there, "8050"
    // when his member account holds less than the seat's fee (the machine stays closed). The card
    // number is not recorded.
    void answerStoreOpening(const httplib::Request& request, httplib::Response& response)
    {
        const auto storeId = formField(request, "store_id");
        const auto cardNo = formField(request, "cardno");
        CardOpening opening;
        world.act([&](WorldState& state, std::time_t now) {
            opening = openClientAtStore(state, storeId, cardNo, now);
            return opening.outcome == SeatOpening::Completed;
        });
        record({"store opening", {{"store_id", storeId}}, opening.outcome == SeatOpening::Completed});
        switch (opening.outcome) {
        case SeatOpening::Completed:
            pushes.sendCustomMessage(opening.taker, {{"extras", {{"type", "user_opened_client"}}}});
            response.set_content(nlohmann::json{{"code", "8000"}, {"msg", "success"}}.dump(), kJson);
            return;
        case SeatOpening::BalanceTooLow:
            response.status = 402;
            response.set_content(nlohmann::json{{"code", kCodeBalanceTooLow}, {"msg", "会员余额不足，请先充值"}}.dump(), kJson);
            return;
        case SeatOpening::NoSeatHeld:
            break;
        }
        response.status = 404;
        response.set_content(nlohmann::json{{"code", "8020"}, {"msg", "没有占座记录"}}.dump(), kJson);
    }

    std::string baseUrl() const { return "http://" + options.host + ":" + std::to_string(thread.port()); }

    Options options;
    /// Whether a change of the world since the accounts last heard of their teams may have changed them.
    std::atomic<bool> teamsChanged = false;
    World world;
    std::unique_ptr<ImDirectory> imDirectory = worldImDirectory(world);
    std::unique_ptr<ImConversations> imConversations = worldImConversations(world, options.im);
    ImService im{*imDirectory, options.im, {}, imConversations.get()};
    ImWorldSpeaker speaker{*imDirectory, im, options.im};
    WorldGodActor gods{world, im};
    OrderNoticeWriter orderNotices{world};
    WorldTeamChatter teamTalk{*imDirectory, im, *imConversations};
    WorldInviteeActor invitees{world, *imDirectory, im};
    WorldApplicantActor applicants{world};
    WorldEnvelopeActor envelopes{world, im};
    WorldBuyerActor buyers{world};
    WorldTipActor tips{world, im};
    PushSender pushes;
    /// The world's people act and its system accounts speak as its clock moves on.
    Ticker speaking{std::chrono::milliseconds(200), [this] {
        const auto now = std::time(nullptr);
        gods.actDue(now);
        buyers.actDue(now);
        invitees.actDue(now);
        applicants.actDue(now);
        envelopes.actDue(now);
        tips.actDue(now);
        orderNotices.writeDue();
        teamTalk.speakDue(now);
        speaker.speakDue(now);
    }};
    httplib::Server server;
    ServerThread thread{server};
    mutable std::mutex mutex;
    std::vector<ReceivedCall> received;
};

DevServer::DevServer(Options options) : impl_(std::make_unique<Impl>(std::move(options)))
{
    auto& impl = *impl_;
    addImRoutes(impl.server, impl.im, [&impl](const nlohmann::json& reply) { return replyText(reply, impl.baseUrl()); });
    addPushRoutes(impl.server, impl.pushes);
    impl.server.Post("/pay/notify", [&impl](const httplib::Request& request, httplib::Response& response) {
        impl.answerPaymentNotice(request, response);
    });
    impl.server.Post("/store/opened", [&impl](const httplib::Request& request, httplib::Response& response) {
        impl.answerStoreOpening(request, response);
    });
    impl.server.Post("/api/index", [&impl](const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader) {
        impl.answerCall(request, reader, response);
    });
    // The invitation page (its address ends with the user's token, which is not logged) and the
    // activity pages that pushes and banners open.
    impl.server.Get(R"(/activity/invite/index/[0-9a-zA-Z]+)", [&impl](const httplib::Request&, httplib::Response& response) {
        impl.answerPage("invite.html", response);
    });
    impl.server.Get(R"(/activity/summer)", [&impl](const httplib::Request&, httplib::Response& response) {
        impl.answerPage("activity.html", response);
    });
    // The pages of the events and their items, whose sign-up forms' answers pay through the client's
    // bridge, their share pages, and the forms' sign-ups.
    impl.server.Get(kEventPagePath, [&impl](const httplib::Request& request, httplib::Response& response) {
        impl.answerEventPage(request, response);
    });
    impl.server.Get(R"(/event/([0-9]+)/signup)", [&impl](const httplib::Request& request, httplib::Response& response) {
        impl.answerEventSignUp(request.matches[1].str(), request, response);
    });
    // The pages of an official notice and of a one-yuan grab notice.
    impl.server.Get(R"(/activity/official)", [&impl](const httplib::Request&, httplib::Response& response) {
        impl.answerPage("official_notice.html", response);
    });
    impl.server.Get(R"(/activity/yiyuan)", [&impl](const httplib::Request&, httplib::Response& response) {
        impl.answerPage("yiyuan.html", response);
    });
    // The games page: the session token comes in a header field (never in the address); the call is
    // recorded with whether the field came, not with its value.
    impl.server.Get("/game/laba", [&impl](const httplib::Request& request, httplib::Response& response) {
        const bool identified = !request.get_header_value(kGamesSessionHeader).empty();
        impl.record({"/game/laba", {{"session_header", identified}, {"query", request.params.size()}}, true});
        if (!identified)
            response.status = 401;
        impl.answerPage(identified ? "games.html" : "games_signed_out.html", response);
    });
    impl.server.Get("/sns/oauth2/access_token", [&impl](const httplib::Request& request, httplib::Response& response) {
        impl.answerOpenApi("WeChatAccessToken", request, response);
    });
    impl.server.Get("/sns/userinfo", [&impl](const httplib::Request& request, httplib::Response& response) {
        impl.answerOpenApi("WeChatUserInfo", request, response);
    });
    impl.server.Get("/mobile/help/user_agreement", [&impl](const httplib::Request&, httplib::Response& response) {
        impl.answerPage("user_agreement.html", response);
    });
    impl.server.Get("/mobile/help/coupon", [&impl](const httplib::Request&, httplib::Response& response) {
        impl.answerPage("coupon_help.html", response);
    });
    impl.server.Get("/mobile/help/user", [&impl](const httplib::Request&, httplib::Response& response) {
        impl.answerPage("user_help.html", response);
    });
    impl.server.Get("/mobile/help/god", [&impl](const httplib::Request&, httplib::Response& response) {
        impl.answerPage("god_help.html", response);
    });
    // The points mall: the user's token is the last path segment (not logged).
    impl.server.Get(R"(/mobile/mall/store/[0-9a-zA-Z%._~-]+)", [&impl](const httplib::Request&, httplib::Response& response) {
        impl.answerPage("mall.html", response);
    });
    impl.server.Get("/mobile/help/god_agreement", [&impl](const httplib::Request&, httplib::Response& response) {
        impl.answerPage("god_agreement.html", response);
    });
    if (!impl.options.files.empty()) {
        ns::Files::makePrivateFolder(impl.options.files);
        impl.server.set_mount_point("/files", impl.options.files.string());
        // Then the pictures the fixtures name (the centre button's), which an upload may replace.
        if (const auto named = impl.options.fixtures / "files"; std::filesystem::is_directory(named))
            impl.server.set_mount_point("/files", named.string());
        impl.server.Get(R"(/files/(.*))", [&impl](const httplib::Request& request, httplib::Response& response) {
            impl.answerMissingFile(request, response);
        });
        impl.server.Post("/upload", [&impl](const httplib::Request& request, httplib::Response& response) {
            impl.answerUpload(request, response);
        });
    }
}

DevServer::~DevServer() { stop(); }

int DevServer::start()
{
    const auto port = impl_->thread.start(impl_->options.host, impl_->options.port);
    impl_->speaking.start();
    return port;
}

void DevServer::stop()
{
    impl_->speaking.stop();
    impl_->thread.stop();
}

std::string DevServer::baseUrl() const { return impl_->baseUrl(); }

std::string DevServer::endpointUrl() const { return baseUrl() + "/api/index"; }

std::string DevServer::filesUrl() const { return baseUrl() + "/files/"; }

ImService& DevServer::im() { return impl_->im; }

void DevServer::setResponsePace(ResponsePace pace) { impl_->world.setResponsePace(pace); }

void DevServer::act(const std::function<bool(WorldState&, std::time_t now)>& change) { impl_->world.act(change); }

void DevServer::setPeopleActAfter(std::optional<std::time_t> seconds)
{
    impl_->gods.setDelay(seconds);
    impl_->teamTalk.setDelay(seconds);
    impl_->invitees.setDelay(seconds);
    impl_->applicants.setDelay(seconds);
    impl_->envelopes.setDelay(seconds);
    impl_->buyers.setDelay(seconds);
    impl_->tips.setDelay(seconds);
}

void DevServer::setServicePace(std::optional<std::time_t> seconds) { impl_->gods.setServicePace(seconds); }

std::vector<ReceivedCall> DevServer::received() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

} // namespace devserver
