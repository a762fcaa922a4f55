#include "devserver/WorldAccountRecords.h"

#include "devserver/JsonObjects.h"
#include "devserver/WorldAptitudes.h"
#include "devserver/WorldCoupons.h"
#include "devserver/WorldGodCards.h"
#include "devserver/WorldGodSwitches.h"
#include "devserver/WorldGroups.h"
#include "devserver/WorldLoves.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldOrders.h"
#include "devserver/WorldProfiles.h"
#include "devserver/WorldStores.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace devserver {
namespace {

// What a record draws from the rows, by the keys it shows them under: texts of the account's row
// (the coupons counted on the day), texts of the person's row, and lists.
// "user_token" is the account's public id, what lists show of it; "token" its session on the wire.
const char* const kAccountTexts[] = {"token", "user_token", "id", "user_id", "mobile", "kvr_balance", "cash_balance", "coupon_count"};
const char* const kPersonTexts[] = {"nickname", "avatar",  "gender",      "birthday", "sign",    "is_god",
                                    "position", "school", "hobbies", "company", "cover_image", "is_auth", "auth_fail_reason"};
const char* const kDrawnLists[] = {"photo_list", "cat_list", "god_icons", "cert_list", "store_list", "group_list"};
// What a record counts of the rows: the account's feeds (listed too, compared by their ids, as a
// feed shows its time on the clock).
const char* const kCountedTexts[] = {"dongtai_count"};
constexpr const char* kFeedList = "dongtai_list";
// The bank account a god withdraws to, kept once among the account's facts, where the bank
// setting writes it, and shown in his own data too.
const char* const kBankFacts[] = {"bank_name", "bank_username", "bank_card_no", "bank_city", "branch_bank"};
// A god's own data derived from the rows: the orders he took and his income, earned and withdrawn
// (the movements of his income account).
const char* const kGodModelCounts[] = {"order_count", "total_income", "finished_income"};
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

// How many orders name `token` their god.
std::size_t ordersTakenBy(const WorldState& world, const std::string& token)
{
    const auto sides = world.idsBy(WorldIndex::OrdersByParty, token);
    return static_cast<std::size_t>(std::count_if(sides.begin(), sides.end(), [&](const std::string& id) {
        return isOrderSide(*world.order(id), token, OrderSide::God);
    }));
}

// The money that reached (`in`) or left the god income account of `token`.
Cents godIncomeMoved(const WorldState& world, const std::string& token, bool in)
{
    Cents cents = 0;
    for (const auto* movement : world.journalRowsBy(JournalIndex::MovementsByPerson, token))
        if (textOf(*movement, "account") == "god" && movement->value("in", false) == in)
            cents += movement->value("cents", Cents{0});
    return cents;
}

std::vector<std::string> feedIdsOf(const nlohmann::json& rows)
{
    std::vector<std::string> ids;
    for (const auto& row : rows.is_array() ? rows : nlohmann::json::array())
        ids.push_back(textOf(row, "id"));
    return ids;
}

} // namespace

nlohmann::json& ownPersonRow(WorldState& world, const std::string& token)
{
    auto& person = world.put("people", token);
    if (person.is_null())
        person = {{"token", token}};
    return person;
}

nlohmann::json& ownPersonRow(WorldCall& call)
{
    call.changed = true;
    return ownPersonRow(call.world, call.field("token"));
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
    record["user_token"] = token;
    record["id"] = textOf(*account, "user_id");
    record["user_id"] = textOf(*account, "user_id");
    record["mobile"] = textOf(*account, "mobile");
    record["kvr_balance"] = textFromCents(world.balance(*account));
    record["cash_balance"] = textFromCents(account->value("cash_balance", Cents{0}));
    record["coupon_count"] = std::to_string(activeCouponCount(world, token, now));
    for (const char* fact : kPersonTexts)
        record[fact] = textOf(person, fact);
    record["is_god"] = isGod(person) ? "1" : "0";
    record["photo_list"] = person.value("photo_list", nlohmann::json::array());
    record["cat_list"] = ownCategories(world, person);
    record["god_icons"] = godIconsOf(world, person);
    record["cert_list"] = aptitudesOf(world, token);
    record["store_list"] = managedStores(world, token);
    record[kFeedList] = latestFeedsOf(world, token, feedReaderOf(world, {{"token", token}}, now));
    record["dongtai_count"] = std::to_string(record[kFeedList].size());
    record["group_list"] = groupRowsOfMember(world, token);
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
        model["order_count"] = std::to_string(ordersTakenBy(world, token));
        model["comment_rate"] = godRatingOf(godCategoryCards(world, person));
        model["total_income"] = textFromCents(godIncomeMoved(world, token, true));
        model["finished_income"] = textFromCents(godIncomeMoved(world, token, false));
        for (const char* fact : kBankFacts)
            model[fact] = textOf(record, fact);
        model.update(godSwitchesOf(person));
        record["is_chat"] = model["is_chat"];
    }
    return record;
}

nlohmann::json ownAccountFacts(nlohmann::json record)
{
    for (const auto& drawn : {std::span<const char* const>(kAccountTexts), std::span<const char* const>(kPersonTexts),
                              std::span<const char* const>(kDrawnLists), std::span<const char* const>(kCountedTexts)})
        for (const char* key : drawn)
            record.erase(key);
    record.erase(kFeedList);
    if (auto model = record.find("god_model"); model != record.end() && model->is_object()) {
        for (const auto& drawn : {std::span<const char* const>(kGodModelCounts), std::span<const char* const>(kBankFacts)})
            for (const char* key : drawn)
                model->erase(key);
        for (const auto& key : godSwitchKeys())
            model->erase(key);
    }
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
    std::for_each(std::begin(kCountedTexts), std::end(kCountedTexts), compare);
    std::for_each(std::begin(kBankFacts), std::end(kBankFacts), compare);
    for (const char* list : kDrawnLists)
        if (shown.contains(list) && shown[list] != (*drawn)[list])
            faults.push_back("the record of " + who + " shows another " + list + " than the rows'");
    if (shown.contains(kFeedList) && feedIdsOf(shown[kFeedList]) != feedIdsOf((*drawn)[kFeedList]))
        faults.push_back("the record of " + who + " shows other feeds than the rows'");
    const auto model = shown.value("god_model", nlohmann::json());
    if (!model.is_object() || !drawn->contains("god_model"))
        return;
    const auto& drawnModel = (*drawn)["god_model"];
    const auto compareModel = [&](const std::string& fact) {
        if (model.contains(fact) && textOf(model, fact) != textOf(drawnModel, fact))
            faults.push_back("the record of " + who + " shows the god's " + fact + " \"" + textOf(model, fact) + "\", the rows \"" +
                             textOf(drawnModel, fact) + "\"");
    };
    for (const auto& derived : {std::span<const char* const>(kGodModelCounts), std::span<const char* const>(kBankFacts)})
        std::for_each(derived.begin(), derived.end(), compareModel);
    for (const auto& fact : godSwitchKeys())
        compareModel(fact);
}

} // namespace

std::vector<std::string> auditAccountRecords(const WorldState& world, const nlohmann::json& reply)
{
    std::vector<std::string> faults;
    forEachObjectIn(reply, [&](const nlohmann::json& object) { auditRecord(world, object, faults); });
    return faults;
}

} // namespace devserver
