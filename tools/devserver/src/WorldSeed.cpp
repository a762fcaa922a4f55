// The world at start: the kinds and journals of the seed folder (everyone the world knows, the
// accounts, the gods' pages, the categories, the groups, the feeds, the orders, the coupons,
// the pictures, the gods who answer published requests, ...).
#include "devserver/World.h"
#include "devserver/WorldAptitudes.h"
#include "devserver/WorldDates.h"
#include "devserver/WorldEnvelopes.h"
#include "devserver/WorldFavouritePlaces.h"
#include "devserver/WorldGroups.h"
#include "devserver/WorldPeople.h"
#include "devserver/WorldPhotos.h"
#include "devserver/WorldRequests.h"
#include "devserver/ServiceTime.h"

#include "foundation/Files.h"
#include "foundation/JsonReader.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace devserver {
namespace {

constexpr std::int64_t kFirstRequestId = 881;

nlohmann::json readFixture(const std::filesystem::path& file)
{
    const auto text = ns::Files::read(file);
    return text ? ns::JsonReader::parse(*text) : nlohmann::json();
}

// An account made later takes the next user id after the seed's: its accounts' and its people's,
// who hold ids without an account too.
void noteUserCounter(WorldState& world)
{
    std::int64_t highestId = 0;
    for (const char* kind : {"users", "people"})
        for (const auto& holder : world.rows(kind))
            highestId = std::max(highestId, countFromText(textOf(holder, "user_id")));
    world.setCounter("next_user_id", highestId + 1);
}

// The highest id of the rows of `kind`.
std::int64_t highestIdOf(const WorldState& world, const std::string& kind)
{
    std::int64_t highest = 0;
    for (const auto& [id, row] : world.rows(kind).items())
        highest = std::max(highest, countFromText(id));
    return highest;
}

// A feed posted later takes the next id after the seed's; so do an aptitude applied for, a red
// envelope, a movement of money, a coupon and a rating.
void noteSeedCounters(WorldState& world)
{
    world.setCounter("next_feed_id", highestIdOf(world, "feeds") + 1);
    world.setCounter("next_envelope_id", highestIdOf(world, "envelopes") + 1);
    world.setCounter(kNextAptitudeCounter, highestIdOf(world, "aptitudes") + 1);
    std::int64_t highestMovement = 0;
    for (const auto& movement : world.journal("movements"))
        highestMovement = std::max(highestMovement, countFromText(textOf(movement, "id")));
    world.setCounter("next_movement_id", highestMovement + 1);
    std::int64_t highestCoupon = 0;
    for (const auto& owned : world.rows("coupons"))
        for (const auto& [id, coupon] : owned.items())
            highestCoupon = std::max(highestCoupon, countFromText(id));
    world.setCounter("next_coupon_id", highestCoupon + 1);
    world.setCounter("next_rating_id", highestIdOf(world, "ratings") + 1);
    world.setCounter(kNextFavouritePlaceCounter, highestIdOf(world, "favourite_places") + 1);
}

} // namespace

std::filesystem::path defaultSeedFolder() { return KVR_DEVSERVER_SEED; }

namespace {

bool isOneOf(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Puts the rows of every file of the seed folder into its kind or journal.
void loadSeedFolder(WorldState& world, const std::filesystem::path& seed)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(seed, error))
        if (file.path().extension() == ".json")
            files.push_back(file.path());
    if (error)
        throw std::runtime_error("the seed folder " + seed.string() + " cannot be read: " + error.message());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const auto name = file.stem().string();
        const auto rows = readFixture(file);
        if (isOneOf(worldKinds(), name) && rows.is_object()) {
            for (const auto& [id, row] : rows.items())
                world.put(name, id) = row;
        } else if (isOneOf(worldJournals(), name) && rows.is_array()) {
            for (const auto& row : rows)
                world.append(name, row);
        } else {
            throw std::runtime_error("the seed file " + file.string() + " holds no rows of a kind or journal of the world");
        }
    }
}

// Each person's avatar stands for that person.
void notePeoplesPictures(WorldState& world)
{
    for (const auto& person : world.rows("people"))
        if (const auto path = pathBelowFiles(textOf(person, "avatar")))
            world.put("pictures", *path) = textOf(person, "nickname");
}

} // namespace

WorldState seedWorld(const std::filesystem::path& seed, std::time_t start)
{
    WorldState world;
    world.setCounter("next_request_id", kFirstRequestId);
    loadSeedFolder(world, seed);
    notePeoplesPictures(world);
    notePeoplesLastOnline(world, start);
    noteRequestsPublished(world, start);
    noteEnvelopesSent(world, start);
    noteUserCounter(world);
    noteSeedCounters(world);
    noteGroupCounters(world);
    notePhotoCounter(world);
    world.setCounter(kWorldStartedCounter, start);
    auto dated = world.document();
    writeOutDates(dated, start);
    // A movement of the seed happened on a day ("time"), or a few minutes before the world started.
    for (auto& movement : dated["movements"])
        dateMinutesAgo(movement, "minutes_ago", "time", start);
    // So do the seat held since minutes before and a message said with a red envelope the seed
    // sends minutes before.
    for (auto& [id, reservation] : dated["reservations"].items())
        if (reservation.is_object() && reservation.contains("begin_minutes_ago")) {
            dateMinutesAgo(reservation, "begin_minutes_ago", "begin_time", start);
            reservation["create_time"] = reservation["begin_time"] = serviceTime(reservation["begin_time"].get<std::time_t>());
        }
    for (auto& message : dated["messages"])
        if (message.is_object() && message.contains("sent_minutes_ago")) {
            dateMinutesAgo(message, "sent_minutes_ago", "sent", start);
            message["sent"] = serviceTime(message["sent"].get<std::time_t>());
        }
    return WorldState(std::move(dated));
}

} // namespace devserver
