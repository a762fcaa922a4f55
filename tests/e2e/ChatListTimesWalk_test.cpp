// A chat's times and its row in the Message tab, walked through kestrova: 杰仔's messages arrive
// out of the order of their times (the later one first, as an offline message comes after a live
// one); his row shows his newest message and its time, and his chat shows both in the order of
// their times, ending with that same message at that same time.
#include "KestrovaWalk.h"

#include <filesystem>
#include <string>

namespace kvr::test {
namespace {

/// "13:42" of a chat's time row, whose 12-hour clock follows the part of the day ("凌晨 2:10",
/// "上午 9:05", "下午 1:42", "晚上 9:05", "晚上 12:00" at midnight); "" for another text.
std::string dayClockOf(const std::string& row)
{
    struct Part {
        std::string name;
        bool afterNoon;
    };
    for (const auto& part : {Part{"凌晨 ", false}, Part{"上午 ", false}, Part{"下午 ", true}, Part{"晚上 ", true}}) {
        if (!row.starts_with(part.name))
            continue;
        const auto clock = row.substr(part.name.size());
        const auto colon = clock.find(':');
        if (colon == std::string::npos)
            return {};
        const auto twelve = std::stoi(clock.substr(0, colon)) % 12;
        const bool midnight = part.name == "晚上 " && twelve == 0;
        const auto hour = twelve + (part.afterNoon && !midnight ? 12 : 0);
        return (hour < 10 ? "0" : "") + std::to_string(hour) + clock.substr(colon);
    }
    return {};
}

TEST_F(KestrovaTest, AChatsRowInTheMessageTabShowsTheTimeOfTheMessageItsChatEndsWith)
{
    signedInByAnEarlierRun(R"({"token": "9f86d081884c7d659a2feaa0c55ad015", "nickname": "小明", "isbind": "1"})");
    std::filesystem::create_directories(dataRoot() / "shots");
    writeFile("late.json", R"({"messages": [
        {"session": "5303", "from": "5303", "minutesAgo": 120, "text": "到了吗",
         "ext": {"name": "杰仔", "avatar": "@files/upload/avatar-5314.jpg", "token": "5303"}},
        {"session": "5303", "from": "5303", "minutesAgo": 151, "text": "好的，明天见",
         "ext": {"name": "杰仔", "avatar": "@files/upload/avatar-5314.jpg", "token": "5303"}}]})");
    const auto run = runScript("wait 20 for tab bar:\n"
                               "im conversations late.json\n"
                               "tap 消息\n"
                               "wait 5 for 杰仔\n"
                               "wait 5 for pictures\n"
                               "outline\n"
                               "snapshot shots/late-list.png\n"
                               "tap 杰仔\n"
                               "wait 5 for screen: MessageViewController\n"
                               "wait 2 for 到了吗\n"
                               "wait 5 for pictures\n"
                               "outline\n"
                               "snapshot shots/late-chat.png\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;

    // The row: the newest message and its time.
    const auto list = outlineOf(run.output, "MessageListViewController");
    const auto row = rowShowing(list, "杰仔");
    EXPECT_TRUE(outlineShows(row, "Label \"到了吗\"")) << row;
    const auto rowTime = labelAfter(row, "Label \"到了吗\"");

    // The chat: the older message first, each under its own time, the newest last under the row's time.
    const auto chat = outlineOf(run.output, "MessageViewController");
    const auto older = chat.find("\"好的，明天见\"");
    const auto newest = chat.find("\"到了吗\"");
    ASSERT_NE(older, std::string::npos) << chat;
    ASSERT_NE(newest, std::string::npos) << chat;
    EXPECT_LT(older, newest) << chat;
    const auto lastTimeRow = chat.rfind("icon_session_time_bg", newest);
    ASSERT_NE(lastTimeRow, std::string::npos) << chat;
    EXPECT_GT(lastTimeRow, older) << "the newest message has a time row of its own\n" << chat;
    EXPECT_FALSE(rowTime.empty()) << row;
    EXPECT_EQ(dayClockOf(labelAfter(chat.substr(lastTimeRow), "icon_session_time_bg")), rowTime) << chat << "\n" << row;
    for (const auto* shot : {"late-list.png", "late-chat.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
}

} // namespace
} // namespace kvr::test
