/*
 * Exercises the helpers around chat messages: time texts, picture sizes, file places, nicknames,
 * text measures, network type, upload scaling, action sheets and video export. Most tests run a
 * table of inputs against expected results, with the clock set first where the result depends on
 * it. Those that log in, join a team or wait for a callback run the queue until idle before they
 * look at the outcome. The chat client is shared between the tests, so the fixture resets the
 * shared services after each one.
 */
#include "app/AppTest.h"

#include "Vender/CloudMessage/KvrMessage/Category/NSData+ZIZE.h"
#include "Vender/CloudMessage/KvrMessage/Category/UIActionSheet+ZIZEBlock.h"
#include "Vender/CloudMessage/KvrMessage/Category/UIImage+ZIZE.h"
#include "Vender/CloudMessage/KvrMessage/Category/NSString+ZIZE.h"
#include "Vender/CloudMessage/KvrMessage/Util/ZIZEDevice.h"
#include "Vender/CloudMessage/KvrMessage/Util/ZIZEFileLocationHelper.h"
#include "Vender/CloudMessage/KvrMessage/Util/ZIZESessionUtil.h"
#include "Vender/CloudMessage/KvrMessage/ZIZESessionMsgConverter.h"
#include "Vender/CloudMessage/KvrMessage/ZIZESnapchatAttachment.h"
#include "Vender/CloudMessage/ZazKit/Category/UIImage+Zaz.h"
#include "Vender/CloudMessage/ZazKit/ZazKitUtil.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "net/Reachability.h"
#include "services/SharedServices.h"
#include "services/im/ChatClient.h"
#include "services/im/ChatServer.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace kvr::test {
namespace {

namespace fs = std::filesystem;

class ZIZESessionUtilTest : public AppTest {
protected:
    // Logins and teams live in the shared chat client and would otherwise reach into the next
    // test; the base class is torn down last.
    void TearDown() override
    {
        svc::resetSharedServices();
        AppTest::TearDown();
    }
};

// What counts here is the calendar day, not the hours gone by. At 15:00 on January 1, 23:59 of the
// evening before is 15 hours ago and 08:00 is 31 hours ago, yet both read as yesterday.
TEST_F(ZIZESessionUtilTest, ChatTimeTextsByCalendarDay)
{
    setNow(localTime("2017-01-01 15:00:00")); // a Sunday
    struct Case {
        const char* time;
        bool detail;
        const char* text;
    };
    // The flag adds the period and the clock time to a day name or date; today's rows show them
    // even without it. Hours run on a 12-hour clock, so 18:01 reads 6:01, but midnight stays 0 and
    // noon stays 12. Weekdays end just before seven full days, where the date takes over.
    const Case cases[] = {
        {"2017-01-01 00:00:00", false, "凌晨 0:00"},  // midnight begins the day
        {"2017-01-01 00:30:00", true, "凌晨 0:30"},
        {"2017-01-01 12:05:00", false, "下午 12:05"},
        {"2016-12-31 23:59:00", false, "昨天"},           // across a month and a year end
        {"2016-12-31 08:00:00", true, "昨天上午 8:00"},
        {"2016-12-30 18:01:00", true, "前天晚上 6:01"},
        {"2016-12-29 10:00:00", false, "星期四"},
        {"2016-12-29 10:00:00", true, "星期四上午 10:00"},
        {"2016-12-25 15:00:00", false, "2016-12-25"},     // exactly seven days
        {"2016-12-25 15:00:00", true, "2016-12-25下午 3:00"},
        {"2017-01-03 09:00:00", false, "星期二"},         // a later day shows its weekday
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZIZESessionUtil::showTime(localTime(c.time).timeIntervalSince1970(), c.detail), c.text) << c.time;

    // Minutes since midnight, split into hour and minute in the loop. The borders belong to the
    // earlier period at 5:00 (300) and 18:00 (1080), but to the later one at noon (720). 1440
    // would be 24:00, which is no time of day and gives an empty text.
    const std::pair<int, const char*> periods[] = {{0, "凌晨"}, {1, "凌晨"}, {300, "凌晨"}, {301, "上午"}, {719, "上午"},
                                                   {720, "下午"}, {1080, "下午"}, {1081, "晚上"}, {1440, ""}};
    for (const auto& [minutes, period] : periods)
        EXPECT_EQ(ZIZESessionUtil::getPeriodOfTime(minutes / 60, minutes % 60), period) << minutes;
    // Weekday numbers run from 1 for Sunday to 7 for Saturday; anything else, such as 8, has no
    // name.
    EXPECT_EQ(ZIZESessionUtil::weekdayStr(1), "星期日");
    EXPECT_EQ(ZIZESessionUtil::weekdayStr(7), "星期六");
    EXPECT_FALSE(ZIZESessionUtil::weekdayStr(8));
}

// These rules differ from those of ZIZESessionUtil in the test above: dates are written without
// leading zeros and with a space before the period, and a coming day shows its date, not its
// weekday.
TEST_F(ZIZESessionUtilTest, KitTimeTextsCountElapsedDays)
{
    setNow(localTime("2016-03-12 15:05:00"));
    struct Case {
        const char* time;
        bool detail;
        const char* text;
    };
    // The rows sit on the borders. Exactly 48 hours ago is still the day before yesterday, three
    // days and one second is a weekday, and exactly seven days is a date. A time later today is
    // treated like any other time of today.
    const Case cases[] = {
        {"2016-03-11 16:05:00", true, "昨天下午 4:05"},  // 23 hours ago, yesterday
        {"2016-03-12 13:05:00", false, "下午 1:05"},
        {"2016-03-12 13:05:00", true, "下午 1:05"},
        {"2016-03-12 00:05:00", true, "凌晨 0:05"},
        {"2016-03-12 00:00:00", true, "凌晨 0:00"},
        {"2016-03-12 12:30:00", true, "下午 12:30"},
        {"2016-03-12 05:01:00", true, "上午 5:01"},
        {"2016-03-10 15:05:00", false, "前天"},
        {"2016-03-09 15:04:59", false, "星期三"},          // three days and a second
        {"2016-03-05 15:05:00", true, "2016-3-5 下午 3:05"},  // exactly seven days
        {"2016-03-05 15:05:00", false, "2016-3-5"},
        {"2016-03-13 10:00:00", false, "2016-3-13"},        // tomorrow
        {"2016-03-12 18:01:00", true, "晚上 6:01"},         // later today
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZazKitUtil::showTime(localTime(c.time).timeIntervalSince1970(), c.detail), c.text) << c.time;

    // Guards against counting whole elapsed days for future times: two seconds are zero days, but
    // the date has changed and must be shown.
    setNow(localTime("2016-03-12 23:59:59"));
    EXPECT_EQ(ZazKitUtil::showTime(localTime("2016-03-13 00:00:01").timeIntervalSince1970(), true), "2016-3-13 凌晨 0:00")
        << "two seconds ahead across midnight is a later day";
}

TEST_F(ZIZESessionUtilTest, FitRuleInWholeNumbers)
{
    const ui::Size smallest{100, 100};
    const ui::Size largest{200, 200};
    // With unequal sides the shorter one becomes 100 and the other follows in proportion, cut to a
    // whole number and held at 200: 400x300 gives 400 * 100 / 300 = 133, while 1000x100 would stay
    // 1000 and is held at 200. Equal sides are simply kept between 100 and 200. A shorter side of
    // 0 allows no proportion, so the longer side comes out as 0.
    const std::pair<ui::Size, ui::Size> cases[] = {
        {{400, 300}, {133, 100}}, {{300, 400}, {100, 133}}, {{1000, 100}, {200, 100}}, {{100, 1000}, {100, 200}},
        {{50, 50}, {100, 100}},   {{150, 150}, {150, 150}}, {{300, 300}, {200, 200}},  {{0, 0}, {100, 100}},
        {{0, 10}, {100, 0}},    {{10.9, 0}, {0, 100}},
    };
    for (const auto& [origin, expected] : cases) {
        EXPECT_EQ(ZIZESessionUtil::getImageSizeWithImageOriginSize(origin, smallest, largest), expected) << origin.width << "x" << origin.height;
        // The same rule exists twice, once in each helper, and both must give the same sizes;
        // change them together.
        EXPECT_EQ(zazimage::zaz_sizeWithImageOriginSize(origin, smallest, largest), expected);
    }
    EXPECT_EQ(ZIZESessionUtil::getImageSizeWithImageOriginSize({400, 300}, {}, {}), (ui::Size{0, 0})) << "zero sizes";
}

TEST_F(ZIZESessionUtilTest, ChatFilesStayInTheirUsersFolder)
{
    auto& login = svc::im::ChatClient::sharedClient().loginManager();
    const auto documents = ns::DataRoot::documents();
    const auto root = documents / "6c2e0b9a4f1d8e7c3b5a29d0e1f4c7b8";
    EXPECT_EQ(ZIZEFileLocationHelper::getAppDocumentPath(), root.string() + "/");
    // With nobody logged in the account part of the path is empty, which leaves two slashes side
    // by side.
    EXPECT_EQ(ZIZEFileLocationHelper::userDirectory(), root.string() + "//") << "no account: the documented fallback";

    // Used as it stands, this account name would climb out of the root folder. Its dots and slash
    // are escaped, so it remains one folder name directly below the root.
    login.login("../evil", "402816", nullptr);
    runUntilIdle();
    const auto image = ZIZEFileLocationHelper::filepathForImage("a.jpg");
    // The first parent_path takes off the file name, the second the folder for the kind of file,
    // leaving the user's folder.
    EXPECT_EQ(fs::path(image).parent_path().parent_path(), root / "%2E%2E%2Fevil");

    login.login("9f86d081884c7d659a2feaa0c55ad015", "402816", nullptr);
    runUntilIdle();
    // An account of plain hex digits goes into the path unchanged.
    EXPECT_EQ(ZIZEFileLocationHelper::filepathForVideo("v.mp4"), (root / "9f86d081884c7d659a2feaa0c55ad015" / "video" / "v.mp4").string());
    struct stat folder{};
    ASSERT_EQ(::stat((root / "9f86d081884c7d659a2feaa0c55ad015").c_str(), &folder), 0);
    // The mask keeps the nine permission bits: the owner may do everything, group and others
    // nothing.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    ZIZESnapchatAttachment picture;
    // Setting the picture writes it to disk, and the checks below read that file back. It is named
    // after the MD5 of its own bytes, so name and md5 field must agree.
    ASSERT_TRUE(picture.setImage(ui::Image::filled(ui::Color::redColor(), {20, 10})));
    ASSERT_TRUE(picture.filepath());
    const auto bytes = ns::Files::read(*picture.filepath());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*picture.md5, zizedata::MD5String(*bytes));
    EXPECT_EQ(fs::path(*picture.filepath()).filename(), *picture.md5 + ".jpg");
    struct stat file{};
    ASSERT_EQ(::stat(picture.filepath()->c_str(), &file), 0);
    // The picture may be read and written by its owner alone.
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    // An upload is due as long as the picture has a file but no address; storing an address
    // settles it.
    EXPECT_TRUE(picture.attachmentNeedsUpload());
    EXPECT_EQ(picture.attachmentPathForUploading(), *picture.filepath());
    picture.updateAttachmentURL("https://files.test/p.jpg");
    EXPECT_FALSE(picture.attachmentNeedsUpload());

