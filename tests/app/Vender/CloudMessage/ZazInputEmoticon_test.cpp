/*
 * Checks how emoticon and sticker catalogs are read from disk, how typed text is split around
 * emoticon tags, and how many keys fit a keyboard width. The fixture writes a small resource
 * bundle under the test's data root, points ZazKit at it and then resets the shared manager and
 * the shared parser, so that the first use in a test reads those files. The manager answers
 * lookups by id, tag and catalog; the parser cuts text by the tags that are known. Files must
 * therefore be written before the reset that precedes their use. The layout test needs no catalog,
 * only a width.
 */
#include "app/AppTest.h"

#include "Vender/CloudMessage/KvrMessage/Category/UIImage+ZIZE.h"
#include "Vender/CloudMessage/KvrMessage/ZIZEChartletAttachment.h"
#include "Vender/CloudMessage/ZazKit/Category/UIImage+Zaz.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Input/ZazInputEmoticonManager.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Input/ZazInputEmoticonParser.h"
#include "Vender/CloudMessage/ZazKit/ZazKit.h"

#include "foundation/Files.h"
#include "ui/Screen.h"

#include <gmock/gmock.h>

namespace kvr::test {
namespace {

namespace fs = std::filesystem;
using Token = ZazInputTextToken;
using testing::ElementsAre;

// Nothing here is escaped, so fields and values must hold no raw XML characters such as an
// ampersand or an angle bracket.
std::string entry(const std::string& fields) { return "<dict>" + fields + "</dict>"; }
std::string key(const std::string& name, const std::string& value) { return "<key>" + name + "</key><string>" + value + "</string>"; }

/// A catalog file of two catalogs: "default" with an entry without id, one without tag, a duplicate
/// id and tag and one of the wrong type; "more" sharing the tag [a].
std::string catalogFile()
{
    // Builds the catalog header; id and title are the same word, and the two icon names derive
    // from it, so "default" gets default_n.png and default_p.png.
    const auto info = [](const std::string& id) {
        return "<key>info</key>" + entry(key("id", id) + key("title", id) + key("normal", id + "_n.png") + key("pressed", id + "_p.png"));
    };
    // The order of the entries matters: the second e1, with file e4.png, must come after the first
    // for the test to show which one an id lookup returns. The loose string at the end is an array
    // element that is no dictionary.
    const std::string defaultData = entry(key("id", "e1") + key("tag", "[a]") + key("file", "e1.png")) +
                                    entry(key("tag", "[b]") + key("file", "e2.png")) +
                                    entry(key("id", "e3") + key("file", "e3.png")) +
                                    entry(key("id", "e1") + key("tag", "[c]") + key("file", "e4.png")) +
                                    entry(key("id", "e5") + key("tag", "[abc]") + key("file", "e5.png")) +
                                    entry(key("id", "e6") + "<key>tag</key><integer>7</integer>") + "<string>loose</string>";
    const std::string moreData = entry(key("id", "m1") + key("tag", "[a]") + key("file", "m1.png"));
    // The integer after the two catalogs is a third array element of the wrong type; the loader
    // has to step over it and still report two catalogs.
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><array>)" +
           entry(info("default") + "<key>data</key><array>" + defaultData + "</array>") +
           entry(info("more") + "<key>data</key><array>" + moreData + "</array>") + "<integer>3</integer></array></plist>";
}

// Gives each test a fresh bundle on disk and fresh shared objects, since the manager and parser
// are shared by the whole process and would otherwise carry one test's catalogs into the next.
class ZazInputEmoticonTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        bundle = dataRoot() / "App" / "ZazKitResouce.bundle";
        ZazKit::setMainBundlePath(dataRoot() / "App");
        write(bundle / "Emoticon" / "Emoji" / "emoji.plist", catalogFile());
        const auto png = ui::Image::filled(ui::Color::redColor(), {10, 10})->pngData();
        // The scale variants are uneven on purpose: ajmd001 exists for scales 1, 2 and 3, while
        // ajmd002 exists for scale 2 only.
        for (const auto* name : {"ajmd001.png", "ajmd001@2x.png", "ajmd001@3x.png", "ajmd002@2x.png"})
            write(bundle / "Emoticon" / "Chartlet" / "ajmd" / "content" / name, png);
        for (const auto* name : {"icon_normal.png", "icon_highlighted@2x.png"})
            write(bundle / "Emoticon" / "Chartlet" / "ajmd" / "icon" / name, png);
        // A plain file beside the sticker folders, which must not turn into a catalog.
        write(bundle / "Emoticon" / "Chartlet" / "stray.txt", "not a folder");
        write(dataRoot() / "outside" / "secret.png", png);
        // A linked folder and a linked picture, both leading out of the bundle. Listing and
        // fetching have to pass over them although their targets are real files.
        fs::create_directory_symlink(dataRoot() / "outside", bundle / "Emoticon" / "Chartlet" / "linked");
        fs::create_symlink(dataRoot() / "outside" / "secret.png", bundle / "Emoticon" / "Chartlet" / "ajmd" / "content" / "leak.png");
        // Comes after the files and the bundle path are in place, so whatever is loaded next comes
        // from this bundle.
        ZazInputEmoticonManager::resetSharedManager();
        ZazInputEmoticonParser::resetCurrentParser();
    }

    void TearDown() override
    {
        // Takes the bundle path back before the resets, so that nothing loaded later reads from
        // this test's folder.
        ZazKit::setMainBundlePath({});
        ZazInputEmoticonManager::resetSharedManager();
        ZazInputEmoticonParser::resetCurrentParser();
        ui::Screen::main().reset();
        AppTest::TearDown();
    }

    // The ASSERT inside ends only this helper when it fails; the calling test records the failure
    // and runs on.
    static void write(const fs::path& file, const std::string& bytes)
    {
        ns::Files::makePrivateFolder(file.parent_path());
        ASSERT_TRUE(ns::Files::writeAtomically(file, bytes));
    }

    // Turns the "no result" answer into an empty vector for easy comparison. The two can't be told
    // apart here, which is why the empty text is checked on the parser itself.
    static std::vector<Token> tokens(const std::string& text)
    {
        const auto list = ZazInputEmoticonParser::currentParser().tokens(text);
        return list ? *list : std::vector<Token>{};
    }

    fs::path bundle;
};

