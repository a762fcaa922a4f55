/*
 * Drives the category editor inside a navigation stack and a window. A test seeds the city cache,
 * opens the editor, taps, drags or saves, and then reads the editor's lists, the grid's cells, the
 * cache and the requests sent. Order matters: the categories are cached before the editor opens,
 * and a reply is queued before the action that sends its request. Lists and grid are read
 * separately, because a reorder could change one and not the other. Two tests without the fixture
 * check the arithmetic of a drag: moving an entry along a list and choosing the slot under a
 * dragged centre.
 */
#include "KvrNestCacheManager.h"
#include "Models/KvrModelMapper.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/CustomCategoryViewController/CustomCategoryReorder.h"
#include "ViewControllers/CustomCategoryViewController/CustomCategoryViewController.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "ui/Driver.h"
#include "ui/NavigationController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using State = ui::GestureRecognizer::State;

// Shared state runs from the cache through the editor to `handed`. The helpers other than
// `cacheCategories` and `openEditor` read or act on the editor, cache or transport as they stand,
// so those that use `editor` need `openEditor` first.
class CustomCategoryTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
    }
    void TearDown() override
    {
        // The categories were archived through the default manager, which outlives a test; without
        // the reset they could reach the next one.
        KvrNestCacheManager::resetDefaultManager();
        AppTest::TearDown();
    }

    /// Two categories; "王者荣耀" and "桌游" (whose category the city no longer has) subscribed.
    void cacheCategories(bool withSubscriptions = true)
    {
        // Works on a local cache object, so nothing reaches the manager until the archive call at
        // the end.
        auto cache = CityCategoryCache::init();
        cache.cityCategoryList = KvrModelMapper::modelsFromJson<CityCategory>(nlohmann::json::parse(R"([
            {"cat_name": "线上游戏", "cat_parent_id": "10", "sub_cat_list": [
                {"cat_id": "101", "cat_name": "王者荣耀", "parent_cat_id": "10"},
                {"cat_id": "102", "cat_name": "英雄联盟", "parent_cat_id": "10"},
                {"cat_id": "103", "cat_name": "绝地求生", "parent_cat_id": "10"}]},
            {"cat_name": "线下娱乐", "cat_parent_id": "20", "sub_cat_list": [
                {"cat_id": "201", "cat_name": "唱歌", "parent_cat_id": "20"}]}])"));
        // The third entry names parent "90", while the cached categories are "10" and "20". It is
        // therefore subscribed without having a section to go back to.
        if (withSubscriptions)
            cache.currentCitySubscribedSubCtyCategoryList = KvrModelMapper::modelsFromJson<SubCityCategory>(nlohmann::json::parse(R"([
                {"cat_id": "101", "cat_name": "王者荣耀", "parent_cat_id": "10"},
                {"cat_id": "201", "cat_name": "唱歌", "parent_cat_id": "20"},
                {"cat_id": "901", "cat_name": "桌游", "parent_cat_id": "90"}])"));
        KvrNestCacheManager::defaultManager().archiveCityCategoryCache(cache);
    }

    // Builds a new editor, stack and window on every call, so a test may call it again after
    // leaving the first editor. The plain controller at the root gives the editor something to be
    // popped to; "the editor closed" is then checked as the top controller being a different one.
    std::shared_ptr<CustomCategoryViewController> openEditor()
    {
        // The block runs when a save is accepted and records the names it was given, which lets a
        // test compare them with the cache.
        editor = std::make_shared<CustomCategoryViewController>([this](const SubCityCategoryList& saved) { handed = names(saved); });
        navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(navigation);
        navigation->pushViewController(editor, false);
        runUntilIdle();
        driver.settle();
        return editor;
    }

    // An entry without a name becomes "-". The two fixed items at the ends of the subscribed list
    // have none, so that list reads "-", names, "-".
    static std::vector<std::string> names(const SubCityCategoryList& list)
    {
        std::vector<std::string> made;
        for (const auto& entry : list)
            made.push_back(entry->cat_name.value_or("-"));
        return made;
    }
    std::vector<std::string> subscribed() const { return names(editor->subscribedSubCityCategoryList); }
    std::vector<std::string> unsubscribed(size_t category) const
    {
        return names(editor->unsubscribedSubCityCategoryList[category]->subCiyCategoryList);
    }
    /// The texts the grid's cells of section 0 show, in row order, the fixed items by their keys.
    std::vector<std::string> gridSection0() const
    {
        // Reads what the cells display, not the model. A missing cell or one of another class
        // gives "?", so a broken grid shows up as a readable mismatch. The fixed items' localized
        // texts are turned back into their keys to keep expectations independent of the language.
        std::vector<std::string> shown;
        const auto& grid = editor->collectionView();
        for (long row = 0; row < grid->numberOfItems(0); ++row) {
            const auto cell = std::dynamic_pointer_cast<CustomCategoryCollectionViewCell>(grid->cellForItem({0, row}));
            const auto text = cell ? cell->categoryNameLabel->text() : "?";
            shown.push_back(text == localizedString("Near") ? "Near" : text == localizedString("NewBie") ? "NewBie" : text);
        }
        return shown;
    }
    std::shared_ptr<CustomCategoryCollectionViewCell> cellAt(ui::IndexPath path) const
    {
        return std::dynamic_pointer_cast<CustomCategoryCollectionViewCell>(editor->collectionView()->cellForItem(path));
    }
    // Running until idle does not finish a flight: after tapping an unsubscribed item a test still
    // has to call `advance` with `kFlightSeconds`.
    void tap(ui::IndexPath path)
    {
        editor->collectionView()->tapItem(path);
        runUntilIdle();
    }
    // The reply is queued first because the save sends its request at once, and it serves one
    // request; a second save needs its own.
    void saveAnswered(const nlohmann::json& reply)
    {
        transport->replyOnce("SetSubscribe", FakeTransport::json(reply));
        editor->saveButtonAction();
        runUntilIdle();
    }
    // Asks the manager again instead of the editor, so the result shows what was stored and not
    // what is on screen.
    std::vector<std::string> cachedSubscriptions() const
    {
        return names(KvrNestCacheManager::defaultManager().getCityCategoryCache().currentCitySubscribedSubCtyCategoryList);
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<CustomCategoryViewController> editor;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
    // Empty until the editor's block has run, which keeps "not called" apart from "called with an
    // empty list".
    std::optional<std::vector<std::string>> handed;
};

