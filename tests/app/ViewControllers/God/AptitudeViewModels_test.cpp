// The aptitude rows' view models, the description rows and their height, the own category's detail
// model, the price row, the income rows and the description editor.
#include "app/ViewControllers/Settings/AccountScreenTest.h"

#include "KvrNestCacheManager.h"
#include "Models/KvrModelMapper.h"
#include "ViewControllers/ApplyAptitudeListViewController/ApplyAptitudeListViewModel.h"
#include "ViewControllers/IncomeOfGodViewController/IncomeOfGodTableViewCell.h"
#include "ViewControllers/IncomeOfGodViewController/MyselfGodIncomeViewModel.h"
#include "ViewControllers/ModifyMyselfAptitudeViewController/ModifyMyselfAptitudeViewModel.h"
#include "ViewControllers/MyselfAptitudeListViewController/MyselfAptitudeListViewModel.h"
#include "ViewControllers/MyselfGodCategoryDetailDescriptionInputViewController/MyselfGodCategoryDetailDescriptionInputViewController.h"
#include "ViewControllers/MyselfGodCategoryDetailViewController/MyselfGodCategoryDescriptionCell.h"
#include "ViewControllers/MyselfGodCategoryDetailViewController/MyselfGodCategoryDetailViewModel.h"
#include "ViewControllers/MyselfGodCategoryPreferencesViewController/MyselfGodCategoryIsWorkingPriceCell.h"
#include "ViewControllers/MyselfGodCategoryPreferencesViewController/OrderReceivingGodCategoryViewModel.h"
#include "ViewControllers/UploadAptitudesViewController/ApplyAptitudeViewModel.h"
#include "Views/SelectTagList/SelectTagList.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "ui/Screen.h"
#include "ui/TextMeasurer.h"

