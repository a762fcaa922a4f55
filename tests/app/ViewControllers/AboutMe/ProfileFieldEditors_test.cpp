/*
 * Takes the profile's field editors through opening, editing, saving and leaving: nickname,
 * signature, school, job, birthday and interests. An editor starts from the session's value, and a
 * save sends UpdateUserInfo with the field's keyname and keyvalue. After an 8000 answer the
 * session and the archived record take the value, the opener is told, and the editor closes a
 * second later. The fixture therefore fills session and record alike before a test. Leaving with a
 * changed value asks first, and what counts as changed differs between editors.
 */
#include "app/ViewControllers/Settings/AccountScreenTest.h"

#include "Models/Caches/ListCaches.h"
#include "Vender/Category/Foundation/NSString/NSString+WordsCount.h"
#include "ViewControllers/AgeEditViewController/AgeEditViewController.h"
#include "ViewControllers/InterestViewController/InterestViewController.h"
#include "ViewControllers/JobViewController/JobViewController.h"
#include "ViewControllers/NameEditViewController/NameEditViewController.h"
#include "ViewControllers/SchoolViewController/SchoolViewController.h"
#include "ViewControllers/SignViewController/SignViewController.h"

#include "foundation/DataRoot.h"
#include "foundation/DateFormatter.h"

namespace kvr::test {
namespace {

// Joins whole pieces, so a count with a Chinese character means characters and not bytes.
std::string repeated(const std::string& piece, size_t times)
{
    std::string text;
    for (size_t index = 0; index < times; ++index)
        text += piece;
    return text;
}

class ProfileFieldEditorTest : public AccountScreenTest {
protected:
    // The same values go into the archive and the session: editors show the session's value, while
    // a save amends the archived record. Filling one of them alone would hide a mistake in the
    // other.
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        Myself record;
        record.nickname = "小柯";
        record.school = "复旦大学";
        KvrNestCacheManager::defaultManager().archiveMyself(record);
        MySelfSingleton::sharedInstance().setNickname(std::string("小柯"));
        MySelfSingleton::sharedInstance().setSchool(std::string("复旦大学"));
    }

    // Needs an Editor with a default constructor and setUpdateSuccessDone. The callback is set
    // after opening and adds to one counter shared by the editors of a test.
    template <typename Editor>
    std::shared_ptr<Editor> openEditor()
    {
        auto editor = open(std::make_shared<Editor>());
        editor->setUpdateSuccessDone([this] { ++savedReports; });
        return editor;
    }

    // Reads the archive afresh on each call, so it sees what was written and not a copy in memory.
    // The result is empty both when there is no record and when the field is unset.
    static std::optional<std::string> recordField(std::optional<std::string> Myself::*field)
    {
        const auto record = KvrNestCacheManager::defaultManager().storedMyself();
        return record ? (*record).*field : std::nullopt;
    }