TEST_F(ZazInputEmoticonTest, CatalogFileLoadsItsValidParts)
{
    const auto& manager = ZazInputEmoticonManager::sharedManager();
    ASSERT_EQ(manager.catalogs().size(), 2U);
    const auto catalog = manager.emoticonCatalog("default");
    ASSERT_TRUE(catalog);
    EXPECT_EQ(catalog->icon, "ZazKitResouce.bundle/Emoticon/Emoji/default_n.png");
    std::vector<std::string> listed;
    // Joins id and tag into one word, so an entry without a usable tag shows its bare id: e3 has
    // no tag, and the integer tag of e6 counts as none.
    for (const auto& emoticon : catalog->emoticons)
        listed.push_back(emoticon->emoticonID + emoticon->tag);
    EXPECT_THAT(listed, ElementsAre("e1[a]", "e3", "e1[c]", "e5[abc]", "e6")) << "no id: out of the list; duplicates both listed";
    EXPECT_EQ(manager.emoticonByTag("[b]")->filename, "ZazKitResouce.bundle/Emoticon/Emoji/e2.png") << "found by its tag";
    EXPECT_EQ(manager.emoticonByID("e1")->filename, "ZazKitResouce.bundle/Emoticon/Emoji/e4.png") << "the later replaces";
    // Both catalogs define [a]; the id tells which was found, e1 from "default" or m1 from "more".
    EXPECT_EQ(manager.emoticonByTag("[a]")->emoticonID, "e1") << "the earlier catalog wins";
    // Tags are matched with their case: [abc] is in the catalog, [ABC] is not.
    EXPECT_FALSE(manager.emoticonByTag("[ABC]"));
    EXPECT_FALSE(manager.emoticonByTag(""));
    EXPECT_EQ(manager.emoticonByCatalogID("more", "m1")->tag, "[a]");
    // The catalog limits the search: e1 exists, but in "default", so asking "more" for it finds
    // nothing.
    EXPECT_FALSE(manager.emoticonByCatalogID("more", "e1"));
    EXPECT_FALSE(manager.emoticonByCatalogID("", "e1"));
}