namespace kvr::test {
namespace {

// Model must be named at each call because it can't be deduced from the JSON. The parameter type
// lets a test write the record as a braced list, which nlohmann::json reads as an object when
// every element is a pair starting with a string, and otherwise as an array.
template <class Model>
std::shared_ptr<Model> model(const nlohmann::json& json)
{
    return KvrModelMapper::modelFromJson<Model>(json);
}

// Builds the user's application for the aptitude certId. Passing std::nullopt as status leaves the
// key out altogether, so a missing status can be tested apart from an unknown one such as "9".
std::shared_ptr<MyselfAptitude> ownApplication(const char* certId, std::optional<std::string> status, const char* editing)
{
    nlohmann::json json{{"cert_id", certId}, {"is_editing", editing}};
    if (status)
        json["status"] = *status;
    return model<MyselfAptitude>(json);
}

// Runs both row models through the same applications. Statuses "0", "1" and "2" become 0, 1 and 2,
// while an unknown or missing one leaves 3. The editing flag matters only together with status
// "1", where it turns "已上线" into "修改审核中" and puts the own row in review.
TEST(AptitudeListViewModelTest, StatusFollowsTheOwnApplicationOfTheRow)
{
    // applyStatus is expected from both models, applyText only from the apply row and inReview
    // only from the own row.
    struct Case {
        std::optional<std::string> status;
        const char* editing;
        unsigned applyStatus;
        std::string applyText;
        bool inReview;
    };
    const Case cases[] = {
        {"0", "1", 0, "审核中", false},  {"0", "0", 0, "审核中", false},
        {"1", "1", 1, "修改审核中", true}, {"1", "0", 1, "已上线", false},
        {"2", "1", 2, "未通过", false},  {"2", "0", 2, "未通过", false},
        {"9", "1", 3, "", false},        {std::nullopt, "1", 3, "", false},
    };
    // The id equals the cert_id used in the loop, so the apply row accepts those applications. The
    // space in the logo address and the mixed level list feed the checks at the end of the test.
    const auto aptitude = model<Aptitude>({{"id", "5"}, {"cert_name", "和平精英"}, {"cert_logo", "http://img.test/a b.png"},
                                           {"level_options", {"黄金", 3, nlohmann::json::object(), "钻石"}}});
    for (const auto& c : cases) {
        const auto label = c.status.value_or("missing") + "/" + c.editing;
        // Both models are built anew for each case, because an unknown status keeps the previous
        // result and would otherwise show the case before it.
        ApplyAptitudeListViewModel apply(aptitude);
        MyselfAptitudeListViewModel own(aptitude);
        apply.updateMyselfAptitudeStatus(ownApplication("5", c.status, c.editing));
        own.updateWithMyselfAptitude(ownApplication("5", c.status, c.editing));
        EXPECT_EQ(apply.myselfAptitudeStatus(), c.applyStatus) << label;
        EXPECT_EQ(apply.aptitudeStatusDescriptionText(), c.applyText) << label;
        EXPECT_EQ(own.myselfAptitudeStatus(), c.applyStatus) << label;
        EXPECT_EQ(own.isMyselfAptitudeModifyInReview(), c.inReview) << label;

        // A later update with an unknown status keeps what the first one set, but keeps the application.
        const auto later = ownApplication("5", std::string("9"), "1");
        apply.updateMyselfAptitudeStatus(later);
        own.updateWithMyselfAptitude(later);
        EXPECT_EQ(apply.myselfAptitudeStatus(), c.applyStatus) << label;
        EXPECT_EQ(apply.aptitudeStatusDescriptionText(), c.applyText) << label;
        EXPECT_EQ(own.isMyselfAptitudeModifyInReview(), c.inReview) << label;
        // This compares shared pointers, so the row has to hold the very object it was given last,
        // even though that object's status was ignored.
        EXPECT_EQ(apply.myselfAptitude(), later);
        EXPECT_EQ(own.myselfAptitude(), later);
    }

    // Another aptitude's application is kept by the apply row but changes nothing; the own list does not compare.
    ApplyAptitudeListViewModel apply(aptitude);
    MyselfAptitudeListViewModel own(aptitude);
    apply.updateMyselfAptitudeStatus(ownApplication("6", std::string("0"), "0"));
    own.updateWithMyselfAptitude(ownApplication("6", std::string("0"), "0"));
    // 3 is the value of a row that has taken no status. The own row reads 0 from the same
    // application although its cert_id is "6" and the aptitude's id is "5".
    EXPECT_EQ(apply.myselfAptitudeStatus(), 3u);
    EXPECT_NE(apply.myselfAptitude(), nullptr);
    EXPECT_EQ(own.myselfAptitudeStatus(), 0u);

    EXPECT_EQ(apply.aptitudeLogoURL(), "http://img.test/a%20b.png");
    // The number 3 is turned into text and the object is dropped, so four entries give three
    // levels in their original order.
    EXPECT_EQ(own.aptitudeLevelList(), (std::vector<std::string>{"黄金", "3", "钻石"}));
    EXPECT_EQ(own.aptitudeDefaultIconImageURL(), std::nullopt);
}

// Malformed input costs only the part that is malformed: the surrounding model is still built and
// the lists keep their usable entries.
TEST(AptitudeListViewModelTest, BadListsAndMissingAptitudesReadAsEmpty)
{
    // A plain string where a list is expected gives an empty list, not a list of one and not a
    // failed model.
    const auto aptitude = model<Aptitude>({{"id", "5"}, {"level_options", "黄金"}});
    ASSERT_TRUE(aptitude);
    EXPECT_TRUE(aptitude->level_options.empty());
    const auto containers = KvrModelMapper::modelsFromJson<AptitudeContainer>(
        nlohmann::json::parse(R"([1, "x", {"cat_name": "手游", "cert_list": [2, {"id": "8"}]}])"));
    // Of the three outer entries only the object survives, and of cert_list only the one with id
    // "8". The size checks are ASSERTs because the lines after them index into the lists.
    ASSERT_EQ(containers.size(), 1u);
    ASSERT_EQ(containers[0]->cert_list.size(), 1u);
    // A row without an aptitude must also take a null application, and then reads as status 3 with
    // an empty name.
    ApplyAptitudeListViewModel row(nullptr);
    row.updateMyselfAptitudeStatus(nullptr);
    EXPECT_EQ(row.myselfAptitudeStatus(), 3u);
    EXPECT_EQ(row.aptitudeNameText(), "");
}

// The key is cut from the last picture's address, starting at the first "upload" in it. It is
// missing only when there are no pictures.
TEST(ModifyAptitudeViewModelTest, TheKeyIsTheLastPictureFromItsFirstUpload)
{
    struct PictureKeyCase {
        std::vector<std::string> pictures;
        std::optional<std::string> key;
    };
    // With two pictures, second.jpg wins. An address without "upload" is used whole, so "ab.jpg"
    // stays as it is. In "x/upload/y/upload/z.jpg" the cut is at the first match, which keeps
    // "upload/y/upload/z.jpg" and not just the tail.
    const PictureKeyCase cases[] = {
        {{"http://127.0.0.1:8035/files/upload/ab.jpg"}, "upload/ab.jpg"},
        {{"ab.jpg"}, "ab.jpg"},
        {{"http://h/upload/first.jpg", "http://h/upload/second.jpg"}, "upload/second.jpg"},
        {{}, std::nullopt},
        {{"x/upload/y/upload/z.jpg"}, "upload/y/upload/z.jpg"},
    };
    for (const auto& [pictures, key] : cases) {
        auto own = std::make_shared<MyselfAptitude>();
        own->pic_urls = pictures;
        own->memo = "老玩家";
        own->cert_level = "钻石";
        const ModifyMyselfAptitudeViewModel modify(model<Aptitude>({{"level_options", {"钻石", "王者"}}}), own);
        EXPECT_EQ(modify.myselfAptitudeImageKeyText(), key);
        // The image list keeps every picture, although the key is taken from the last one alone.
        EXPECT_EQ(modify.myselfAptitudeImageList().size(), pictures.size());
        EXPECT_EQ(modify.myselfAptitudeDescriptionText(), "老玩家");
        EXPECT_EQ(modify.myselfAptitudeLevelText(), "钻石");
        EXPECT_EQ(modify.myselfAptitudeDescriptionCellStaticLabelText(), "简介");
    }
}

// Gives the height tests a fixed text measurer and a fresh cache manager, so that exact point
// values can be expected and no cached categories are held over in memory from an earlier test.
class AptitudeHeightTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        KvrNestCacheManager::resetDefaultManager();
    }
    /// A cache whose category "3" offers the given property values and two prices.
    void cacheSubCategory(const std::string& values)
    {
        // Category "3" is listed twice on purpose. The tests expect the first entry's values, so a
        // lookup that ran on to the last match would return "别的". The unrelated "其他" group comes
        // first so that the search has to pass over a group without a match.
        CityCategoryCache cache;
        cache.cityCategoryList = KvrModelMapper::modelsFromJson<CityCategory>(nlohmann::json::array(
            {{{"cat_name", "其他"}, {"sub_cat_list", {{{"cat_id", "9"}}}}},
             {{"cat_name", "游戏"},
              {"sub_cat_list", {{{"cat_id", "3"}, {"cat_property_values", values}, {"price_list", {{{"price", "20"}}, {{"price", "30"}}}}},
                                {{"cat_id", "3"}, {"cat_property_values", "别的"}}}}}}));
        ASSERT_TRUE(KvrNestCacheManager::defaultManager().archiveCityCategoryCache(cache));
    }
};

