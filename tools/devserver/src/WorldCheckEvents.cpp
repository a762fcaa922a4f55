// The consistency check over the events: the home tab's event tiles, the current event's items and
// the event orders.
#include "WorldChecker.h"

#include "devserver/WebPages.h"
#include "devserver/WorldEventPages.h"
#include "foundation/JsonReader.h"

namespace devserver {

// Tiles are walked before the items because they fill eventNames_, which checkEventOrder reads. An
// order checked while that map is still empty finds no tile, and its event's name passes without a
// comparison.
void WorldChecker::checkEvents(const std::string& viewer)
{
    for (const auto& body : servedBodies("GetCategoryList")) {
        const auto result = world_.answer("GetCategoryList", body).value("result", nlohmann::json());
        // json::value throws when called on anything but an object, so a result of another kind
        // becomes null here. The loop then sees an empty array, and the check goes on with the
        // next body.
        const auto tiles = result.is_object() ? result.value("city_activity", nlohmann::json()) : nlohmann::json();
        for (const auto& tile : tiles.is_array() ? tiles : nlohmann::json::array()) {
            checkEventPage(textOf(tile, "h5_link_url"), textOf(tile, "compain_name"), "the event tile " + textOf(tile, "compain_name"));
            // The key is the page without the pass, so tiles that differ only in their viewer's
            // pass share one entry. emplace keeps the first name seen for a page, and a later tile
            // does not replace it.
            eventNames_.emplace(passedPageAddress(textOf(tile, "h5_link_url")).page, textOf(tile, "compain_name"));
        }
    }
    for (const auto& body : servedBodies("GetActiveToFace")) {
        const auto event = world_.answer("GetActiveToFace", body).value("result", nlohmann::json());
        const auto items = event.is_object() ? event.value("sub_item", nlohmann::json()) : nlohmann::json();
        // An item is signed up for and followed as the account it was served to. The viewer stands
        // in only where the body names no account.
        for (const auto& item : items.is_array() ? items : nlohmann::json::array())
            checkEventItem(textOf(body, "token").empty() ? viewer : textOf(body, "token"), item);
    }
}

// Checks that an address opens a page the service serves and that the page is about the event
// called name. A pass that signs nobody up is a fault of its own, and the page is then still
// fetched, as for a visitor without an account.
void WorldChecker::checkEventPage(const std::string& address, const std::string& name, const std::string& where)
{
    // A signed-in viewer's tile carries his page pass, which his page's forms sign him up with.
    const auto passed = passedPageAddress(address);
    std::optional<PageViewer> viewer;
    if (!passed.pass.empty()) {
        const auto account = world_.read([&passed](const WorldState& state) { return pageViewer(state, passed.viewer, passed.pass); });
        if (!account)
            fault(where + " opens its page with a pass that signs nobody up");
        else
            viewer = PageViewer{*account, passed.pass};
    }
    const auto page = world_.read([&](const WorldState& state) { return eventPage(state, passed.page, viewer); });
    // The whole heading is matched, tags included, so a page headed "Quiz Night" does not pass for
    // an event named "Quiz". The name goes through htmlText first because it is searched for in
    // markup.
    if (!page)
        fault(where + " opens the page \"" + address + "\", which the service does not serve");
    else if (page->find("<h1>" + htmlText(name) + "</h1>") == std::string::npos)
        fault(where + " opens the page \"" + address + "\", which is not " + name + "'s");
}

// Follows an item as a viewer would: its page, the places in its fields, then a sign-up whose
// order is opened in turn.
void WorldChecker::checkEventItem(const std::string& viewer, const nlohmann::json& item)
{
    const auto where = "the event item " + textOf(item, "huodong_name") + " (" + textOf(item, "id") + ")";
    checkEventPage(textOf(item, "huodong_url"), textOf(item, "huodong_name"), where);
    const auto fields = item.is_object() ? item.value("huodong_ext", nlohmann::json()) : nlohmann::json();
    for (const auto& field : fields.is_array() ? fields : nlohmann::json::array())
        if (textOf(field, "value_type") == "address_model") {
            // The field's value is a string that itself holds JSON, so it has to be parsed again
            // before the place's name and address can be read.
            const auto place = ns::JsonReader::parse(textOf(field, "value"));
            checkPlace(textOf(place, "poi_name"), textOf(place, "poi_address"), where);
        }
    const auto signedUp = world_.answer("CreateActiveToOrder", {{"token", viewer},
                                                                {"activity_id", textOf(item, "huodong_id")},
                                                                {"activity_item_id", textOf(item, "id")},
                                                                {"pay_type", "3"},
                                                                {"activity_ext", nlohmann::json::array()}});
    // Only a reply with code 8000 is followed, its result being the new order's id; a refused
    // sign-up is no fault here. The null row tells checkEventOrder that there is no list row to
    // compare with the detail.
    if (textOf(signedUp, "code") == "8000")
        checkEventOrder(viewer, textOf(signedUp, "result"), nlohmann::json(), where + "'s sign-up");
}

// Opens the order's detail and checks it against the store lists, the event page and the tiles,
// then against the row that showed it, if there is one.
void WorldChecker::checkEventOrder(const std::string& viewer, const std::string& id, const nlohmann::json& row, const std::string& where)
{
    const auto reply = world_.answer("GetActiveOrderInfo", {{"token", viewer}, {"request_id", id}});
    const auto& detail = reply.value("result", nlohmann::json());
    // A detail that carries another id counts as missing. The method returns at once, since each
    // later comparison would be made against the wrong order.
    if (textOf(reply, "code") != "8000" || textOf(detail, "request_id") != id)
        return fault(where + " shows the event order " + id + ", which has no detail");
    const auto about = "the event order " + id;
    checkPlace(textOf(detail, "play_poi_name"), textOf(detail, "play_poi_address"), about);
    if (const auto page = textOf(detail, "activity_url"); !page.empty()) {
        checkEventPage(page, textOf(detail, "activity_name"), about);
        const auto tile = eventNames_.find(page);
        // An address no tile has registered is passed over, as there is no second name to compare.
        if (tile != eventNames_.end() && tile->second != textOf(detail, "activity_name"))
            fault(about + " names its event " + textOf(detail, "activity_name") + ", whose tile names it " + tile->second);
    }
    if (!row.is_object())
        return;
    // Each pair gives the row's key and then the detail's key, so a field that the two replies
    // name differently can be added as one more pair.
    for (const auto& [shown, detailed] : {std::pair{"play_poi_name", "play_poi_name"}, std::pair{"begin_time", "begin_time"}})
        if (textOf(row, shown) != textOf(detail, detailed))
            fault(where + " shows " + about + " with the " + shown + " " + textOf(row, shown) + ", its detail with " +
                  textOf(detail, detailed));
    // The amounts stand under different keys and are compared as centsFromText reads them, so two
    // spellings that it reads as the same amount agree.
    if (centsFromText(textOf(row, "pay_fee")) != centsFromText(textOf(detail, "total_fee")))
        fault(where + " shows " + about + " paid " + textOf(row, "pay_fee") + ", its detail " + textOf(detail, "total_fee"));
}

// Needs storeAddresses_ filled beforehand, otherwise each named place is a fault. An empty name
// means that no place was given and passes. The address must equal the store's character for
// character.
void WorldChecker::checkPlace(const std::string& name, const std::string& address, const std::string& where)
{
    if (name.empty())
        return;
    const auto store = storeAddresses_.find(name);
    if (store == storeAddresses_.end())
        fault(where + " takes place at " + name + ", which no store list shows");
    else if (store->second != address)
        fault(where + " takes place at " + name + " at " + address + ", which the store lists show at " + store->second);
}

} // namespace devserver
