// The walks through the components no screen of the client opens: the crop screen, the
// invitation-code form, the confined single-choice row, the count bubble and the second picker,
// whose video road leads through the system editor to the trimming screen.
#include "KestrovaWalk.h"

#include "foundation/Files.h"
#include "support/TestVideo.h"

#include <string>

namespace kvr::test {
namespace {

// Four components are tried in one run. They share no state in the script: each is brought up by
// its own command, the screens with "open" and the bare views with "host", three of them fed from
// a JSON file.
TEST_F(KestrovaTest, TheCropScreenTheCodeFormTheChoiceRowAndTheBubbleWork)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    // The picture is twice as high as wide, so the expected result of 1000x1000 shows that the
    // crop is a square of the full width. The file has to be written before the script names it,
    // hence the assertion.
    ASSERT_TRUE(ns::Files::writeAtomically(dataRoot() / "crop.json", R"({"width": 1000, "height": 2000, "block": true})"));
    // Places count from zero: start 2 is 下路, and 打野, the fourth title, is reported as 3. The later
    // tap on 上单, at place 0, is expected to report -1 and not 0.
    ASSERT_TRUE(ns::Files::writeAtomically(dataRoot() / "choice.json",
                                           R"({"titles": ["上单", "中单", "下路", "打野", "辅助", "全能", "新手指导"], "start": 2})"));
    // 1000 is the first number with four digits, and the bubble is expected to show it as "999+".
    ASSERT_TRUE(ns::Files::writeAtomically(dataRoot() / "bubble.json", R"({"number": 1000})"));
    // The code typed has 21 letters and is refused on saving, so the form stays open for its
    // outline and snapshot.
    const auto run = runScript("wait 20 for tab bar:\n"
                               "open SLImageCropViewController crop.json\n"
                               "wait 5 for 确定\n"
                               "outline\n"
                               "snapshot shots/crop.png\n"
                               "tap 确定\n"
                               "wait 5 for 已裁剪 1000x1000\n"
                               "outline\n"
                               "open EnterInvitationCodeViewController\n"
                               "wait 5 for 请输入大神邀请码\n"
                               "tap 请输入大神邀请码\n"
                               "type ABCDEFGHIJKLMNOPQRSTU\n"
                               "tap 保存\n"
                               "wait 5 for 邀请码不合法\n"
                               "outline\n"
                               "snapshot shots/code.png\n"
                               "host SelectSingleConfineView choice.json\n"
                               "tap 下路\n"
                               "tap 打野\n"
                               "wait 1 for 选中 3\n"
                               "tap 上单\n"
                               "wait 1 for 选中 -1\n"
                               "outline\n"
                               "snapshot shots/choice.png\n"
                               "host SLNumberBubble bubble.json\n"
                               "wait 1 for 999+\n"
                               "outline\n"
                               "snapshot shots/bubble.png\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The script waits for the choice 3 on its way, but it is not looked for here; the -1 that
    // follows it is.
    for (const auto* shown : {"SLImageCropViewController", "已裁剪 1000x1000", "邀请码不合法", "选中 -1", "999+"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    for (const auto* shot : {"crop.png", "code.png", "choice.png", "bubble.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
}

// The picker is opened twice on the same library, first for photos and then for videos, and the
// second round goes on through the editor to the trimming screen.
TEST_F(KestrovaTest, TheSecondPickersVideoGoesThroughTheEditorToTrimming)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    // The clip is a real file, written before the library entry that points to it, because the
    // editor has to load it.
    ASSERT_TRUE(writeTestVideo(dataRoot() / "clip.mp4", 12));
    // Brace depth decides the JSON made here: a list made up of pairs that start with a string
    // becomes an object, any other an array. The extra level around each photo and video therefore
    // keeps "photos" and "videos" arrays of one object; without it they would be plain objects.
    // The picker's title is expected to be the "name", 相机胶卷, not the "folder".
    const nlohmann::json library = nlohmann::json::array(
        {{{"folder", "Camera Roll"}, {"name", "相机胶卷"}, {"type", "savedPhotos"},
          {"photos", {{{"name", "a.jpg"}, {"width", 800}, {"height", 600}}}},
          {"videos", {{{"name", "clip.mp4"}, {"file", (dataRoot() / "clip.mp4").string()}}}}},
         {{"folder", "Food"}, {"name", "美食"}, {"type", "album"}, {"photos", {{{"name", "n.jpg"}, {"width", 500}, {"height", 500}}}}}});
    // The two files differ in "type" alone, 0 for the video round and 1 for the photo round, so a
    // difference between the pickers comes from that value.
    ASSERT_TRUE(ns::Files::writeAtomically(dataRoot() / "videos.json", nlohmann::json{{"type", 0}, {"library", library}}.dump()));
    ASSERT_TRUE(ns::Files::writeAtomically(dataRoot() / "photos.json", nlohmann::json{{"type", 1}, {"library", library}}.dump()));
    // The album list is closed with 取消 before the second picker opens. Saving in the editor is
    // what leads to the trimming screen, known by its text 10秒微视频.
    const auto run = runScript("wait 20 for tab bar:\n"
                               "open KvrAssetsPickerNavigationController photos.json\n"
                               "wait 5 for screen: KvrAssetsPickerViewController\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/photos.png\n"
                               "tap 从相册选择\n"
                               "wait 2 for 美食\n"
                               "outline\n"
                               "snapshot shots/albums.png\n"
                               "tap 取消\n"
                               "wait 2\n"
                               "open KvrAssetsPickerNavigationController videos.json\n"
                               "wait 5 for screen: KvrAssetsPickerViewController\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/videos.png\n"
                               "select 0\n"
                               "wait 10 for temp.mov\n"
                               "outline\n"
                               "snapshot shots/editor.png\n"
                               "tap 保存\n"
                               "wait 10 for 10秒微视频\n"
                               "outline\n"
                               "snapshot shots/trim.png\n");
    // The long text below runs on from item 0.0 straight to the next "screen: ", so a second item
    // in the video picker would break the match. The photo a.jpg in the same album must therefore
    // stay out of it.
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The video picker lists the one video of the library.
    for (const char* shown : {"screen: KvrAssetsPickerViewController \"相机胶卷\"\nnavigation: \"相机胶卷\"  left: [取消]  right: [从相册选择]\n- CollectionView\n  - item 0.0\nscreen: "})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    for (const auto* shown : {"screen: KvrAssetsPickerViewController \"相机胶卷\"", "美食", "screen: KvrEditVideoViewController"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // The names are given without the "shots/" the script writes them under. A missing one points
    // to the stage of the walk that was not reached.
    for (const auto* shot : {"photos.png", "albums.png", "videos.png", "editor.png", "trim.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
}

} // namespace
} // namespace kvr::test