// The height is 50 with one text line swapped for the real number of lines, plus 1: 50 - 19.2 + n
// * 19.2 + 1. One line gives 51 and three give 89.4. Empty text still counts as one line.
TEST_F(AptitudeHeightTest, TheDescriptionRowGrowsWithItsTextAndNeverShrinksBelowTheTitle)
{
    // Body font 16 on 375 x 667: the title "简介" is 32 wide and one 19.2-high line.
    EXPECT_DOUBLE_EQ(MyselfGodCategoryDescriptionCell::rowHeight("简介", ""), 51);
    // The view model has to agree with the cell's own calculation, even without an aptitude.
    EXPECT_DOUBLE_EQ(ApplyAptitudeViewModel(nullptr).aptitudeDescriptionCellHeight(), 51);
    // 40 wide characters wrap 16 to a line at 375 - 32 - 72.5: three lines.
    std::string forty;
    for (int i = 0; i < 40; ++i)
        forty += "长";
    EXPECT_DOUBLE_EQ(MyselfGodCategoryDescriptionCell::rowHeight("简介", forty), 50 - 19.2 + 3 * 19.2 + 1);
    // A title wider than the screen leaves the value 1 pt to wrap in, and the height stays positive.
    const std::string wideTitle(1000, 'w');
    EXPECT_GE(MyselfGodCategoryDescriptionCell::rowHeight(wideTitle, "说明"), 0);
    EXPECT_GE(MyselfGodCategoryDescriptionCell::rowHeight("", ""), 0);

    ApplyAptitudeViewModel apply(model<Aptitude>({{"cert_name", "K歌"}}));
    // Each line break starts a new line just as wrapping does, so three single characters reach
    // the same 89.4 as the forty above.
    apply.updateAptitudeApplyDescriptionText("一\n二\n三");
    EXPECT_DOUBLE_EQ(apply.aptitudeDescriptionCellHeight(), 50 - 19.2 + 3 * 19.2 + 1);
}

