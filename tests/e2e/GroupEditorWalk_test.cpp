// The walk of the single-page group editor, which the shell opens: a photo added to the album at
// once, the description edited and saved on leaving; and the group rows no screen shows.
#include "KestrovaWalk.h"

#include <string>

namespace kvr::test {
namespace {

// The two edits reach the service by different ways, and both are checked: the photo goes out as
// its own UploadGroupPhoto call, while the new description waits for the question asked on leaving
// and goes out with UpdateGroupInfo. The two cells at the end are hosted on their own after the
// editor has closed.
TEST_F(KestrovaTest, TheGroupEditorAddsAPhotoAtOnceAndSavesTheEditedDescriptionOnLeaving)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // The editor is opened on this file, so the values checked later start here: id 61 comes back
    // in the upload, and the distance "1234" is shown as 1.2km after the place's name. The file
    // has to be written before the run.
    writeFile("group.json", R"({"id": "61", "image": "http://127.0.0.1:8035/files/upload/group-61.jpg", "name": "周末开黑",
        "tag": "王者荣耀", "poi_name": "五角场万达广场", "distance": "1234", "group_desc": "周末一起开黑",
        "photo_list": [{"id": "610", "pic_url": "http://127.0.0.1:8035/files/upload/group-61-1.jpg"}]})");
    // The row is selected by its position, 1.3, and not by its text, so adding or moving rows in
    // the editor can lead the walk to another screen. Typing adds to the old description: 周末一起开黑
    // becomes 周末一起开黑，新人也欢迎. The alert has to be answered with 保存, since that is the step the saved
    // call depends on.
    const auto run = runScript(kSignInAsTheGroupOwner +
                               "open EditGroupViewController group.json\n"
                               "wait 5 for screen: EditGroupViewController\n"
                               "wait 10 for pictures\n"
                               "outline\n"
                               "snapshot shots/group-editor.png\n"
                               "tap [UploadImageButton]\n"
                               "wait 2 for 从相册选择\n"
                               "tap 从相册选择\n"
                               "wait 3 for 照片2\n"
                               "tap 照片2\n"
                               "wait 5 for screen: EditGroupViewController\n"
                               "wait 10 for pictures\n"
                               "wait 1\n"
                               "outline\n"
                               "select 1.3\n"
                               "wait 3 for screen: EditGroupDescriptionViewController\n"
                               "type ，新人也欢迎\n"
                               "tap 提交\n"
                               "wait 3 for 周末一起开黑，新人也欢迎\n"
                               "outline\n"
                               "snapshot shots/group-editor-edited.png\n"
                               "back\n"
                               "wait 2 for 是否保存设置\n"
                               "outline\n"
                               "alert 保存\n"
                               "wait 5 for screen: HomePageViewController\n"
                               "host GroupDetailMembersCell\n"
                               "wait 10 for pictures\n"
                               "outline\n"
                               "snapshot shots/group-members-strip.png\n"
                               "host EditGroupInfoCell\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/group-base-info.png\n");
    // The remaining checks run even after a failed walk, which helps to tell a broken editor from
    // a broken hosted cell.
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // The members strip counts the members; the base-info cell lists the group's facts.
    for (const char* shown : {"- Label \"成员\"\n- Label \"(9)\"\n", "- Label \"群组名称\"\n- Label \"周末开黑\"\n",
                              "- Label \"群组地点\"\n- Label \"五角场万达广场 | 1.2km\"\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    for (const auto* line : {"screen: EditGroupViewController \"编辑群资料\"", "Label \"基本资料\"", "Label \" 王者荣耀 \"",
                             "Label \"五角场万达广场 | 1.2km\"", "Label \"周末一起开黑，新人也欢迎\"", "alert: \"提示\" \"是否保存设置\""})
        EXPECT_TRUE(outlineShows(run.output, line)) << line << "\n" << run.output;
    const auto photo = lastCall("UploadGroupPhoto");
    EXPECT_EQ(photo["group_id"], "61");
    // Just the start of the key is pinned, so the rest of it may differ from run to run. get
    // throws if the key is missing or not a string, which also fails the test.
    EXPECT_TRUE(photo["photo_key"].get<std::string>().starts_with("upload/"));
    const auto saved = lastCall("UpdateGroupInfo");
    // The name was not edited, yet it is sent with the description: the save carries more than the
    // changed field.
    EXPECT_EQ(saved["group_name"], "周末开黑");
    EXPECT_EQ(saved["group_desc"], "周末一起开黑，新人也欢迎");
    for (const auto* shot : {"group-editor.png", "group-editor-edited.png", "group-members-strip.png", "group-base-info.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
}

} // namespace
} // namespace kvr::test
