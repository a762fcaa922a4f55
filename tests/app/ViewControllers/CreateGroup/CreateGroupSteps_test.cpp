// The three steps of creating a group on the fake transport, the fake object store, the fake
// location and the virtual clock: the location check and the place of step one, the tag grid of
// step two, and the checks, the upload and the request of step three with where the flow closes.
#include "ViewControllers/CreateGroupStepOneViewController/CreateGroupStepOneViewController.h"
#include "ViewControllers/CreateGroupStepThreeViewController/CreateGroupStepThreeViewController.h"
#include "ViewControllers/CreateGroupStepTwoViewController/CreateGroupStepTwoViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "Models/Upload/UploadTokenStore.h"
#include "Models/UploadModels.h"
#include "ViewControllers/ChoosePOIViewController/ChoosePOIViewController.h"
#include "ViewControllers/MessageListViewController/MessageListViewController.h"
#include "app/AppTest.h"
#include "support/FakeObjectStore.h"
#include "support/FakeTransport.h"

#include "foundation/KeyedArchiver.h"
#include "net/NetworkConfig.h"
#include "services/map/LocationManager.h"
#include "services/map/SearchClient.h"
#include "ui/BarButtonItem.h"
#include "ui/ScreenTransitions.h"
#include "ui/Keyboard.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;
namespace map = svc::map;