// Checks that the laid-out cell uses the same numbers as the height calculation. If the two
// drifted apart, long text would be cut off or leave a gap.
TEST_F(AptitudeHeightTest, TheCellPlacesTheValueBesideTheTitleAndRightAligned)
{
    const auto shown = std::make_shared<MyselfGodCategoryDescriptionCell>();
    auto& cell = *shown;
    cell.setFrame({0, 0, 375, 51});
    cell.configWithLevel(std::string("钻石"));
    // The frames checked below are only set by a layout pass, so it has to run after the texts are
    // configured.
    cell.layoutIfNeeded();
    EXPECT_EQ(cell.staticLabel()->text(), "等级");
    EXPECT_EQ(cell.descriptionLabel()->text(), "钻石");
    EXPECT_EQ(cell.descriptionLabel()->textAlignment(), ui::TextAlignment::Right);
    EXPECT_DOUBLE_EQ(cell.staticLabel()->frame().minX(), 15);
    // The title is centred in 50 points, not in the cell's 51, which puts it at 15.4.
    EXPECT_DOUBLE_EQ(cell.staticLabel()->frame().minY(), (50 - 19.2) / 2);
    EXPECT_DOUBLE_EQ(cell.descriptionLabel()->frame().minX(), 15 + 32 + 20);
    EXPECT_DOUBLE_EQ(cell.descriptionLabel()->frame().minY(), cell.staticLabel()->frame().minY());
    // 270.5 points, the same wrapping width that rowHeight works with for a title 32 wide.
    EXPECT_DOUBLE_EQ(cell.descriptionLabel()->preferredMaxLayoutWidth(), 375 - (32 + 72.5));
    // Configuring without a level has to clear the label, or a reused cell would go on showing
    // "钻石".
    cell.configWithLevel(std::nullopt);
    EXPECT_EQ(cell.descriptionLabel()->text(), "");
}