// Three sections come from one for the subscribed items plus one per cached category. The entry
// whose category is gone still appears in section 0 but adds no section.
TEST_F(CustomCategoryTest, SectionsFrameTheSubscribedItemsAndKeepEveryCategory)
{
    cacheCategories();
    openEditor();
    EXPECT_EQ(editor->title(), "自定义分类");
    EXPECT_EQ(editor->collectionView()->numberOfSections(), 3);
    EXPECT_THAT(gridSection0(), ElementsAre("Near", "王者荣耀", "唱歌", "桌游", "NewBie"));
    EXPECT_EQ(cellAt({0, 0})->look(), CustomCategoryCellLook::Fixed);
    EXPECT_EQ(cellAt({0, 1})->look(), CustomCategoryCellLook::Subscribed);
    EXPECT_EQ(cellAt({1, 0})->look(), CustomCategoryCellLook::Plain);
    EXPECT_THAT(unsubscribed(0), ElementsAre("英雄联盟", "绝地求生"));
    EXPECT_THAT(unsubscribed(1), IsEmpty()) << "a category left empty keeps its section";
    EXPECT_EQ(editor->collectionView()->frameForItem({0, 0})->size, (ui::Size{69, 30})) << "(375 - 30) / 5";
    EXPECT_TRUE(editor->dashedBorderView()->isHidden());
}

