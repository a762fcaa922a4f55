// Applying for an aptitude and changing one: an application of the catalogue's aptitude at one of
// its levels with its proof photo waits for review; a refused one is submitted again, an approved
// one's change waits for review beside what was approved.
#include "devserver/WorldAptitudes.h"
#include "devserver/WorldCategoryLists.h"

#include "devserver/WebPages.h"
#include "devserver/WorldMethods.h"

#include "foundation/JsonReader.h"

#include <algorithm>
#include <vector>

namespace devserver {
namespace {

constexpr const char* kInReview = "0";
constexpr const char* kApproved = "1";
constexpr const char* kRefused = "2";

// The aptitude `certId` of the catalogue ("GetCertList"); nothing for one it does not list.
std::optional<nlohmann::json> catalogued(const WorldCall& call, const std::string& certId)
{
    const auto catalogue = aptitudeCatalogue(call);
    for (const auto& category : catalogue.value("result", nlohmann::json::array()))
        for (const auto& aptitude : category.value("cert_list", nlohmann::json::array()))
            if (textOf(aptitude, "id") == certId)
                return aptitude;
    return std::nullopt;
}

// The caller's own application for `certId`; nothing when they made none.
nlohmann::json* ownAptitude(WorldCall& call, const std::string& certId)
{
    for (const auto& id : call.world.idsBy(WorldIndex::AptitudesByPerson, call.field("token")))
        if (textOf(*call.world.row("aptitudes", id), "cert_id") == certId)
            return call.world.edit("aptitudes", id);
    return nullptr;
}

// What an application or a change submits: the level, the description and the proof photos (the
// object-store keys of "pic_urls", a list or its JSON text), as addresses of the files; a refusal
// for a level the aptitude does not offer or no photo.
struct Submitted {
    nlohmann::json facts;
    std::optional<nlohmann::json> refusal;
};

Submitted submitted(const WorldCall& call, const nlohmann::json& aptitude)
{
    const auto& levels = aptitude.value("level_options", nlohmann::json::array());
    const auto level = call.field("cert_level");
    if (std::none_of(levels.begin(), levels.end(), [&level](const nlohmann::json& offered) { return offered == level; }))
        return {{}, refused("8020", "请选择正确的等级")};
    auto keys = call.body.value("pic_urls", nlohmann::json());
    if (keys.is_string())
        keys = ns::JsonReader::parse(keys.get<std::string>());
    auto photos = nlohmann::json::array();
    for (const auto& key : keys.is_array() ? keys : nlohmann::json::array())
        if (key.is_string() && !key.get<std::string>().empty())
            photos.push_back(key.get<std::string>().starts_with("http") ? key.get<std::string>() : fixtureFileAddress(key.get<std::string>()));
    if (photos.empty())
        return {{}, refused("8020", "请上传资质照片")};
    return {{{"cert_level", level}, {"memo", call.field("memo")}, {"pic_urls", std::move(photos)}}, std::nullopt};
}

std::optional<nlohmann::json> applyForAptitude(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    auto reply = call.fixtureReply(); // a level the service does not take yet
    if (textOf(reply, "code") != "8000")
        return reply;
    const auto aptitude = catalogued(call, call.field("cert_id"));
    if (!aptitude)
        return refused("8020", "资质不存在");
    if (ownAptitude(call, call.field("cert_id")))
        return refused("8020", "已申请过该资质");
    auto [facts, refusal] = submitted(call, *aptitude);
    if (refusal)
        return refusal;
    const auto id = call.world.takeId(kNextAptitudeCounter);
    facts.update({{"id", id}, {"token", call.field("token")}, {"cert_id", call.field("cert_id")}, {"status", kInReview},
                  {"refuse_reason", ""}, {"is_editing", "0"}});
    call.world.put("aptitudes", id) = std::move(facts);
    call.changed = true;
    return reply;
}

std::optional<nlohmann::json> changeAptitude(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    auto reply = call.fixtureReply();
    if (textOf(reply, "code") != "8000")
        return reply;
    const auto aptitude = catalogued(call, call.field("cert_id"));
    auto* own = aptitude ? ownAptitude(call, call.field("cert_id")) : nullptr;
    if (!own)
        return refused("8020", "资质不存在");
    const auto status = textOf(*own, "status");
    if (status == kInReview || textOf(*own, "is_editing") == "1")
        return refused("8020", "修改审核中，无法多次提交");
    auto [facts, refusal] = submitted(call, *aptitude);
    if (refusal)
        return refusal;
    if (status == kApproved) {
        // What was approved shows until the change is.
        (*own)["pending"] = std::move(facts);
        (*own)["is_editing"] = "1";
    } else if (status == kRefused) {
        own->update(facts);
        (*own)["status"] = kInReview;
        (*own)["refuse_reason"] = "";
    }
    call.changed = true;
    return reply;
}

} // namespace

nlohmann::json aptitudesOf(const WorldState& world, const std::string& token)
{
    std::vector<nlohmann::json> own;
    for (const auto* aptitude : world.rowsBy(WorldIndex::AptitudesByPerson, token))
        own.push_back(*aptitude);
    std::sort(own.begin(), own.end(),
              [](const nlohmann::json& a, const nlohmann::json& b) { return countFromText(textOf(a, "id")) < countFromText(textOf(b, "id")); });
    auto listed = nlohmann::json::array();
    for (auto& aptitude : own) {
        aptitude.erase("token");
        aptitude.erase("pending");
        listed.push_back(std::move(aptitude));
    }
    return listed;
}

void addAptitudeMethods(WorldMethodTable& table)
{
    table["UserApplyCert"] = applyForAptitude;
    table["UserUpdateCertApply"] = changeAptitude;
}

} // namespace devserver