// Runs the three group screens one at a time inside a real navigation stack, with time advanced by
// hand and the servers faked. Tests put a step on screen with showStack(), act through its public
// methods or by tapping visible text, and then read the messages, the top screen and the recorded
// requests. Step one hands a place to step two, which adds a tag and passes both on to step three.
// Tests of the last step skip that path and build it directly with stepThree(), give it a picture
// with pickAvatar() and submit with create(). Messages fade with time, so tests advance the clock
// between two checks of them.
class CreateGroupStepsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        store = FakeObjectStore::install(transport);
        MySelfSingleton::sharedInstance().setToken(kSignedInUserToken);
        MySelfSingleton::sharedInstance().setUser_token(kSignedInUserToken);
        // Grants location by default, since step one closes itself without it; the permission test
        // sets its own status over this.
        map::PositionSource::setAuthorizationStatus(map::AuthorizationStatus::AuthorizedWhenInUse);
        transport->reply("GetQiNiuUploadToken", FakeTransport::envelope({{"UploadToken", "TOKEN-A"}, {"ExpiresDate", "2030-01-01"}}));
    }
    void TearDown() override
    {
        // The screens go first, so that none of them is still alive when the map and location
        // fakes are reset.
        navigation.reset();
        window.reset();
        map::MapServer::reset();
        map::PositionSource::reset();
        // The tag list written by the step two test sits in this shared manager and would
        // otherwise carry over into later tests.
        KvrNestCacheManager::resetDefaultManager();
        AppTest::TearDown();
    }

    /// `screens` as the navigation stack, on screen.
    void showStack(std::vector<ui::ViewControllerPtr> screens)
    {
        // The list must not be empty. Its first screen is read here, before the next line moves
        // the list away. The controller starts with that root and then receives the full stack,
        // whose last entry is the one shown.
        navigation = std::make_shared<ui::NavigationController>(screens.front());
        navigation->setViewControllers(std::move(screens), false);
        window = show(navigation);
        runUntilIdle();
    }
    std::shared_ptr<CreateGroupStepOneViewController> openStepOne()
    {
        auto step = std::make_shared<CreateGroupStepOneViewController>();
        // The plain screen underneath gives step one somewhere to return to when it closes itself.
        showStack({std::make_shared<ui::ViewController>(), step});
        return step;
    }
    std::shared_ptr<CreateGroupStepThreeViewController> stepThree() const
    {
        // The longitude is negative and below one in size, which lets the request test check that
        // the sign and the leading zero survive the conversion to text.
        return std::make_shared<CreateGroupStepThreeViewController>("人民广场", map::Coordinate{31.2304, -0.5}, "台球");
    }

    // Plays the user's choice in the picker without its interface: presents one, makes the step
    // its delegate and reports a finished pick. The step must be on screen already and be owned by
    // a shared_ptr, because shared_from_this() is called on it.
    void pickAvatar(CreateGroupStepThreeViewController& step)
    {
        auto picker = std::make_shared<ui::ImagePickerController>();
        step.presentViewController(picker, false);
        picker->delegate = std::static_pointer_cast<CreateGroupStepThreeViewController>(step.shared_from_this());
        ui::ImagePickerMediaInfo info;
        // The edited and the original picture differ in size and colour, so the two cannot be
        // mistaken for each other.
        info.editedImage = ui::Image::filled(ui::Color::whiteColor(), {300, 300});
        info.originalImage = ui::Image::filled(ui::Color::blackColor(), {800, 600});
        step.imagePickerDidFinishPickingMedia(*picker, info);
        advance(ui::transitions::kRiseDuration);  // the picker falls away, then the picture is taken
    }
    // Types the name and submits, then runs until the checks, the upload and the request have all
    // finished. The text field keeps the name exactly as given.
    void create(CreateGroupStepThreeViewController& step, const std::string& name)
    {
        step.groupNameTextField()->setText(name);
        step.createGroupBarButtonItemAction();
        runUntilIdle();
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<FakeObjectStore> store;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

TEST_F(CreateGroupStepsTest, StepOneClosesItselfWithoutTheRightToLocate)
{
    using Status = map::AuthorizationStatus;
    // The flag says whether the step stays. A status that has not been decided yet closes the step
    // just like a refusal.
    const std::pair<Status, bool> cases[] = {{Status::NotDetermined, false}, {Status::Restricted, false}, {Status::Denied, false},
                                             {Status::AuthorizedWhenInUse, true}, {Status::AuthorizedAlways, true}};
    for (const auto& [status, stays] : cases) {
        // Must come before the step is opened, because the permission is checked as the step comes
        // on screen.
        map::PositionSource::setAuthorizationStatus(status);
        const auto step = openStepOne();
        const std::vector<std::string> shown = stays ? std::vector<std::string>{} : std::vector<std::string>{"请开启定位服务来创建群组"};
        EXPECT_EQ(hudTexts(*step->view()), shown);
        // The message is readable first and the step leaves afterwards, so the top screen is
        // compared only once this time has passed.
        advance(1.5);
        EXPECT_EQ(navigation->topViewController() == step, stays) << static_cast<int>(status);
    }
}

TEST_F(CreateGroupStepsTest, StepOneSearchesByTheKindAndGoesOnWithTheChosenPlace)
{
    const auto step = openStepOne();
    EXPECT_EQ(step->title(), "选择地点(1/3)");
    EXPECT_EQ(step->backgroundImageView()->image()->name(), "fangzi");
    // Three equal tiles share the width left after 60 points of spacing: (375 - 60) / 3 = 105.
    EXPECT_NEAR(step->typeView(CreateGroupStepOneViewController::PoiType::House)->frame().width(), (375.0 - 60) / 3, 1e-9);

    // The order of the form is enforced: a place cannot be chosen before a kind, and the next step
    // cannot be reached before a place.
    step->chooseAddressViewTap();
    EXPECT_THAT(hudTexts(*step->view()), ElementsAre("请选择地点类型"));
    advance(1);
    step->nextStepBarButtonAction();
    EXPECT_THAT(hudTexts(*step->view()), ElementsAre("请选择群地点"));
    advance(1);

    // One row for each kind, with the tap as a pointer to member so that a single loop can drive
    // all three. The label shown and the word searched for are separate fields because they differ
    // for the office building.
    struct Case {
        void (CreateGroupStepOneViewController::*tap)();
        const char* shown;
        const char* searched;
        const char* picture;
    };
    const Case cases[] = {
        {&CreateGroupStepOneViewController::officeBuildingViewTap, "商用楼", "商务楼", "create_group_building"},
        {&CreateGroupStepOneViewController::houseViewTap, "住宅", "住宅", "create_group_house"},
        {&CreateGroupStepOneViewController::schoolViewTap, "学校", "学校", "create_group_school"},
    };
    for (const auto& each : cases) {
        ((*step).*each.tap)();
        EXPECT_EQ(step->poiTypeName(), each.shown);
        EXPECT_EQ(step->backgroundImageView()->image()->name(), each.picture);
        step->chooseAddressViewTap();
        runUntilIdle();
        const auto picker = std::dynamic_pointer_cast<ChoosePOIViewController>(navigation->topViewController());
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->keyWord(), each.searched);
        // Calls the picker's completion block directly, as a chosen search result would. The test
        // pops the picker itself afterwards.
        picker->chooseDoneBlock(std::string("大厦") + each.shown, {31.2304, 121.4737});
        navigation->popViewController(false);
        runUntilIdle();
    }
    // The place from the last round has replaced the two earlier ones.
    EXPECT_EQ(step->addressLabel()->text(), "大厦学校");
    EXPECT_EQ(step->addressLabel()->textColor(), ui::Color::blackColor());
    EXPECT_EQ(step->typeLabel(CreateGroupStepOneViewController::PoiType::School)->textColor(), ui::Color::whiteColor());
    EXPECT_EQ(step->typeLabel(CreateGroupStepOneViewController::PoiType::House)->textColor(), ui::Color::blackColor());

    // Changes only the kind, with no new search, and then goes on: the place and its coordinate
    // must still reach step two.
    step->houseViewTap();
    EXPECT_EQ(step->keyWord(), "大厦学校") << "another kind keeps the place";
    step->nextStepBarButtonAction();
    runUntilIdle();
    const auto two = std::dynamic_pointer_cast<CreateGroupStepTwoViewController>(navigation->topViewController());
    ASSERT_TRUE(two);
    EXPECT_EQ(two->keyWord(), "大厦学校");
    EXPECT_DOUBLE_EQ(two->locationCoordinate2D().latitude, 31.2304);
}