// Section 1 also carries a title row, so its header is the title's 16.8 + 14 plus 10 + 16.8 for
// the category name, 57.6 in total. A later section has just a name row of 14.4 + 10 = 24.4, or
// nothing when it is empty.
TEST_F(CustomCategoryTest, HeadersAreSizedByTheirMeasuringTexts)
{
    // Set before the editor is built so that every height below comes from fixed metrics and not
    // from the platform's fonts.
    ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
    cacheCategories();
    openEditor();
    auto& grid = *editor->collectionView();
    // Lines are 1.2 times the point size high: 16.8 at 14 pt, 14.4 at 12 pt.
    EXPECT_EQ(editor->referenceSizeForHeader(grid, 0)->height, 36);
    EXPECT_DOUBLE_EQ(editor->referenceSizeForHeader(grid, 1)->height, 16.8 + 14 + 10 + 16.8) << "section 1 with items";
    EXPECT_DOUBLE_EQ(editor->referenceSizeForHeader(grid, 2)->height, 0) << "a later empty section";
    EXPECT_EQ(editor->minimumLineSpacingForSection(grid, 2), 0);
    EXPECT_EQ(editor->minimumLineSpacingForSection(grid, 1), 5);
    EXPECT_EQ(editor->referenceSizeForFooter(grid, 1)->height, 0);

    // The first section emptied keeps its title row; a later one with items takes its name row.
    tap({0, 2});  // 唱歌 back to 线下娱乐
    // Row 0 is tapped twice because the next item moves up once the first has left. The `advance`
    // in between is required: a tap made during a flight would be ignored and the section would
    // keep an item.
    for (int i = 0; i < 2; ++i) {
        tap({1, 0});
        advance(CustomCategoryViewController::kFlightSeconds);
    }
    EXPECT_THAT(unsubscribed(0), IsEmpty());
    EXPECT_DOUBLE_EQ(editor->referenceSizeForHeader(grid, 1)->height, 16.8 + 14);
    EXPECT_DOUBLE_EQ(editor->referenceSizeForHeader(grid, 2)->height, 14.4 + 10);
}

// Moving out of section 0 takes effect at once, while moving into it runs a flight. The cases
// share one editor and run in order, so the last case sets up the lists that the flight part
// starts from.
TEST_F(CustomCategoryTest, TapsMoveItemsAcrossAndAFlightHoldsBackEveryOtherTap)
{
    cacheCategories();
    openEditor();
    struct Case {
        const char* name;
        ui::IndexPath tapped;
        std::vector<std::string> section0;
        std::vector<std::string> category0;
    };
    const std::vector<Case> cases = {
        {"a fixed item moves nothing", {0, 0}, {"-", "王者荣耀", "唱歌", "桌游", "-"}, {"英雄联盟", "绝地求生"}},
        {"one whose category is gone stays", {0, 3}, {"-", "王者荣耀", "唱歌", "桌游", "-"}, {"英雄联盟", "绝地求生"}},
        {"a subscribed one goes to the end of its category", {0, 1}, {"-", "唱歌", "桌游", "-"}, {"英雄联盟", "绝地求生", "王者荣耀"}},
    };
    for (const auto& c : cases) {
        tap(c.tapped);
        EXPECT_EQ(subscribed(), c.section0) << c.name;
        EXPECT_EQ(unsubscribed(0), c.category0) << c.name;
        // The flag is raised by the very first tap, on a fixed item, and must stay raised. It
        // records that something was tapped, not that a list differs.
        EXPECT_TRUE(editor->categoryIsChanged) << c.name;
    }

    // An unsubscribed one flies in before "NewBie"; for 0.25 s it shows on both sides.
    tap({1, 1});
    // Row 1 of the first category is now "绝地求生", since "王者荣耀" was appended after it. It enters
    // section 0 at row 3, just ahead of the closing fixed item.
    EXPECT_TRUE(editor->isAnimating);
    EXPECT_THAT(subscribed(), ElementsAre("-", "唱歌", "桌游", "绝地求生", "-"));
    EXPECT_THAT(unsubscribed(0), ElementsAre("英雄联盟", "绝地求生", "王者荣耀"));
    EXPECT_EQ(editor->animationLabel()->superview(), editor->collectionView().get());
    // The label's centre already equals the target slot's although the flight is still running, so
    // it cannot be used to tell how far the flight has got.
    EXPECT_EQ(editor->animationLabel()->center(), editor->collectionView()->frameForItem({0, 3})->center());
    // Meanwhile a tap on either side does nothing but mark the change.
    tap({1, 0});
    tap({0, 3});
    EXPECT_THAT(subscribed(), ElementsAre("-", "唱歌", "桌游", "绝地求生", "-")) << "section 0 waits for the flight";
    EXPECT_THAT(unsubscribed(0), ElementsAre("英雄联盟", "绝地求生", "王者荣耀"));

    advance(CustomCategoryViewController::kFlightSeconds);
    EXPECT_FALSE(editor->isAnimating);
    EXPECT_FALSE(editor->animationLabel()->superview());
    // The item leaves its category when the flight ends, not when it is tapped; until then both
    // lists hold it.
    EXPECT_THAT(unsubscribed(0), ElementsAre("英雄联盟", "王者荣耀"));
    EXPECT_THAT(gridSection0(), ElementsAre("Near", "唱歌", "桌游", "绝地求生", "NewBie"));
}

