/*
 * Checks that the network status view picks its icon by level, sizes it to the image, and keeps it
 * at the right edge.
 */
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZEVideoChatNetStatusView.h"

#include "support/UiTest.h"

#include <gmock/gmock.h>

namespace kvr::test {
namespace {

using ZIZEVideoChatNetStatusViewTest = UiTest;

TEST_F(ZIZEVideoChatNetStatusViewTest, EachLevelShowsItsIconRightAlignedAndAnUnknownOneNothing)
{
    nlohmann::json catalogue = nlohmann::json::object();
    // Gives each level an icon of a different width, so a wrong icon or a stale size shows up in
    // the frame.
    for (int level = 0; level < 4; ++level)
        catalogue["netstat_" + std::to_string(level)] = {{"kind", "fill"}, {"size", {12 + level, 10}}, {"colors", {"#4CD964"}}};
    ui::ImageCatalog::shared().install(catalogue);
    ZIZEVideoChatNetStatusView view({0, 0, 60, 30});
    EXPECT_TRUE(view.statusImageView()->isHidden()) << "nothing until the first refresh";

    for (int level = 0; level < 4; ++level) {
        view.refreshWithNetState(level);
        view.layoutSubviews();
        ASSERT_NE(view.statusImageView()->image(), nullptr) << level;
        EXPECT_FALSE(view.statusImageView()->isHidden());
        // For level 2 the icon is 14 wide, so x is 60 - 14 = 46, and y = 10 centres a height of 10
        // in 30.
        EXPECT_EQ(view.statusImageView()->frame(), (ui::Rect{60.0 - (12 + level), 10, 12.0 + level, 10})) << level;
    }
    view.refreshWithNetState(7);
    EXPECT_EQ(view.statusImageView()->image(), nullptr) << "no placeholder for a level without an icon";
    EXPECT_FALSE(view.statusImageView()->isHidden());
}

} // namespace
} // namespace kvr::test