// Combines the god's own category with the cached sub-category of the same cat_id: price, unit and
// chosen value come from the former, the price list and the offered values from the latter.
TEST_F(AptitudeHeightTest, DetailModelReadsTheCachedSubCategory)
{
    cacheSubCategory("青铜,黄金,钻石,王者");
    // The price 25 is deliberately not among the cached 20 and 30, which shows that the current
    // price isn't looked up in that list. Of the three images the blank one is dropped and the
    // non-ASCII name is percent-encoded.
    const auto category = model<GodCategory>({{"cat_id", "3"}, {"price", "25"}, {"unit", "局"}, {"cat_property_name", "段位"},
                                              {"property_value", "钻石"}, {"status", "1"}, {"memo", "稳"},
                                              {"img_urls", {"http://h/1.jpg", "", "http://h/二.jpg"}}});
    const MyselfGodCategoryDetailViewModel own(category, true);
    EXPECT_EQ(own.myselfGodCategoryCurrentPrice()->price, "25");
    EXPECT_EQ(own.myselfGodCategoryCurrentPriceUnit(), "局");
    EXPECT_EQ(own.subCityCategoryPriceList().size(), 2u);
    EXPECT_EQ(own.godCategoryPropertyList(), (std::vector<std::string>{"青铜", "黄金", "钻石", "王者"}));
    // "钻石" is the third offered value, and the index counts from zero.
    EXPECT_EQ(own.myselfGodCategoryCurrentPropertyIndex(), 2u);
    EXPECT_TRUE(own.myselfGodCategoryCurrentIsWorking());
    EXPECT_DOUBLE_EQ(own.myselfGodCategoryIsWorkingCellHeight(), 50);
    EXPECT_DOUBLE_EQ(own.myselfGodCategoryDescriptionCellHeight(), 51);
    EXPECT_EQ(const_cast<MyselfGodCategoryDetailViewModel&>(own).myselfGodCategoryCurrentImageURLs(),
              (std::vector<std::string>{"http://h/1.jpg", "http://h/%E4%BA%8C.jpg"}));
    EXPECT_EQ(own.myselfGodCategoryImagesCellStaticLabelText(), MyselfGodCategoryDetailViewModel::kImagesHint);
    // 80/11 on 4.7 inch; the 12-pt hint (19 wide characters and a "~") wraps at 375 on one line.
    EXPECT_DOUBLE_EQ(own.uploadButtonWidth(), 80);
    EXPECT_DOUBLE_EQ(own.myselfGodCategoryImagesCellHeight(), 3 * 11 + 80 + 14.4 + 1 + 9 + 16.8);
    // The JSON sets none of the game fields, so these rows collapse to nothing.
    for (double height : {own.myselfGodCategoryGameNameCellHeight(), own.myselfGodCategoryGameServerCellHeight(),
                          own.myselfGodCategoryGameGradeCellHeight(), own.myselfGodCategoryGameCharacterNicheCellHeight()})
        EXPECT_EQ(height, 0);

    // Free, not the god's own, a value not offered, a category no sub-category matches, no property.
    const MyselfGodCategoryDetailViewModel other(model<GodCategory>({{"cat_id", "3"}, {"price", "25"}, {"is_free", "1"}, {"status", "1"},
                                                                     {"cat_property_name", "段位"}, {"property_value", "星耀"}}),
                                                 false);
    // is_free overrides the price of 25.
    EXPECT_EQ(other.myselfGodCategoryCurrentPrice()->price, "0");
    // Status "1" alone isn't enough: the second constructor argument is false here, which also
    // takes the working row's height to 0.
    EXPECT_FALSE(other.myselfGodCategoryCurrentIsWorking());
    EXPECT_EQ(other.myselfGodCategoryIsWorkingCellHeight(), 0);
    // "星耀" isn't among the four cached values, and an unknown value falls back to index 0. Index 0
    // therefore doesn't prove that the first value was chosen.
    EXPECT_EQ(other.myselfGodCategoryCurrentPropertyIndex(), 0u);
    const MyselfGodCategoryDetailViewModel unmatched(model<GodCategory>({{"cat_id", "77"}, {"cat_property_name", "段位"}}), true);
    EXPECT_TRUE(unmatched.subCityCategoryPriceList().empty());
    EXPECT_TRUE(unmatched.godCategoryPropertyList().empty());
    // With a property name but no values the row keeps its title and margins, 33.8 points on top
    // of the tag list.
    EXPECT_DOUBLE_EQ(unmatched.myselfGodCategoryPropertyCellHeight(), unmatched.selectTagListHeight() + 16.8 + 17);
    EXPECT_EQ(unmatched.myselfGodCategoryCurrentDescription(), "");
    // Without a property name the row disappears and the index stays 0, although "钻石" is cached at
    // index 2. The value itself can still be read.
    const MyselfGodCategoryDetailViewModel plain(model<GodCategory>({{"cat_id", "3"}, {"property_value", "钻石"}}), true);
    EXPECT_EQ(plain.myselfGodCategoryPropertyCellHeight(), 0);
    EXPECT_EQ(plain.myselfGodCategoryCurrentPropertyIndex(), 0u);
    EXPECT_EQ(plain.myselfGodCategoryCurrentPropertyValue(), "钻石");
    EXPECT_FALSE(plain.myselfGodCategoryCurrentIsWorking());
}