TEST_F(ZazInputEmoticonTest, AMissingOrForeignCatalogFileGivesNoCatalogs)
{
    // Three kinds of bad content: an empty file, text that is no XML, and a well-formed plist
    // whose root is a dictionary where an array is expected.
    for (const auto* content : {"", "not a plist", R"(<?xml version="1.0"?><plist version="1.0"><dict/></plist>)"}) {
        write(bundle / "Emoticon" / "Emoji" / "emoji.plist", content);
        ZazInputEmoticonManager::resetSharedManager();
        EXPECT_TRUE(ZazInputEmoticonManager::sharedManager().catalogs().empty()) << content;
    }
    // With the file gone no tag is known, so [a] stays ordinary text and the input comes back as
    // one token.
    fs::remove(bundle / "Emoticon" / "Emoji" / "emoji.plist");
    ZazInputEmoticonManager::resetSharedManager();
    ZazInputEmoticonParser::resetCurrentParser();
    EXPECT_THAT(tokens("a[a]b"), ElementsAre(Token{"a[a]b", Token::Text}));
}

TEST_F(ZazInputEmoticonTest, TextSplitsIntoPlainAndEmoticonTokens)
{
    struct Case {
        std::string text;
        std::vector<Token> expected;
    };
    // Unknown tags merge with the text around them instead of forming tokens of their own. In
    // "[[a]]" the inner pair matches and the outer brackets are left as text. The last case ends
    // in a byte that is not valid UTF-8; the text then stays whole, even though it holds the known
    // tag [a].
    const Case cases[] = {
        {"hello", {{"hello", Token::Text}}},
        {"[a][b]", {{"[a]", Token::Emoticon}, {"[b]", Token::Emoticon}}},
        {"a[x]b", {{"a[x]b", Token::Text}}},
        {"a[a]b", {{"a", Token::Text}, {"[a]", Token::Emoticon}, {"b", Token::Text}}},
        {"[[a]]", {{"[", Token::Text}, {"[a]", Token::Emoticon}, {"]", Token::Text}}},
        {"[ABC]", {{"[ABC]", Token::Text}}},
        {"[abc]!", {{"[abc]", Token::Emoticon}, {"!", Token::Text}}},
        {"😀[a] [ b]", {{"😀", Token::Text}, {"[a]", Token::Emoticon}, {" [ b]", Token::Text}}},
        {"[a", {{"[a", Token::Text}}},
        {"[a]\xff", {{"[a]\xff", Token::Text}}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(tokens(text), expected) << text;
    EXPECT_FALSE(ZazInputEmoticonParser::currentParser().tokens(""));

    auto& parser = ZazInputEmoticonParser::currentParser();
    EXPECT_EQ(parser.tokens("a[a]b"), parser.tokens("a[a]b")) << "the same list from the cache";
    // An opening bracket followed by 1,048,576 letters and no closing one: the parser must get
    // through it and return a single text token.
    const std::string unpaired = "[" + std::string(1024 * 1024, 'a');
    EXPECT_EQ(tokens(unpaired).size(), 1U);
    // These are 1100 different texts, so the cache has to drop entries. The check below needs at
    // least kCacheCapacity distinct texts; a larger capacity would need a longer loop.
    for (int i = 0; i < 1100; ++i)
        parser.tokens("text " + std::to_string(i));
    EXPECT_EQ(parser.cachedTextCount(), ZazInputEmoticonParser::kCacheCapacity);
}

TEST_F(ZazInputEmoticonTest, StickerFoldersAndPictures)
{
    const auto catalogs = ZazInputEmoticonManager::sharedManager().loadChartletEmoticonCatalog();
    ASSERT_EQ(catalogs.size(), 1U) << "files and links are not catalogs";
    const auto& stickers = *catalogs.front();
    EXPECT_EQ(stickers.catalogID, "ajmd");
    std::vector<std::string> ids;
    for (const auto& sticker : stickers.emoticons)
        ids.push_back(sticker->emoticonID);
    // The id is the file name without its scale suffix, and the scales are not merged, so the
    // three files of ajmd001 give three entries. The linked leak.png is missing from the list.
    EXPECT_THAT(ids, ElementsAre("ajmd001", "ajmd001", "ajmd001", "ajmd002"));
    EXPECT_EQ(fs::path(stickers.icon).filename(), "icon_normal.png");
    EXPECT_EQ(fs::path(stickers.iconPressed).filename(), "icon_highlighted@2x.png");

    ui::Screen::main().set({414, 736}, 3);
    EXPECT_EQ(zizeimage::fetchChartlet("ajmd001", "ajmd")->scale(), 3);
    ui::Screen::main().set({375, 667}, 2);
    EXPECT_EQ(zizeimage::fetchChartlet("ajmd001", "ajmd")->scale(), 2);
    EXPECT_EQ(zizeimage::fetchChartlet("ajmd002", "ajmd")->scale(), 2);
    // Names that must yield no picture: links, names with path parts in them, a dot, a missing
    // folder and an empty name. The first element spells out std::pair because the element type of
    // the braced list is deduced from it.
    for (const auto& [name, catalog] : {std::pair{"leak", "ajmd"}, {"secret", "linked"}, {"ajmd001", "../ajmd"},
                                       {"../../outside/secret", "ajmd"}, {"ajmd001", "."}, {"x", "missing"}, {"", "ajmd"}})
        EXPECT_FALSE(zizeimage::fetchChartlet(name, catalog)) << name << " in " << catalog;

    ZIZEChartletAttachment sticker;
    sticker.chartletCatalog = "missing";
    sticker.chartletId = "x";
    EXPECT_EQ(sticker.contentSize({}, 320), (ui::Size{})) << "no picture, size zero";

    EXPECT_FALSE(zazimage::zaz_fetchChartlet("ajmd001", "linked")) << "only catalogs the manager found";
    EXPECT_FALSE(zazimage::zaz_fetchChartlet("ajmd001", "ajmd")) << "the application has no own sticker folder";
    // Once the picture lies in the application's own Chartlet folder, the call that has just
    // failed succeeds, so the earlier miss is not remembered. The file is the @2x one, as the
    // screen was last set to scale 2.
    write(dataRoot() / "App" / "Chartlet" / "ajmd" / "content" / "ajmd001@2x.png", ui::Image::filled(ui::Color::redColor())->pngData());
    EXPECT_TRUE(zazimage::zaz_fetchChartlet("ajmd001", "ajmd"));
}

TEST_F(ZazInputEmoticonTest, LayoutsByKeyboardWidth)
{
    struct Case {
        double width;
        long emojiColumns, emojiItems;
        double emojiCell;
        long stickerColumns, stickerItems;
        double stickerCell;
    };
    // Cells share the width less 16 points of margin: at 375, 359 / 8 is 44.875 for emoticons and
    // 359 / 5 is 71.8 for stickers. Emoticon pages have three rows and give one cell to the delete
    // key, so 8 columns hold 3 * 8 - 1 = 23 items. Sticker pages have two full rows, 2 * 5 = 10.
    const Case cases[] = {{320, 7, 20, 43.43, 4, 8, 76.0}, {375, 8, 23, 44.875, 5, 10, 71.8}, {414, 9, 26, 44.22, 5, 10, 79.6}};
    for (const auto& c : cases) {
        const auto emoji = ZazInputEmoticonLayout::initEmojiLayout(c.width);
        EXPECT_EQ(emoji.rows, 3);
        EXPECT_EQ(emoji.columes, c.emojiColumns);
        EXPECT_EQ(emoji.itemCountInPage, c.emojiItems);
        EXPECT_NEAR(emoji.cellWidth, c.emojiCell, 0.01);
        EXPECT_TRUE(emoji.emoji);
        const auto sticker = ZazInputEmoticonLayout::initCharletLayout(c.width);
        EXPECT_EQ(sticker.columes, c.stickerColumns);
        EXPECT_EQ(sticker.itemCountInPage, c.stickerItems);
        EXPECT_NEAR(sticker.cellWidth, c.stickerCell, 0.01);
        // Sticker cells keep this height at all three widths, while their width varies.
        EXPECT_EQ(sticker.cellHeight, 76);
    }
}

} // namespace
} // namespace kvr::test
