#pragma once
// What the tests of the group lists share: the contact screens' signed-in viewer and stack, and
// groups as the server lists them.
#include "app/ViewControllers/Contacts/ContactsFixture.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace kvr::test {

class GroupListsTest : public ContactsTest {
protected:
    /// A group as the lists send one.
    static nlohmann::json listedGroup(const std::string& id, const std::string& name)
    {
        return {{"id", id},           {"name", name},         {"image", "http://host/g" + id + ".jpg"},
                {"distance", "1500"}, {"poi_name", "人民广场"}, {"game_name", "台球"},
                {"member_count", "3"}, {"max_member_count", "200"}, {"hx_groupid", "team-" + id}};
    }
    static FakeTransport::Reply groups(const std::vector<nlohmann::json>& list) { return succeeded(nlohmann::json(list)); }
};

} // namespace kvr::test
