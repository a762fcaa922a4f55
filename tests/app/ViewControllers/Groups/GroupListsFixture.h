#pragma once
// What the tests of the group lists share: the contact screens' signed-in viewer and stack, and
// groups as the server lists them.
#include "app/ViewControllers/Contacts/ContactsFixture.h"

#include "ViewControllers/GroupDetailViewController/GroupDetailViewController.h"

#include <nlohmann/json.hpp>

#include <optional>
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
    /// The id of the group page a tap on the first row of `table` opened; nothing when none opened.
    std::optional<std::string> groupPageOpenedFrom(ui::TableView& table)
    {
        driver.selectRow(table, {0, 0});
        driver.settle();
        const auto page = std::dynamic_pointer_cast<GroupDetailViewController>(navigation->topViewController());
        return page ? page->groupId() : std::nullopt;
    }
};

} // namespace kvr::test