// Three saves of the same list meet a refusal, a failed transport and an acceptance. Code "8000"
// is the one that stores, calls the block and closes the editor; "8001" shows the server's message
// and keeps it open.
TEST_F(CustomCategoryTest, SavingSendsTheIdsAndStoresThemOnceAccepted)
{
    cacheCategories();
    openEditor();
    saveAnswered({{"code", "8001"}, {"msg", "稍后再试"}});
    EXPECT_THAT(hudTexts(*editor->view()), ElementsAre("稍后再试"));
    EXPECT_THAT(cachedSubscriptions(), ElementsAre("王者荣耀", "唱歌", "桌游")) << "a refusal stores nothing";
    EXPECT_EQ(navigation->topViewController(), editor);

    transport->replyOnce("SetSubscribe", FakeTransport::failure());
    editor->saveButtonAction();
    runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), editor) << "no answer: silent";

    saveAnswered({{"code", "8000"}});
    const auto sent = transport->receivedFor("SetSubscribe");
    // The refused and the failed attempts count too: each did send a request. The assertion also
    // guards the indexing below.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].body["subscribe"], sent[2].body["subscribe"]) << "the same ids again";
    // The fixed items contribute no id, so five rows give three ids in row order. "901" is sent
    // although its category is gone.
    EXPECT_EQ(sent[2].body["subscribe"], nlohmann::json::array({"101", "201", "901"}));
    EXPECT_THAT(cachedSubscriptions(), ElementsAre("王者荣耀", "唱歌", "桌游"));
    EXPECT_THAT(*handed, ElementsAre("王者荣耀", "唱歌", "桌游"));
    EXPECT_NE(navigation->topViewController(), editor);
}

// With nothing subscribed, the two fixed items still frame section 0. The request must carry an
// empty array, not a missing field, and the stored list must end up empty.
TEST_F(CustomCategoryTest, NothingSubscribedSendsAnEmptyListAndEmptiesTheCity)
{
    cacheCategories(false);
    openEditor();
    EXPECT_THAT(gridSection0(), ElementsAre("Near", "NewBie"));
    // Without a block, an accepted save must still store the list and close the editor.
    editor->completeBlock = nullptr;
    saveAnswered({{"code", "8000"}});
    EXPECT_EQ(transport->receivedFor("SetSubscribe").back().body["subscribe"], nlohmann::json::array());
    EXPECT_THAT(cachedSubscriptions(), IsEmpty());
    EXPECT_NE(navigation->topViewController(), editor);
}