// Compares the row heights for no values, one full row of three, and a fourth value that needs a
// second row.
TEST_F(AptitudeHeightTest, PropertyRowsStandThreeTagsARowOnEveryScreen)
{
    // Each screen size is paired with its expected upload button width. Both 320-point screens
    // share 70, so the height makes no difference there.
    const std::tuple<ui::Size, double> screens[] = {{{320, 480}, 70}, {{320, 568}, 70}, {{375, 667}, 80}, {{414, 736}, 86}};
    for (const auto& [size, slot] : screens) {
        // The size must be set before the models are built, since their measurements depend on the
        // main screen.
        ui::Screen::main().set(size, 2);
        std::map<int, double> heights;
        for (const auto& [count, values] : std::map<int, std::string>{{0, ""}, {3, "青铜,黄金,钻石"}, {4, "青铜,黄金,钻石,王者"}}) {
            // Archives again for every count, replacing the values of the previous round.
            cacheSubCategory(values);
            const MyselfGodCategoryDetailViewModel detail(model<GodCategory>({{"cat_id", "3"}, {"cat_property_name", "段位"}}), true);
            heights[count] = detail.myselfGodCategoryPropertyCellHeight();
            EXPECT_DOUBLE_EQ(heights[count], detail.selectTagListHeight() + 16.8 + 17);
            EXPECT_DOUBLE_EQ(detail.uploadButtonWidth(), slot);
        }
        EXPECT_GT(heights[3], heights[0]) << size.height;
        EXPECT_GT(heights[4], heights[3]) << size.height;
    }
    // A missing or damaged cache leaves no sub-category.
    ASSERT_TRUE(ns::Files::writeAtomically(ns::DataRoot::documents() / ".CityCategoryArchive", "{broken"));
    // The manager has to be reset after the file is overwritten, or it could answer from the
    // categories it already holds.
    KvrNestCacheManager::resetDefaultManager();
    const MyselfGodCategoryDetailViewModel detail(model<GodCategory>({{"cat_id", "3"}, {"cat_property_name", "段位"}}), true);
    EXPECT_TRUE(detail.godCategoryPropertyList().empty());
}

// Sorting goes by the leading whole number and not by text, which would put "100" before "20".
// "abc" counts as 0 and "20.5" as 20, hence "-5", "abc", "20.5". Numbers become text, objects are
// dropped, and a value that isn't a list gives no prices.
TEST(OrderReceivingGodCategoryTest, PricesSortByWholeNumberAndTheRowReadsTheChosenOne)
{
    const std::tuple<nlohmann::json, std::vector<std::string>> cases[] = {
        {{"100", "20", "5"}, {"5", "20", "100"}},
        {{"abc", "-5", "20.5"}, {"-5", "abc", "20.5"}},
        {{150, "80", nlohmann::json::object()}, {"80", "150"}},
        {"12", {}},
    };
    for (const auto& [interval, sorted] : cases)
        EXPECT_EQ(OrderReceivingGodCategoryViewModel(model<GodCategory>({{"price_interval", interval}})).priceArray, sorted) << interval;

    // Before it is configured, the cell shows its own default unit and price.
    MyselfGodCategoryIsWorkingPriceCell cell;
    EXPECT_EQ(cell.priceTipLabel()->text(), "单价(每小时)");
    EXPECT_EQ(cell.priceLabel()->text(), "30元");
    OrderReceivingGodCategoryViewModel row(model<GodCategory>({{"cat_name", "K歌"}, {"price", "50"}, {"unit", "首"}}));
    // The changed price has to win over the 50 from the JSON when the cell reads the row.
    row.changePrice("80");
    cell.configWithOrderReceivingGodCategoryViewModel(row);
    EXPECT_EQ(cell.priceTipLabel()->text(), "单价(每首)");
    EXPECT_EQ(cell.priceLabel()->text(), "80元");
    EXPECT_EQ(row.categoryName(), "K歌");
}