TEST_F(CreateGroupStepsTest, StepTwoLaysTheTagsOutByScreenAndEnablesNextOnATap)
{
    TagListCache cache;
    cache.tagList = {"台球", "王者荣耀", "桌游", "剧本杀", "篮球", "羽毛球"};
    // The step takes its tags from this cache, so the list has to be archived before the step is
    // built.
    KvrNestCacheManager::defaultManager().archiveTagListCache(cache);
    // The sixth button shows where the rows break. At 375 wide, five 64-point buttons fit between
    // margins of 12 and leave 351 - 320 = 31 points, or 7.75 for each of four gaps, so the sixth
    // starts row two at x = 12. At 320 wide only four fit, leaving 296 - 256 = 40 points for three
    // gaps, so the sixth is second in row two at about x = 89.33.
    struct Case {
        ui::Size screen;
        double sixthLeft;
        double sixthTop;
    };
    // 5 columns with gaps of 7.75 at 375 wide; 4 with gaps of 40 / 3 at 320 wide.
    for (const auto& [size, left, top] : {Case{{375, 667}, 12 + (64 + 7.75) * 0, 14 + 44}, Case{{320, 568}, 12 + (64 + 40.0 / 3) * 1, 14 + 44}}) {
        // The size is set before the step exists because the column count comes from the screen
        // width.
        ui::Screen::main().set(size, 2);
        auto step = std::make_shared<CreateGroupStepTwoViewController>("人民广场", map::Coordinate{31.2, 121.4});
        showStack({std::make_shared<ui::ViewController>(), step});
        const auto& buttons = step->selectSingleItemView()->buttons();
        ASSERT_EQ(buttons.size(), 6u);
        EXPECT_NEAR(buttons[5]->frame().minX(), left, 1e-9);
        EXPECT_DOUBLE_EQ(buttons[5]->frame().minY(), top);
        // A four-character tag gets the smaller font, while the two-character one beside it keeps
        // 14 points.
        EXPECT_EQ(buttons[1]->titleLabel()->font().pointSize, 12) << "four characters";
        EXPECT_EQ(buttons[0]->titleLabel()->font().pointSize, 14);
        EXPECT_EQ(step->title(), "选择标签(2/3)");
        const auto next = step->navigationItem().rightBarButtonItem();
        // Nothing is selected at first, so the step cannot be left without a tag.
        EXPECT_FALSE(next->isEnabled());

        ui::Driver driver;
        ASSERT_TRUE(driver.tapText("桌游"));
        EXPECT_TRUE(next->isEnabled());
        EXPECT_EQ(step->selectedTag(), "桌游");
        EXPECT_EQ(buttons[2]->backgroundColor(), ui::Color::rgb(0, 185, 239));
        // The selection colours the tapped button only; the others stay white.
        EXPECT_EQ(buttons[0]->backgroundColor(), ui::Color::whiteColor());
        ASSERT_TRUE(driver.tapText("下一步"));
        runUntilIdle();
        const auto three = std::dynamic_pointer_cast<CreateGroupStepThreeViewController>(navigation->topViewController());
        ASSERT_TRUE(three);
        EXPECT_EQ(three->tag(), "桌游");
        // The coordinate becomes text without padding zeros: 31.2 gives "31.2".
        EXPECT_EQ(three->latitude(), "31.2");
    }
}