// Covers three ways out: no tap leaves directly, Save leaves if the server accepts, and Cancel
// leaves without saving.
TEST_F(CustomCategoryTest, GoingBackAsksOnlyAfterATap)
{
    cacheCategories();
    openEditor();
    editor->backBarButtonItemAction();
    runUntilIdle();
    EXPECT_THAT(alerts(), IsEmpty());
    EXPECT_NE(navigation->topViewController(), editor);

    openEditor();
    tap({0, 0});  // a fixed item: nothing moves, yet leaving asks
    editor->backBarButtonItemAction();
    // The helper gives an alert as its title and message joined by "|".
    EXPECT_THAT(alerts(), ElementsAre("提醒|是否保存?"));
    transport->replyOnce("SetSubscribe", FakeTransport::json({{"code", "8001"}, {"msg", "忙"}}));
    driver.pressAlertButton(localizedString("Save"));
    runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), editor) << "the save was refused";
    EXPECT_THAT(hudTexts(*editor->view()), ElementsAre("忙"));

    // The refused save left the change flag raised, so going back asks a second time, and there is
    // a Cancel button to press.
    editor->backBarButtonItemAction();
    driver.pressAlertButton(localizedString("Cancel"));
    runUntilIdle();
    EXPECT_NE(navigation->topViewController(), editor);
    EXPECT_EQ(transport->receivedFor("SetSubscribe").size(), 1u) << "Cancel leaves without a request";
}

// The entry is passed along one neighbour at a time, so those in between shift by one and keep
// their order. From 2 to 6 gives 3, 4, 5, 6, 2; exchanging the two ends directly would give 6, 3,
// 4, 5, 2. A target past the end, such as 9 in a list of eight, leaves the list alone.
TEST(CustomCategoryReorder, AnEntryMovesByNeighbourSwaps)
{
    struct Case {
        long from;
        long to;
        std::vector<int> list;
    };
    for (const auto& c : std::vector<Case>{{2, 6, {0, 1, 3, 4, 5, 6, 2, 7}},
                                           {6, 2, {0, 1, 6, 2, 3, 4, 5, 7}},
                                           {3, 4, {0, 1, 2, 4, 3, 5, 6, 7}},
                                           {3, 3, {0, 1, 2, 3, 4, 5, 6, 7}},
                                           {3, 9, {0, 1, 2, 3, 4, 5, 6, 7}}}) {
        std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7};
        moveByNeighbourSwaps(list, c.from, c.to);
        EXPECT_EQ(list, c.list) << c.from << " to " << c.to;
    }
}

// Slots are 69 wide and 74 apart, so row 2 has its centre at (187.5, 20). The last argument is the
// row being dragged; that row and both end rows are refused even on an exact hit.
TEST(CustomCategoryReorder, ASlotIsCapturedWithinSixPointsOffTheFixedItems)
{
    std::vector<ui::CollectionViewLayoutAttributes> slots;
    for (long row = 0; row < 5; ++row)
        slots.push_back({{0, row}, {5 + 74.0 * static_cast<double>(row), 5, 69, 30}});
    const auto centre = [&](long row, double dx, double dy) {
        return ui::Point{slots[static_cast<size_t>(row)].center().x + dx, slots[static_cast<size_t>(row)].center().y + dy};
    };
    EXPECT_EQ(customCategoryDropRow(centre(2, 5, -5), slots, 1), 2) << "5 pt off on both axes";
    EXPECT_EQ(customCategoryDropRow(centre(2, 7, 0), slots, 1), std::nullopt) << "7 pt off";
    EXPECT_EQ(customCategoryDropRow(centre(2, 0, 7), slots, 1), std::nullopt);
    EXPECT_EQ(customCategoryDropRow(centre(1, 0, 0), slots, 1), std::nullopt) << "its own slot";
    EXPECT_EQ(customCategoryDropRow(centre(0, 0, 0), slots, 1), std::nullopt) << "\"Near\"";
    EXPECT_EQ(customCategoryDropRow(centre(4, 0, 0), slots, 1), std::nullopt) << "\"NewBie\"";
}

