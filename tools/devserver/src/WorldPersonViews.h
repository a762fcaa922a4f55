#pragma once
// Where the objects of a reply show a person: the keys of his token, his name and his other facts,
// which the people renderer (devserver/WorldPeople.h) draws and the people audit
// (devserver/WorldPeopleAudit.h) reads.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace devserver {

/// A key of a listing and the fact of the person's row it shows.
struct FactKey {
    const char* key;
    const char* fact;
};

/// One way a listing shows a person: the key of his token (none: the listing's own token,
/// tokenOfListing), the key of his name and the keys of his other facts.
struct PersonView {
    const char* token;
    const char* nickname;
    std::vector<FactKey> facts;
};

/// Every way a listing shows a person.
const std::vector<PersonView>& personViews();

/// The name a listing that hides its person shows.
constexpr const char* kHiddenPersonName = "匿名用户";

/// Whether `key` of `object` is the object's own rather than its person's: a feed, an order or what
/// belongs to one (a rating) shows when and where it was made, whether it hides that, and whose it
/// is, not when its person was last online, where they are now or their user id.
bool ownFactOf(const nlohmann::json& object, const std::string& key);

/// The person a view of `object` lists and the token it lists them under; none where the object
/// holds no such view, hides its person or names nobody.
std::optional<std::string> listedToken(const nlohmann::json& object, const PersonView& view);

} // namespace devserver