class IncomeRowTest : public AppTest {};

// One cell is configured again and again, as a table does when it reuses rows. Direction "1" adds
// a plus, "2" a minus and "3" no sign, and the return to "1" shows that nothing sticks from the
// row before.
TEST_F(IncomeRowTest, AReusedRowShowsOnlyItsOwnRecord)
{
    IncomeOfGodTableViewCell cell;
    const std::tuple<const char*, std::string> cases[] = {{"1", "+12.50"}, {"2", "-12.50"}, {"3", "12.50"}, {"1", "+12.50"}};
    for (const auto& [direction, shown] : cases) {
        const MyselfGodIncomeViewModel row(model<MyselfGodIncome>({{"inorout", direction}, {"money", "12.50"}, {"nickname", "小鹿"},
                                                                   {"memo", direction}, {"view_time", "2017-07-14 08:05:00"}}));
        cell.configWithMyselfGodIncomeViewModel(row);
        EXPECT_EQ(cell.moneyLabel()->text(), shown) << direction;
        // The memo is set to the direction, so the text differs between neighbouring rows and a
        // stale label would show.
        EXPECT_EQ(cell.dealLabel()->text(), direction);
        EXPECT_EQ(cell.userNameLabel()->text(), "小鹿");
        EXPECT_EQ(cell.timeLabel()->text(), "08:05");
    }
    // No avatar is given in the JSON, so the placeholder image is expected.
    EXPECT_EQ(cell.avatarImageView()->image()->name(), "touxiang_moren");
    // A row without a record has to blank the labels, not leave the last amount and time in place.
    const MyselfGodIncomeViewModel empty(nullptr);
    cell.configWithMyselfGodIncomeViewModel(empty);
    EXPECT_EQ(cell.moneyLabel()->text(), "");
    EXPECT_EQ(cell.timeLabel()->text(), "");
}

class DescriptionInputTest : public AccountScreenTest {};

// Submitting closes the editor first and then passes the text on untrimmed. Leaving by any other
// way passes nothing.
TEST_F(DescriptionInputTest, SubmitPopsThenHandsBackTheTextAsTyped)
{
    std::vector<std::string> handed;
    const auto base = topScreen();
    // This lambda hides the fixture's function of the same name, which is why the call at its end
    // is qualified.
    const auto open = [&](std::optional<std::string> text, bool withDone) {
        auto input = std::make_shared<MyselfGodCategoryDetailDescriptionInputViewController>(std::move(text));
        if (withDone)
            input->setDone([&handed, this, base](const std::string& typed) {
                // Checked inside the callback, because only there can the order be seen: the
                // editor must already be off the stack when the text arrives.
                EXPECT_EQ(topScreen(), base);
                handed.push_back(typed);
            });
        return AccountScreenTest::open(input);
    };

    auto input = open(std::string(" 原来的 "), true);
    EXPECT_EQ(input->title(), "说明");
    EXPECT_TRUE(input->textView()->isFirstResponder());
    input->submitBarButtonItemAction();
    driver.settle();

    // No initial text is treated as empty text, and submitting it still calls back with "".
    input = open(std::nullopt, true);
    EXPECT_EQ(input->textView()->text(), "");
    input->submitBarButtonItemAction();
    driver.settle();

    input = open(std::string("改掉"), true);
    input->textView()->setText("");
    input->submitBarButtonItemAction();
    driver.settle();
    EXPECT_EQ(handed, (std::vector<std::string>{" 原来的 ", "", ""}));

    // The callback is optional; submitting without one must simply close the editor.
    input = open(std::string("没人接"), false);
    input->submitBarButtonItemAction();
    driver.settle();
    // Popping the screen directly isn't a submit, so the count stays at three although a callback
    // was set.
    input = open(std::string("返回"), true);
    meTab->popViewController(false);
    driver.settle();
    EXPECT_EQ(topScreen(), base);
    EXPECT_EQ(handed.size(), 3u);
}

} // namespace
} // namespace kvr::test