    // Sending uploads the picture first, and the content carries its address.
    auto& client = svc::im::ChatClient::sharedClient();
    // A new attachment is needed here, because the one above already has an address and would not
    // be uploaded.
    const auto sent = std::make_shared<ZIZESnapchatAttachment>();
    ASSERT_TRUE(sent->setImage(ui::Image::filled(ui::Color::blueColor(), {8, 8})));
    const svc::im::Session chat{"u2", svc::im::SessionType::P2P};
    // sendMessage returns something that tests true on failure, so false here means the message
    // was accepted.
    EXPECT_FALSE(client.chatManager().sendMessage(ZIZESessionMsgConverter::msgWithSnapchatAttachment(sent), chat));
    const auto uploads = svc::im::ChatServer(client).uploads();
    ASSERT_EQ(uploads.size(), 1U);
    // Each upload is a pair of the local path and the address given for it; the attachment must
    // end up with that same address.
    EXPECT_EQ(uploads.front().first, *sent->filepath());
    EXPECT_EQ(sent->url, uploads.front().second);
    EXPECT_TRUE(sent->url->starts_with(svc::im::ChatManager::kUploadedFilesUrl));
    const auto unstored = std::make_shared<ZIZESnapchatAttachment>();
    EXPECT_TRUE(client.chatManager().sendMessage(ZIZESessionMsgConverter::msgWithSnapchatAttachment(unstored), chat))
        << "no picture, nothing sent";

