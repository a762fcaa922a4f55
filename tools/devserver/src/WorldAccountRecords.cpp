#include "devserver/WorldAccountRecords.h"

#include "devserver/JsonObjects.h"
#include "devserver/WorldAptitudes.h"
#include "devserver/WorldCoupons.h"
#include "devserver/WorldGodCards.h"
#include "devserver/WorldLoves.h"
#include "devserver/WorldStores.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace devserver {
namespace {

// What a record draws from the rows, by the keys it shows them under: texts of the account's row
// (the coupons counted on the day), texts of the person's row, and lists.
const char* const kAccountTexts[] = {"token", "id", "user_id", "mobile", "kvr_balance", "cash_balance", "coupon_count"};
const char* const kPersonTexts[] = {"nickname", "avatar",  "gender",      "birthday", "sign",    "is_god",
                                    "position", "school", "hobbies", "company", "cover_image", "is_auth", "auth_fail_reason"};
const char* const kDrawnLists[] = {"photo_list", "cat_list", "god_icons", "cert_list", "store_list"};
// The facts of the person a god's own data ("god_model") shows, with where he is.
const char* const kGodModelFacts[] = {"nickname", "avatar", "gender", "birthday", "god_id", "city_name", "lat", "lng"};

const nlohmann::json& noRow()
{
    static const nlohmann::json kNone = nlohmann::json::object();
    return kNone;
}

// A god's own categories as his record shows them: his category rows, each under its category's one
// name, icon and cover.
nlohmann::json ownCategories(const WorldState& world, const nlohmann::json& person)
{
    auto categories = nlohmann::json::array();
    for (const auto& row : godCategoryRows(world, person))
        nameCategory(world, categories.emplace_back(row));
    return categories;
}

} // namespace

nlohmann::json& ownPersonRow(WorldState& world, const std::string& token)
{
    auto& person = world.put("people", token);
    if (person.is_null())
        person = {{"token", token}};
    return person;
}

std::optional<nlohmann::json> accountRecord(const WorldState& world, const std::string& token, std::time_t now)
{
    const auto* account = world.user(token);
    if (!account)
        return std::nullopt;
    const auto* found = world.person(token);
    const auto& person = found ? *found : noRow();
    auto record = account->value("facts", nlohmann::json::object());
    record["token"] = token;
    record["id"] = textOf(*account, "user_id");
    record["user_id"] = textOf(*account, "user_id");
    record["mobile"] = textOf(*account, "mobile");
    record["kvr_balance"] = textFromCents(world.balance(*account));
    record["cash_balance"] = textFromCents(account->value("cash_balance", Cents{0}));
    record["coupon_count"] = std::to_string(activeCouponCount(world, token, now));
    for (const char* fact : kPersonTexts)
        record[fact] = textOf(person, fact);
    record["photo_list"] = person.value("photo_list", nlohmann::json::array());
    record["cat_list"] = ownCategories(world, person);
    record["god_icons"] = godIconsOf(world, person);
    record["cert_list"] = aptitudesOf(world, token);
    record["store_list"] = managedStores(world, token);
    // A god's own data: what only his account keeps (income, bank, ...) and who and where he is.
    if (isGod(person)) {
        auto& model = record["god_model"];
        if (!model.is_object())
            model = nlohmann::json::object();
        for (const char* fact : kGodModelFacts)
            model[fact] = textOf(person, fact);
        model["token"] = token;
        model["user_id"] = textOf(*account, "user_id");
        model["love_count"] = std::to_string(loveCountOf(world, textOf(person, "god_id")));
    }
    return record;
}

nlohmann::json ownAccountFacts(nlohmann::json record)
{
    for (const auto& drawn : {std::span<const char* const>(kAccountTexts), std::span<const char* const>(kPersonTexts),
                              std::span<const char* const>(kDrawnLists)})
        for (const char* key : drawn)
            record.erase(key);
    return record;
}

namespace {

void auditRecord(const WorldState& world, const nlohmann::json& shown, std::vector<std::string>& faults)
{
    const auto token = textOf(shown, "token");
    if (!shown.contains("mobile") || !shown.contains("invite_code") || !world.user(token))
        return;
    // The coupon count depends on the day, which an audit does not know: the record is drawn on no
    // day (0) and its count is not compared.
    const auto drawn = accountRecord(world, token, 0);
    const auto who = textOf(*drawn, "nickname");
    const auto compare = [&](const char* fact) {
        if (std::string_view(fact) != "coupon_count" && shown.contains(fact) && textOf(shown, fact) != textOf(*drawn, fact))
            faults.push_back("the record of " + who + " shows " + fact + " \"" + textOf(shown, fact) + "\", the rows \"" +
                             textOf(*drawn, fact) + "\"");
    };
    std::for_each(std::begin(kAccountTexts), std::end(kAccountTexts), compare);
    std::for_each(std::begin(kPersonTexts), std::end(kPersonTexts), compare);
    for (const char* list : kDrawnLists)
        if (shown.contains(list) && shown[list] != (*drawn)[list])
            faults.push_back("the record of " + who + " shows another " + list + " than the rows'");
}

} // namespace

std::vector<std::string> auditAccountRecords(const WorldState& world, const nlohmann::json& reply)
{
    std::vector<std::string> faults;
    forEachObjectIn(reply, [&](const nlohmann::json& object) { auditRecord(world, object, faults); });
    return faults;
}

} // namespace devserver