TEST_F(CreateGroupStepsTest, TheNameIsCheckedBeforeAnythingIsUploaded)
{
    const auto step = stepThree();
    showStack({std::make_shared<ui::ViewController>(), step});
    // The name is valid here, so the missing picture is the only thing left to complain about.
    create(*step, "周末台球");
    EXPECT_THAT(hudTexts(*step->view()), ElementsAre("请上传群组头像")) << "no picture chosen yet";
    advance(1);
    pickAvatar(*step);

    struct Case {
        const char* name;
        const char* problem; // none: it goes on to the upload
    };
    // The limit is ten Chinese characters, with an ASCII letter counting as half: five characters
    // and ten letters make 5 + 5 = 10 and pass. An emoji weighs more than one character, since
    // five pass but six do not. A name of nothing but spaces and line breaks counts as empty.
    const Case cases[] = {
        {"  \n ", "群组名称为空或不合法"},
        {"一二三四五六七八九十", nullptr},
        {"一二三四五六七八九十壹", "群组名称太长 请更改为10个汉字或20个字符"},
        {"abcdefghijabcdefghij", nullptr},
        {"abcdefghijabcdefghijk", "群组名称太长 请更改为10个汉字或20个字符"},
        {"一二三四五abcdefghij", nullptr},
        {"😀😀😀😀😀", nullptr},
        {"😀😀😀😀😀😀", "群组名称太长 请更改为10个汉字或20个字符"},
    };
    // Every accepted name is refused by the server, which keeps the form open so that one step can
    // serve all rows.
    transport->reply("CreateGroup", FakeTransport::envelope("", "8081", "名称已被使用"));
    for (const auto& each : cases) {
        // Counting the uploads before each try proves that a bad name is stopped before the
        // picture is sent, and that a good one causes exactly one upload.
        const auto uploads = store->keys.size();
        create(*step, each.name);
        if (each.problem) {
            EXPECT_THAT(hudTexts(*step->view()), ElementsAre(each.problem)) << each.name;
            EXPECT_EQ(store->keys.size(), uploads) << each.name;
        } else {
            EXPECT_EQ(store->keys.size(), uploads + 1) << each.name;
            EXPECT_EQ(transport->receivedFor("CreateGroup").back().body["group_name"], each.name);
        }
        advance(2);
    }
}

TEST_F(CreateGroupStepsTest, CreateUploadsThePictureThenSendsTheGroupAndARefusalKeepsTheForm)
{
    // Only the request made on opening fails. The next one falls back to the reply from SetUp,
    // which lets the step recover when the group is created.
    transport->replyOnce("GetQiNiuUploadToken", FakeTransport::failure());
    const auto step = stepThree();
    showStack({std::make_shared<ui::ViewController>(), step});
    ASSERT_EQ(transport->receivedFor("GetQiNiuUploadToken").size(), 1u);
    pickAvatar(*step);

    // A failed upload shows the failure and sends no group.
    store->answers.push_back({500, true});
    // The outer spaces are there for the later checks: the request carries the trimmed name, while
    // the text field keeps what was typed.
    create(*step, " 周末台球 ");
    EXPECT_EQ(transport->receivedFor("GetQiNiuUploadToken").size(), 2u) << "no token yet: one is asked for first";
    EXPECT_THAT(hudTexts(*step->view()), ElementsAre("上传失败"));
    EXPECT_TRUE(transport->receivedFor("CreateGroup").empty());
    advance(1);

    transport->replyOnce("CreateGroup", FakeTransport::envelope("", "8081", "名称已被使用"));
    create(*step, " 周末台球 ");
    // The failed upload recorded a key too, so the second try makes two. The request must name the
    // newer one.
    ASSERT_EQ(store->keys.size(), 2u);
    const auto sent = transport->receivedFor("CreateGroup");
    ASSERT_EQ(sent.size(), 1u);
    const auto& body = sent.back().body;
    EXPECT_EQ(body["token"], kSignedInUserToken);
    // The game id and the description are sent as empty strings, not left out.
    EXPECT_EQ(body["game_id"], "");
    EXPECT_EQ(body["group_name"], "周末台球");
    EXPECT_EQ(body["group_desc"], "");
    EXPECT_EQ(body["poi_name"], "人民广场");
    EXPECT_EQ(body["lat"], "31.2304");
    EXPECT_EQ(body["lng"], "-0.5");
    EXPECT_EQ(body["photo_key"], store->keys.back());
    EXPECT_EQ(body["tag"], "台球");
    // The whole key must match: the folder, 36 characters of upper-case hexadecimal digits and
    // hyphens, and the extension.
    EXPECT_THAT(store->keys.back(), ::testing::MatchesRegex("upload/[0-9A-F-]{36}\\.jpg"));
    EXPECT_THAT(hudTexts(*step->view()), ElementsAre("名称已被使用"));
    EXPECT_EQ(navigation->topViewController(), step);
    EXPECT_EQ(step->groupNameTextField()->text(), " 周末台球 ");
}