    // The path is built from md5, so a value that is not 32 hex digits must give no path at all.
    // The second one has the right length but ends in "g".
    for (const auto* md5 : {"../a", "0123456789abcdef0123456789abcdeg", ""}) {
        picture.md5 = md5;
        EXPECT_FALSE(picture.filepath()) << md5;
    }
    // Without an extension the name is the 32 hex digits alone, with no dot.
    const auto name = ZIZEFileLocationHelper::genFilenameWithExt("");
    EXPECT_THAT(name, testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_THAT(ZIZEFileLocationHelper::genFilenameWithExt("mp4"), testing::MatchesRegex("[0-9a-f]{32}\\.mp4"));
}

TEST_F(ZIZESessionUtilTest, NicknamesComeFromTheTeamOrNowhere)
{
    auto& client = svc::im::ChatClient::sharedClient();
    client.loginManager().login("me", "402816", nullptr);
    runUntilIdle();
    // One member has a nickname in the team and one has an empty one, to tell a found name from a
    // missing one.
    svc::im::ChatServer(client).joinTeam({.teamId = "t1", .teamName = "", .members = {{"u1", "阿杰"}, {"u2", ""}}});
    runUntilIdle();
    const svc::im::Session team{"t1", svc::im::SessionType::Team};
    EXPECT_EQ(ZIZESessionUtil::showNick("u1", &team), "阿杰");
    EXPECT_EQ(ZIZESessionUtil::showNick("u2", &team), "") << "no provider: empty, never the account";
    // The session is passed by pointer so that it can be absent; without one there is no team to
    // look in and the name is empty.
    EXPECT_EQ(ZIZESessionUtil::showNick("u1", nullptr), "");
}

TEST_F(ZIZESessionUtilTest, TextAndDataMeasures)
{
    // The two helpers give the same digest in different letter case, so their results must not be
    // compared directly.
    EXPECT_EQ(zize::MD5String("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(zizedata::MD5String("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // An ASCII character counts 1, a Chinese one 2 and an emoji 4, so the mixed text gives 1 + 2 +
    // 4 = 7. Bytes that are not valid UTF-8 count one each.
    const std::pair<const char*, std::size_t> lengths[] = {{"", 0}, {"abc", 3}, {"中文", 4}, {"a中😀", 7}, {"\xff\xfe", 2}};
    for (const auto& [text, length] : lengths)
        EXPECT_EQ(zize::getBytesLength(text), length) << text;
    // The marks @2x and @3x are taken out and the folder and extension stay; @1x is left alone.
    const std::pair<const char*, const char*> names[] = {{"a@2x.png", "a.png"}, {"b@3x", "b"}, {"c@1x.png", "c@1x.png"},
                                                         {"d.png", "d.png"}, {"x/e@3x.gif", "x/e.gif"}};
    for (const auto& [name, stripped] : names)
        EXPECT_EQ(zize::stringByDeletingPictureResolution(name), stripped);

    EXPECT_EQ(ZIZESessionUtil::dictByJsonString(R"({"a":1})"), (nlohmann::json{{"a", 1}}));
    // No dictionary comes back for empty text, for JSON whose top level is an array, or for text
    // cut off in the middle.
    EXPECT_FALSE(ZIZESessionUtil::dictByJsonString(""));
    EXPECT_FALSE(ZIZESessionUtil::dictByJsonData("[1]"));
    EXPECT_FALSE(ZIZESessionUtil::dictByJsonData("{\"token\":\"secret"));
}

TEST_F(ZIZESessionUtilTest, NetworkTypeFollowsReachability)
{
    auto& device = ZIZEDevice::currentDevice();
    auto& reachability = net::Reachability::shared();
    int changes = 0;
    const auto observation = ns::NotificationCenter::defaultCenter().addObserver(
        net::Reachability::kReachabilityChangedNotification, [&changes](const ns::Notification&) { ++changes; });
    EXPECT_EQ(device.currentNetworkType(), 1);
    EXPECT_TRUE(device.isUsingWifi());
    using Status = net::Reachability::Status;
    // The expected number depends on the status and, on a mobile network, on the radio technology.
    // GPRS and EDGE share the number 3, so the step between them changes the technology but not
    // the result.
    const std::tuple<Status, const char*, int> cases[] = {
        {Status::ReachableViaWWAN, "GPRS", 3}, {Status::ReachableViaWWAN, "EDGE", 3}, {Status::ReachableViaWWAN, "HSDPA", 4},
        {Status::ReachableViaWWAN, "eHRPD", 4}, {Status::ReachableViaWWAN, "LTE", 5},  {Status::ReachableViaWWAN, "NR", 2},
        {Status::NotReachable, "", 0},
    };
    for (const auto& [status, technology, type] : cases) {
        reachability.set(status, technology);
        EXPECT_EQ(device.currentNetworkType(), type) << technology;
    }
    // Every row differs from the state before it in status or technology, so seven rows make seven
    // notices, even where the number stays 3 or 4.
    EXPECT_EQ(changes, 7);
    reachability.set(Status::NotReachable);
    EXPECT_EQ(changes, 7) << "no change, no notice";
    EXPECT_EQ(device.suggestImagePixels(), 1228800);
    EXPECT_GE(device.cpuCount(), 1);
}

TEST_F(ZIZESessionUtilTest, UploadScalingKeepsOrShrinksPictures)
{
    const auto picture = [](double width, double height) { return ui::Image::filled(ui::Color::redColor(), {width, height}); };
    const auto square = picture(1000, 1000);
    // 1000 * 1000 is exactly the limit, so the same picture object comes back instead of a redrawn
    // one. A limit of 0 on the next line also leaves it alone.
    EXPECT_EQ(zizeimage::scaleWithMaxPixels(square, 1000000), square) << "at the limit, r = 1";
    EXPECT_EQ(zizeimage::scaleWithMaxPixels(square, 0), square);
    // The limit is a quarter of the pixels, so each side shrinks by the square root of that, one
    // half.
    EXPECT_EQ(zizeimage::scaleWithMaxPixels(square, 250000)->size(), (ui::Size{500, 500}));
    // 400 * 4000 is 1600000 pixels, above the limit passed in but below the wider one for
    // elongated pictures.
    const auto tall = picture(400, 4000);
    EXPECT_EQ(zizeimage::imageForUpload(tall, 1228800), tall) << "an elongated picture may have 4000000 pixels";
    // Half of each side leaves 1280 * 960 = 1228800 pixels.
    EXPECT_EQ(zizeimage::imageForAvatarUpload(picture(2560, 1920))->size(), (ui::Size{1280, 960}));
    // The picture is fitted inside the box with its proportions kept: the longer side goes from
    // 300 to 150 and the other follows to 50.
    EXPECT_EQ(zizeimage::scaleToSize(picture(300, 100), {150, 150})->size(), (ui::Size{150, 50}));
    EXPECT_EQ(zizeimage::scaleToSize(picture(100, 300), {150, 150})->size(), (ui::Size{50, 150}));
    // A box with a zero side has no room for a picture, so none is returned.
    EXPECT_FALSE(zizeimage::scaleToSize(picture(300, 100), {0, 150}));
    // Fractions are cut off, not rounded (20.7 becomes 20), and the square picture is stretched to
    // the size asked for.
    EXPECT_EQ(zizeimage::drawImageWithSize(picture(10, 10), {20.7, 5.2})->size(), (ui::Size{20, 5}));
}

TEST_F(ZIZESessionUtilTest, ActionSheetHandsTheDismissingButtonToItsBlockOnce)
{
    auto screen = std::make_shared<ui::ViewController>();
    show(screen);
    std::vector<long> pressed;
    // The delegate is left empty; the block given to showInView is what receives the button.
    auto sheet = std::make_shared<ui::ActionSheet>(std::nullopt, std::weak_ptr<ui::ActionSheetDelegate>{}, "取消",
                                                   std::nullopt, std::vector<std::string>{"拍照", "相册"});
    zizeactionsheet::showInView(sheet, screen->view(), [&pressed](long index) { pressed.push_back(index); });
    ASSERT_TRUE(sheet->isVisible());
    sheet->pressButton(2);
    runUntilIdle();
    EXPECT_EQ(pressed, (std::vector<long>{2}));

    // Outside any window the sheet shows one second later; a cleared block hears nothing.
    auto loose = std::make_shared<ui::View>();
    // The same sheet is shown a second time with a new block. The view belongs to no window, so
    // nothing appears until the clock moves on by a second.
    zizeactionsheet::showInView(sheet, loose, [&pressed](long index) { pressed.push_back(index); });
    EXPECT_FALSE(sheet->isVisible());
    advance(1);
    EXPECT_TRUE(sheet->isVisible());
    zizeactionsheet::clearActionBlock(*sheet);
    sheet->pressButton(0);
    runUntilIdle();
    // The list is unchanged: neither the cleared block nor the one from the first showing was
    // called for button 0.
    EXPECT_EQ(pressed, (std::vector<long>{2}));
}

TEST_F(ZIZESessionUtilTest, AFailedExportCompletesWithFailure)
{
    // Starts empty, so a completion that never runs is told apart from one that reports a status.
    std::optional<media::AssetExportSession::Status> status;
    ZIZESessionUtil::sessionWithInputURL(dataRoot() / "missing.mov", dataRoot() / "out.mp4",
                                         [&status](const auto& session) { status = session->status(); });
    runUntilIdle();
    EXPECT_EQ(status, media::AssetExportSession::Status::Failed);
}

} // namespace
} // namespace kvr::test