TEST_F(CustomCategoryTest, ALongPressThenADragReordersListAndGridAlike)
{
    cacheCategories();
    openEditor();
    const auto& grid = editor->collectionView();
    // Gives the translation from one slot's centre to another's, which is the form `pressAndDrag`
    // takes. The steps are worked out before the drag starts and stay valid because reordering
    // changes which item is in a slot, not where the slot is.
    const auto step = [&](long from, long to) {
        const auto a = grid->frameForItem({0, from})->center();
        const auto b = grid->frameForItem({0, to})->center();
        return ui::Point{b.x - a.x, b.y - a.y};
    };

    // Outside edit mode a pan moves nothing.
    grid->cellForItem({0, 1})->gestureRecognizers().front()->moveTo(State::Began);
    EXPECT_THAT(subscribed(), ElementsAre("-", "王者荣耀", "唱歌", "桌游", "-"));

    // A jump from 1 to 3 in one step, then onto "NewBie", which refuses it.
    ASSERT_TRUE(driver.pressAndDrag(*cellAt({0, 1})->categoryNameLabel, {step(1, 3), step(3, 4)}));
    EXPECT_TRUE(editor->isEditMode);
    // Crossing two slots in one step still shifts the items between them by one each. The second
    // step ends on the fixed item, so the entry stays at row 3.
    EXPECT_THAT(subscribed(), ElementsAre("-", "唱歌", "桌游", "王者荣耀", "-"));
    EXPECT_THAT(gridSection0(), ElementsAre("Near", "唱歌", "桌游", "王者荣耀", "NewBie")) << "the grid agrees";
    EXPECT_EQ(cellAt({0, 3})->center(), grid->frameForItem({0, 3})->center()) << "released: it settles in its slot";
    EXPECT_FALSE(cellAt({0, 3})->isHidden());
    EXPECT_FALSE(editor->customCategoryAnimatingView()->superview());
    EXPECT_TRUE(editor->dashedBorderView()->isHidden());
    EXPECT_TRUE(grid->isScrollEnabled());
    EXPECT_FALSE(editor->usePanIndexPath);
    EXPECT_EQ(cellAt({0, 1})->look(), CustomCategoryCellLook::Edit);
    EXPECT_FALSE(editor->categoryIsChanged) << "a drag is no change to ask about";

    // A cancelled pan ends as a released one: the grid is whole again.
    ASSERT_TRUE(driver.pressAndDrag(*cellAt({0, 2})->categoryNameLabel, {step(2, 1), {0, 200}}, State::Cancelled));
    // The second step leaves the finger 200 points below the row, far from any slot, and the pan
    // is cancelled there. The move to row 1 made by the first step is kept.
    EXPECT_THAT(subscribed(), ElementsAre("-", "桌游", "唱歌", "王者荣耀", "-"));
    EXPECT_EQ(cellAt({0, 1})->center(), grid->frameForItem({0, 1})->center());
    EXPECT_FALSE(cellAt({0, 1})->isHidden());
    EXPECT_FALSE(editor->customCategoryAnimatingView()->superview());
    EXPECT_TRUE(grid->isScrollEnabled());

    // Items of the category sections take neither gesture.
    driver.pressAndDrag(*cellAt({1, 0})->categoryNameLabel, {step(1, 2)});
    EXPECT_THAT(unsubscribed(0), ElementsAre("英雄联盟", "绝地求生"));
    EXPECT_THAT(subscribed(), ElementsAre("-", "桌游", "唱歌", "王者荣耀", "-"));
    EXPECT_FALSE(editor->customCategoryAnimatingView()->superview());

    // "Finish" ends edit mode.
    driver.tapText(localizedString("Finish"));
    EXPECT_FALSE(editor->isEditMode);
    EXPECT_EQ(cellAt({0, 1})->look(), CustomCategoryCellLook::Subscribed);
}

// A pan can also end by failing, and it must then clean up like a released one. The 3-point step
// stays within the item's own slot, so no reorder is mixed into the check.
TEST_F(CustomCategoryTest, APanThatFailsWhileRunningEndsTheDrag)
{
    cacheCategories();
    openEditor();
    ASSERT_TRUE(driver.pressAndDrag(*cellAt({0, 1})->categoryNameLabel, {{3, 3}}, State::Failed));
    EXPECT_FALSE(editor->customCategoryAnimatingView()->superview());
    EXPECT_FALSE(cellAt({0, 1})->isHidden());
    EXPECT_EQ(cellAt({0, 1})->center(), editor->collectionView()->frameForItem({0, 1})->center());
}

} // namespace
} // namespace kvr::test
