// A member's album and cover ("UploadUserPhoto", "DeleteUserPhoto", "SetUserCoverImage"), kept
// on their row among the people, where the account record and the profile draw them from.
#include "devserver/WorldPhotos.h"

#include "devserver/ServiceTime.h"
#include "devserver/WebPages.h"
#include "devserver/WorldAccountRecords.h"
#include "devserver/WorldMethods.h"

#include <algorithm>

namespace devserver {
namespace {

constexpr const char* kAlbum = "photo_list";
constexpr const char* kNextPhotoCounter = "next_user_photo_id";

// The album of `person`, made an empty one where the row has none.
nlohmann::json& albumOf(nlohmann::json& person)
{
    auto& album = person[kAlbum];
    if (!album.is_array())
        album = nlohmann::json::array();
    return album;
}

bool holdsPhoto(const nlohmann::json& person, const std::string& id)
{
    const auto album = person.value(kAlbum, nlohmann::json::array());
    return std::any_of(album.begin(), album.end(), [&id](const nlohmann::json& photo) { return textOf(photo, "id") == id; });
}

// The place after the last one of `album`, so a photo added after a deletion takes none twice.
std::string nextPlace(const nlohmann::json& album)
{
    std::int64_t last = 0;
    for (const auto& photo : album)
        last = std::max(last, countFromText(textOf(photo, "orderno")));
    return std::to_string(last + 1);
}

std::optional<nlohmann::json> uploadPhoto(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto key = call.field("photo_key");
    if (key.empty())
        return refused("8020", "参数错误");
    auto& album = albumOf(ownPersonRow(call));
    nlohmann::json photo{{"id", call.world.takeId(kNextPhotoCounter)},
                         {"orderno", nextPlace(album)},
                         {"picurl", fixtureFileAddress(key)},
                         {"status", "1"},
                         {"user_id", textOf(*call.caller(), "user_id")},
                         {"create_time", serviceTime(call.now)}};
    album.push_back(photo);
    auto reply = call.fixtureReply(); // its words for it
    reply["result"] = std::move(photo);
    return reply;
}

// Only the album's owner deletes a photo of it.
std::optional<nlohmann::json> deletePhoto(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto id = call.field("photo_id");
    const auto& people = call.world.rows("people");
    const auto holder = std::find_if(people.begin(), people.end(), [&id](const nlohmann::json& person) { return holdsPhoto(person, id); });
    if (id.empty() || holder == people.end())
        return refused("8022", "图片已被删除");
    if (holder.key() != call.field("token"))
        return refused("8020", "只能删除自己的照片");
    auto& album = albumOf(ownPersonRow(call));
    album.erase(std::remove_if(album.begin(), album.end(), [&id](const nlohmann::json& photo) { return textOf(photo, "id") == id; }),
                album.end());
    return std::nullopt; // the fixture's words for it
}

std::optional<nlohmann::json> setCover(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto key = call.field("photo_key");
    if (key.empty())
        return refused("8020", "参数错误");
    ownPersonRow(call)["cover_image"] = fixtureFileAddress(key);
    return std::nullopt; // the fixture's words for it
}

} // namespace

void notePhotoCounter(WorldState& world)
{
    std::int64_t highest = 0;
    for (const auto& person : world.rows("people"))
        for (const auto& photo : person.value(kAlbum, nlohmann::json::array()))
            highest = std::max(highest, countFromText(textOf(photo, "id")));
    world.setCounter(kNextPhotoCounter, highest + 1);
}

void addPhotoMethods(WorldMethodTable& table)
{
    table["UploadUserPhoto"] = uploadPhoto;
    table["DeleteUserPhoto"] = deletePhoto;
    table["SetUserCoverImage"] = setCover;
}

} // namespace devserver