TEST_F(CreateGroupStepsTest, ASuccessClosesTheFlowWhereItStarted)
{
    transport->reply("CreateGroup", FakeTransport::envelope("", "8000", "创建成功"));
    transport->reply("GetNearGroupList", FakeTransport::failure());
    // This is a real message list because the step looks for that kind of screen in the stack;
    // plain controllers are enough for the other places.
    const auto messageList = std::make_shared<MessageListViewController>();
    const auto tabRoot = std::make_shared<ui::ViewController>();
    const auto nearby = std::make_shared<ui::ViewController>();
    // A stack and the screen it should end on. With a message list below, the flow returns to it.
    // Otherwise it returns to the second screen, as in the five-screen stack that ends on nearby.
    // With two screens the second is the step itself, so the root is the target.
    struct Case {
        const char* name;
        std::vector<ui::ViewControllerPtr> below;
        ui::ViewControllerPtr landsOn;
    };
    const Case cases[] = {
        {"from the message list", {messageList, std::make_shared<CreateGroupStepOneViewController>(), std::make_shared<ui::ViewController>()},
         messageList},
        {"from the nearby groups", {tabRoot, nearby, std::make_shared<ui::ViewController>(), std::make_shared<ui::ViewController>()}, nearby},
        {"two screens", {tabRoot}, tabRoot},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // A copy, because the table is constant and each row needs its own new step on top.
        auto screens = each.below;
        const auto step = stepThree();
        screens.push_back(step);
        showStack(screens);
        pickAvatar(*step);
        create(*step, "周末台球");
        EXPECT_EQ(navigation->topViewController(), each.landsOn);
    }
}

TEST_F(CreateGroupStepsTest, ThePictureComesCroppedFromTheAlbumAndTakePhotoNeedsACamera)
{
    const auto step = stepThree();
    showStack({std::make_shared<ui::ViewController>(), step});
    ui::Driver driver;
    // Opens the sheet by tapping the picture and picks a row by its text, with time for each
    // animation. A failed assertion leaves only this lambda, not the test.
    const auto choose = [&](const char* row) {
        step->groupAvatarImageViewTapAction();
        advance(1);
        ASSERT_TRUE(driver.tapText(row));
        advance(1);
    };
    // Camera availability is a static setting shared by all pickers, which is why the last line of
    // the test turns it back on.
    ui::ImagePickerController::setCameraAvailable(false);
    choose("拍照");
    EXPECT_FALSE(step->presentedViewController());
    EXPECT_TRUE(hudTexts(*step->view()).empty()) << "nothing happens without a camera";

    choose("从相册选择");
    auto* picker = dynamic_cast<ui::ImagePickerController*>(step->presentedViewController());
    ASSERT_TRUE(picker);
    // Editing has to be on for the picker to offer the cropping that yields an edited picture.
    EXPECT_TRUE(picker->allowsEditing);
    EXPECT_EQ(picker->sourceType, ui::ImagePickerController::SourceType::PhotoLibrary);
    // The cancel is reported by hand while the picker is still presented, since the pointer used
    // here does not own it.
    step->imagePickerControllerDidCancel(*picker);
    runUntilIdle();
    EXPECT_FALSE(step->hasChosenAvatar()) << "a cancelled picker leaves the placeholder";
    ui::ImagePickerController::setCameraAvailable(true);
}

TEST_F(CreateGroupStepsTest, TheFormRisesWithTheKeyboard)
{
    const auto step = stepThree();
    showStack({std::make_shared<ui::ViewController>(), step});
    EXPECT_DOUBLE_EQ(step->groupAvatarImageView()->frame().minY(), 16);
    ns::NotificationCenter::defaultCenter().post(ui::Keyboard::WillShowNotification, {}, {{"height", 216.0}, {"duration", 0.25}});
    advance(1);
    // The form moves up by the keyboard height divided by 2.5: 216 / 2.5 = 86.4, so the top goes
    // from 16 to -70.4. The name field follows below the 88-point picture and a gap of 16, at
    // 33.6.
    EXPECT_DOUBLE_EQ(step->groupAvatarImageView()->frame().minY(), 16 - 216 / 2.5);
    EXPECT_DOUBLE_EQ(step->groupNameTextField()->frame().minY(), 16 - 216 / 2.5 + 88 + 16);
    ns::NotificationCenter::defaultCenter().post(ui::Keyboard::WillHideNotification, {}, {{"height", 0.0}, {"duration", 0.25}});
    // The full second lets the quarter-second animation finish before the frame is read; the form
    // must be back exactly where it began.
    advance(1);
    EXPECT_DOUBLE_EQ(step->groupAvatarImageView()->frame().minY(), 16);
}

} // namespace
} // namespace kvr::test