    // GoogleTest builds a new fixture for each test, so the count starts at 0.
    int savedReports = 0;
};

TEST_F(ProfileFieldEditorTest, ASavedNicknameReachesSessionRecordAndOpenerThenTheEditorCloses)
{
    transport->reply("UpdateUserInfo", answer("8000"));
    auto editor = openEditor<NameEditViewController>();
    EXPECT_EQ(editor->nameTextField()->text(), "小柯");
    EXPECT_EQ(editor->nameTextField()->clearButtonMode, ui::TextFieldViewMode::Always);
    editor->nameTextField()->setText("小林");
    editor->saveButtonAction();
    // Checked before the loop runs: the progress message is up while the reply is still
    // outstanding.
    EXPECT_EQ(hudTexts(*editor->view()), std::vector<std::string>{"处理中..."});
    runUntilIdle();
    // Compares the whole body, so an additional or missing field fails as well as a wrong value.
    EXPECT_EQ(lastBody("UpdateUserInfo"), (nlohmann::json{{"token", kUserToken}, {"keyname", "nickname"}, {"keyvalue", "小林"}, {"v_num", "35"}}));
    EXPECT_EQ(hudTexts(*editor->view()), std::vector<std::string>{"修改成功"});
    EXPECT_EQ(savedReports, 1);
    EXPECT_EQ(recordField(&Myself::nickname), "小林");
    EXPECT_EQ(recordField(&Myself::school), "复旦大学");  // the rest of the record stays
    // Throws away the session object in memory, so the name read next must come from what the save
    // made permanent.
    MySelfSingleton::resetSharedInstance();
    EXPECT_EQ(MySelfSingleton::sharedInstance().nickname(), "小林");
    // The editor is still in front with its success message; it closes when the second has passed.
    EXPECT_EQ(topScreen(), editor);
    advance(1);
    EXPECT_EQ(topScreen(), aboutMe);
}

TEST_F(ProfileFieldEditorTest, LeavingAsksOnlyAfterAChangeAndEachAnswerDoesWhatItSays)
{
    transport->reply("UpdateUserInfo", answer("8000"));
    auto editor = openEditor<NameEditViewController>();
    editor->backBarButtonItemAction();
    driver.settle();
    EXPECT_EQ(topScreen(), aboutMe);  // unchanged: no question, nothing sent
    EXPECT_TRUE(transport->receivedFor("UpdateUserInfo").empty());

    editor = openEditor<NameEditViewController>();
    editor->nameTextField()->setText("小林");
    editor->backBarButtonItemAction();
    EXPECT_EQ(alerts(), std::vector<std::string>{"提示|是否保存设置"});
    // Cancel drops the change and leaves the editor; it does not return to editing.
    driver.pressAlertButton("取消");
    driver.settle();
    EXPECT_EQ(topScreen(), aboutMe);
    EXPECT_TRUE(transport->receivedFor("UpdateUserInfo").empty());

    editor = openEditor<NameEditViewController>();
    editor->nameTextField()->setText("小林");
    editor->backBarButtonItemAction();
    driver.pressAlertButton("保存");
    runUntilIdle();
    EXPECT_EQ(lastBody("UpdateUserInfo")["keyvalue"], "小林");
    advance(1);
    EXPECT_EQ(topScreen(), aboutMe);

    // "Save" sends an unchanged value as well.
    editor = openEditor<NameEditViewController>();
    editor->saveButtonAction();
    runUntilIdle();
    // One request from the alert's save and one from this button. The editor opened with the name
    // just saved, so its value had not changed.
    EXPECT_EQ(transport->receivedFor("UpdateUserInfo").size(), 2u);
}

TEST_F(ProfileFieldEditorTest, RefusalsFailuresLateRepliesAndAMissingRecord)
{
    auto editor = openEditor<NameEditViewController>();
    editor->nameTextField()->setText("小林");
    // One-time replies are used up in order, so the refusal and the failure are set just before
    // the save they belong to.
    transport->replyOnce("UpdateUserInfo", answer("8020", "昵称含有敏感词"));
    editor->saveButtonAction();
    runUntilIdle();
    EXPECT_EQ(hudTexts(*editor->view()), std::vector<std::string>{"昵称含有敏感词"});
    advance(1);
    transport->replyOnce("UpdateUserInfo", FakeTransport::failure());
    editor->saveButtonAction();
    runUntilIdle();
    // A failed connection shows no text of its own, and the progress message is gone too. The
    // editor stays open, so the user can try again.
    EXPECT_TRUE(hudTexts(*editor->view()).empty());
    EXPECT_EQ(topScreen(), editor);
    EXPECT_EQ(MySelfSingleton::sharedInstance().nickname(), "小柯");
    EXPECT_EQ(savedReports, 0);

    // A reply that comes after the user left without saving is still stored.
    transport->replyOnce("UpdateUserInfo", answer("8000").after(2));
    editor->saveButtonAction();
    meTab->popViewController(false);
    editor.reset();
    advance(3);
    EXPECT_EQ(MySelfSingleton::sharedInstance().nickname(), "小林");
    EXPECT_EQ(savedReports, 1);
    EXPECT_EQ(topScreen(), aboutMe);

    // Without a stored record nothing is written in its place.
    std::filesystem::remove(ns::DataRoot::documents() / KvrNestCacheManager::kMyselfArchiveFile);
    transport->reply("UpdateUserInfo", answer("8000"));
    auto school = openEditor<SchoolViewController>();
    school->saveLoad();
    runUntilIdle();
    EXPECT_FALSE(std::filesystem::exists(ns::DataRoot::documents() / KvrNestCacheManager::kMyselfArchiveFile));
    EXPECT_EQ(MySelfSingleton::sharedInstance().school(), "复旦大学");  // the session still takes it
}

TEST_F(ProfileFieldEditorTest, NicknamesAreCheckedForEmptinessAndLength)
{
    transport->reply("UpdateUserInfo", answer("8000"));
    // A Chinese character counts as one and a Latin letter as half, so 10 characters and 20
    // letters both just fit, while 11 and 21 are refused. Emptiness is tested on the raw text:
    // three spaces pass and are sent as they are.
    const std::pair<std::string, const char*> cases[] = {
        {"", "请输入昵称"},
        {repeated("柯", 10), nullptr},
        {repeated("柯", 11), "名字太长 请更改为10个汉字或20个字符"},
        {repeated("a", 20), nullptr},
        {repeated("a", 21), "名字太长 请更改为10个汉字或20个字符"},
        {"   ", nullptr},
    };
    for (const auto& [name, refusal] : cases) {
        auto editor = openEditor<NameEditViewController>();
        editor->nameTextField()->setText(name);
        // Accepted names in earlier turns have added requests, so a refusal is recognised by an
        // unchanged count.
        const auto sent = transport->receivedFor("UpdateUserInfo").size();
        editor->saveButtonAction();
        runUntilIdle();
        if (refusal) {
            EXPECT_EQ(hudTexts(*editor->view()), std::vector<std::string>{refusal}) << name;
            EXPECT_EQ(transport->receivedFor("UpdateUserInfo").size(), sent);
        } else {
            EXPECT_EQ(lastBody("UpdateUserInfo")["keyvalue"], name);
        }
        advance(1);
        // A refused name leaves the editor open, so each turn returns to the root to start alike.
        meTab->popToRootViewController(false);
        driver.settle();
    }
}

TEST_F(ProfileFieldEditorTest, SignatureAndSchoolStopAtTheirLimitsAndCutPastesWithoutSplittingCharacters)
{
    // The limit is an upper bound, not a promised length: 25 characters cut to 22 leave 21, while
    // 30 leave 22. Letters count half, so 44 of them fit into 22.
    EXPECT_EQ(wordscount::cutToWordsCount(repeated("柯", 25), 22), repeated("柯", 21));
    EXPECT_EQ(wordscount::cutToWordsCount(repeated("柯", 30), 22), repeated("柯", 22));
    EXPECT_EQ(wordscount::cutToWordsCount(repeated("a", 50), 22), repeated("a", 44));
    // A flag (two code points, four units) and a joined family go whole.
    const std::string flag = "\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3";
    // The twenty characters fill the limit, so the flag is dropped as a whole and no half of it
    // stays behind.
    EXPECT_EQ(wordscount::cutToWordsCount(repeated("柯", 20) + flag, 20), repeated("柯", 20));
    EXPECT_EQ(wordscount::cutToWordsCount(repeated("柯", 21) + "a", 20), repeated("柯", 20));

    MySelfSingleton::sharedInstance().setSign(std::string(repeated("柯", 21)));
    auto sign = openEditor<SignViewController>();
    EXPECT_EQ(sign->wordsCountLabel()->text(), "(21/22)");
    // insertText reports whether the text was taken: the 22nd character is, the 23rd is not.
    // Deleting still works at the limit, and the counter follows.
    EXPECT_TRUE(sign->textView()->insertText("柯"));
    EXPECT_FALSE(sign->textView()->insertText("柯"));  // at 22 nothing more goes in
    EXPECT_TRUE(sign->textView()->deleteBackward());
    EXPECT_EQ(sign->wordsCountLabel()->text(), "(21/22)");
    sign->textView()->setText("");
    // A long paste is accepted and shortened instead of refused. The result is the same 21
    // characters that cutToWordsCount gives for 25 at a limit of 22.
    EXPECT_TRUE(sign->textView()->insertText(repeated("柯", 25)));
    EXPECT_EQ(sign->textView()->text(), repeated("柯", 21));
    EXPECT_EQ(sign->wordsCountLabel()->text(), "(21/22)");

    auto school = openEditor<SchoolViewController>();
    EXPECT_EQ(school->textView()->text(), "复旦大学");
    EXPECT_EQ(school->wordsCountLabel()->text(), "(4/20)");
    school->textView()->setText("");
    school->textView()->insertText(repeated("a", 50));
    // School has a limit of 20, so 40 half-counting letters remain of the 50.
    EXPECT_EQ(school->textView()->text(), repeated("a", 40));
}

TEST_F(ProfileFieldEditorTest, TheJobListMarksTheStoredJobByNameWhateverTheServersOrder)
{
    const auto list = [](std::vector<std::string> names) {
        nlohmann::json rows = nlohmann::json::array();
        for (const auto& name : names)
            rows.push_back({{"name", name}, {"logo_url", "http://127.0.0.1:1/files/p.png"}});
        return rows;
    };
    MySelfSingleton::sharedInstance().setPosition(std::string("律师/法务"));
    struct Case {
        nlohmann::json rows;
        std::optional<size_t> marked;
    };
    // The same stored job is expected at index 7 in the full list and at index 1 in the short one,
    // so the position must come from the name. A list without that job, or an object where an
    // array is due, marks nothing.
    const Case cases[] = {
        {list({"计算机/互联网/通信", "生产/工艺/制造", "商业/服务业/个体经营", "金融/银行/投资/保险", "文化/广告/传媒",
               "娱乐/艺术/表演", "医疗/护理/制药", "律师/法务", "教育/培训", "公务员/事业单位", "学生", "其他"}),
         7},
        {list({"学生", "律师/法务", "其他"}), 1},
        {list({"学生", "其他"}), std::nullopt},
        {nlohmann::json::object(), std::nullopt},
    };
    for (const auto& c : cases) {
        // The list is requested while the editor opens, so the reply has to be waiting.
        transport->replyOnce("GetPositionList", answer("8000", "", c.rows));
        auto editor = openEditor<JobViewController>();
        EXPECT_EQ(editor->selectIndex(), c.marked) << c.rows.dump();
        // Twelve names are there even when the reply has two rows or none, so this size does not
        // follow the server's list.
        EXPECT_EQ(editor->jobNameArray().size(), 12u);
        editor->backBarButtonItemAction();  // the stored job, or none: leaves at once
        driver.settle();
        EXPECT_EQ(topScreen(), aboutMe);
    }

    transport->replyOnce("GetPositionList", answer("8030", "列表维护中"));
    auto editor = openEditor<JobViewController>();
    EXPECT_EQ(hudTexts(*editor->view()), std::vector<std::string>{"列表维护中"});
    editor->saveButtonAction();  // no row to send
    EXPECT_TRUE(transport->receivedFor("UpdateUserInfo").empty());
    meTab->popToRootViewController(false);

    // The third row has an empty name, which is the one selected next.
    transport->replyOnce("GetPositionList", answer("8000", "", list({"学生", "律师/法务", ""})));
    transport->reply("UpdateUserInfo", answer("8000"));
    editor = openEditor<JobViewController>();
    driver.selectRow(*editor->tableView(), {0, 2});
    editor->backBarButtonItemAction();  // an empty name: leaves without asking
    driver.settle();
    EXPECT_TRUE(alerts().empty());
    // The session still has the earlier job, which this list lacks, so choosing its single row
    // counts as a change and leaving asks.
    transport->replyOnce("GetPositionList", answer("8000", "", list({"学生"})));
    editor = openEditor<JobViewController>();
    driver.selectRow(*editor->tableView(), {0, 0});
    editor->backBarButtonItemAction();
    EXPECT_EQ(alerts(), std::vector<std::string>{"提示|是否保存设置"});
    driver.pressAlertButton("保存");
    runUntilIdle();
    EXPECT_EQ(lastBody("UpdateUserInfo")["keyname"], "position");
    EXPECT_EQ(recordField(&Myself::position), "学生");
}

class BirthdayEditorTest : public ProfileFieldEditorTest {
protected:
    // Formats the day alone, so a wheel set to 14:00 compares equal to the plain date.
    std::string wheelDay(const AgeEditViewController& editor) const
    {
        return ns::DateFormatter("yyyy-MM-dd").stringFromDate(editor.datePicker()->date());
    }
};

// The latest birthday allowed is the last day of the year twelve years back, 2017 - 12 = 2005,
// whatever the current month; the earliest is 1920-01-01.
TEST_F(BirthdayEditorTest, TheWheelKeepsBirthdaysBetween1920AndTwelveYearsBack)
{
    // Now is July 2017: the youngest birthday is 2005-12-31.
    MySelfSingleton::sharedInstance().setBirthday(std::string("1990-04-15"));
    auto editor = openEditor<AgeEditViewController>();
    struct Case {
        const char* turnedTo;
        const char* shown;
        bool message;
    };
    // A date after the range is pulled back with a message, one before it without. The time of day
    // does not count against the last day. The 1990 row must stay last, as the checks after the
    // loop read the age and sign it leaves.
    const Case cases[] = {
        {"2005-12-31 14:00:00", "2005-12-31", false},
        {"2006-01-01 00:00:00", "2005-12-31", true},
        {"1919-12-31 00:00:00", "1920-01-01", false},
        {"1990-04-15 00:00:00", "1990-04-15", false},
    };
    for (const auto& c : cases) {
        editor->datePicker()->setDate(localTime(c.turnedTo), false);
        // setDate moves the wheel; the action, called by hand, is what holds the date to the range
        // and updates age and sign.
        editor->datePickerAction();
        EXPECT_EQ(wheelDay(*editor), c.shown) << c.turnedTo;
        EXPECT_EQ(hudTexts(*editor->view()), c.message ? std::vector<std::string>{"年龄设置最小为12岁"} : std::vector<std::string>{});
        // Two seconds let the message go. The case after the refused date expects none on screen.
        advance(2);
    }
    EXPECT_EQ(editor->userAge(), "27");
    EXPECT_EQ(editor->constellationStr(), "白羊座");
    EXPECT_EQ(editor->tableView()->cellForRow({0, 0})->detailTextLabel()->text(), "27岁");
}

TEST_F(BirthdayEditorTest, ThePresetIsTheStoredDayHeldToTheRangeAndBackComparesAgeAndSign)
{
    // Without a readable birthday the wheel stands at the latest allowed day. A stored day that is
    // too recent, like 2016-03-02, is moved there too, but silently: opening shows no message.
    const std::pair<const char*, const char*> presets[] = {
        {"", "2005-12-31"}, {"x", "2005-12-31"}, {"1990-04-15", "1990-04-15"}, {"1948-05-01", "1948-05-01"}, {"2016-03-02", "2005-12-31"},
    };
    for (const auto& [stored, shown] : presets) {
        MySelfSingleton::sharedInstance().setBirthday(std::string(stored));
        auto editor = openEditor<AgeEditViewController>();
        EXPECT_EQ(wheelDay(*editor), shown) << stored;
        EXPECT_TRUE(hudTexts(*editor->view()).empty());
        meTab->popToRootViewController(false);
        driver.settle();
    }

    transport->reply("UpdateUserInfo", answer("8000"));
    MySelfSingleton::sharedInstance().setBirthday(std::string("1990-04-15"));
    auto editor = openEditor<AgeEditViewController>();
    // Moving from 15 to 10 April leaves 27 and the same star sign, so going back does not ask
    // although the day differs. The tenth of May below changes the sign and does.
    editor->datePicker()->setDate(localTime("1990-04-10 00:00:00"), false);  // same year and sign
    editor->datePickerAction();
    editor->backBarButtonItemAction();
    driver.settle();
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(topScreen(), aboutMe);
    editor = openEditor<AgeEditViewController>();
    editor->datePicker()->setDate(localTime("1990-05-10 00:00:00"), false);
    editor->datePickerAction();
    editor->backBarButtonItemAction();
    EXPECT_EQ(alerts(), std::vector<std::string>{"提示|是否保存设置"});
    driver.pressAlertButton("取消");
    editor = openEditor<AgeEditViewController>();
    // Saving without touching the wheel sends the stored day, which the cancelled change before it
    // has left alone.
    editor->rightBarBntClick();
    runUntilIdle();
    EXPECT_EQ(lastBody("UpdateUserInfo")["keyvalue"], "1990-04-15");
    EXPECT_EQ(recordField(&Myself::birthday), "1990-04-15");
}

TEST_F(ProfileFieldEditorTest, InterestTagsSitInFiveOrFourColumnsAndUpToThreeAreMarked)
{
    // With 12 points at either side and tags 64 wide, the gap is what remains: (375 - 24 - 5 * 64)
    // / 4 = 7.75 and (414 - 24 - 5 * 64) / 4 = 17.5. On 320 points five tags do not fit, so four
    // share (320 - 24 - 4 * 64) / 3 = 40 / 3.
    const std::tuple<ui::Size, size_t, double> screens[] = {
        {{320, 568}, 4, 40.0 / 3}, {{375, 667}, 5, 7.75}, {{414, 736}, 5, 17.5},
    };
    for (const auto& [size, columns, gap] : screens) {
        const auto [shownColumns, shownGap] = SelectInterestView::columnsAndGap(size.width, size.height);
        EXPECT_EQ(shownColumns, columns);
        EXPECT_DOUBLE_EQ(shownGap, gap);
    }

    const std::vector<std::string> offered{"DOTA2", "LOL", "篮球", "Board game", "桌游"};
    struct Case {
        const char* stored;
        std::vector<std::string> found;
    };
    // A tag may itself contain a space, so splitting at spaces would lose "Board game". Matches
    // cover whole tags, which is why "DOTA22" does not find "DOTA2". A missing final space or a
    // doubled one does no harm.
    const Case cases[] = {
        {"DOTA2 LOL ", {"DOTA2", "LOL"}},
        {"DOTA2 LOL", {"DOTA2", "LOL"}},
        {"DOTA2  篮球 ", {"DOTA2", "篮球"}},
        {"Board game 桌游 ", {"Board game", "桌游"}},
        {"DOTA22 ", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        // Both sides are sorted, so the order in which storedTags returns its finds is left open.
        auto found = InterestViewController::storedTags(c.stored, offered);
        std::sort(found.begin(), found.end());
        auto expected = c.found;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << c.stored;
    }

    // The built-in tags while nothing is cached; four stored tags mark the first three in list order.
    MySelfSingleton::sharedInstance().setHobbies(std::string("LOL 篮球 DOTA2 电影 未知 "));
    auto editor = openEditor<InterestViewController>();
    EXPECT_EQ(editor->interestArray().size(), 12u);
    EXPECT_EQ(editor->selectInterestView()->selectArray(), (std::vector<std::string>{"DOTA2", "篮球", "LOL"}));
    // The text keeps the stored string as it was, unmarked and unknown tags included, until a tap
    // rebuilds it.
    EXPECT_EQ(editor->textView()->text(), "LOL 篮球 DOTA2 电影 未知 ");
    const auto& buttons = editor->selectInterestView()->buttons();
    EXPECT_EQ(buttons[0]->titleLabel()->font().pointSize, 12);  // "DOTA2"
    EXPECT_EQ(buttons[10]->titleLabel()->font().pointSize, 14);  // "LOL"
    EXPECT_EQ(buttons[1]->frame(), (ui::Rect{12 + 64 + 7.75, 15, 64, 30}));
    // Three tags are marked already, so a fourth is refused with a message.
    driver.tap(*buttons[11]);
    EXPECT_EQ(hudTexts(*editor->view()), std::vector<std::string>{"最多只能选择3个兴趣标签"});
    advance(2);
    driver.tap(*buttons[0]);
    // The first accepted tap rebuilds the text from the marked tags, so the stored tags that were
    // not marked disappear here.
    EXPECT_EQ(editor->textView()->text(), "篮球 LOL ");
    driver.tap(*buttons[0]);
    // A tag marked again goes to the end: the text follows the order of marking, not that of the
    // buttons. Each tag is followed by a space, and the final one is sent too.
    EXPECT_EQ(editor->textView()->text(), "篮球 LOL DOTA2 ");
    transport->reply("UpdateUserInfo", answer("8000"));
    editor->saveButtonAction();
    runUntilIdle();
    EXPECT_EQ(lastBody("UpdateUserInfo"), (nlohmann::json{{"token", kUserToken}, {"keyname", "hobbies"}, {"keyvalue", "篮球 LOL DOTA2 "}, {"v_num", "35"}}));
}

} // namespace
} // namespace kvr::test
