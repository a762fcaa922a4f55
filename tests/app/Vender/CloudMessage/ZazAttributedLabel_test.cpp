/*
 * Checks how the label measures, wraps, cuts and draws its text, finds and opens links, and places
 * pictures among the characters. Text widths come from a fixed measurer, so the expected sizes can
 * be worked out by hand. Most tests make a label, draw it once and then read its lines, links or
 * attachment places, since drawing is what lays out the text and starts the link search. Searches
 * in long texts end later and need the queue to run until idle.
 */
#include "app/AppTest.h"

#include "KvrOutsideLink.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Input/ZazInputEmoticonManager.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Input/ZazInputEmoticonParser.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/Label/ZazAttributedLabel.h"
#include "Vender/CloudMessage/ZazKit/ZazKit.h"

#include "foundation/Files.h"
#include "foundation/Log.h"
#include "ui/ImageCatalog.h"
#include "ui/TextMeasurer.h"

#include <gmock/gmock.h>
#include <spdlog/sinks/ostream_sink.h>

#include <limits>

namespace kvr::test {
namespace {

// Passed as the height when just the width is meant to limit the text.
constexpr double kUnbounded = std::numeric_limits<double>::max();

// With fixed metrics a 16-point ASCII character is 8 wide, a line 19.2 high (ascent 16, descent 3.2).
class ZazAttributedLabelTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
    }

    // The default frame is 200 points wide, which holds 25 ASCII characters at 8 points each; many
    // expected lines below follow from that.
    std::shared_ptr<ZazAttributedLabel> label(const std::string& text, ui::Rect frame = {0, 0, 200, 100})
    {
        auto made = std::make_shared<ZazAttributedLabel>(frame);
        made->setFont(ui::Font::systemFont(16));
        made->setText(text);
        return made;
    }

    /// Draws the label once, as the screen does.
    static void draw(ZazAttributedLabel& shown)
    {
        // The pixels are thrown away: what matters is the layout and the links that drawing leaves
        // behind in the label.
        auto surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 400);
        auto cairo = cairo_create(surface);
        shown.drawRect(cairo, shown.bounds());
        cairo_destroy(cairo);
        cairo_surface_destroy(surface);
    }

    static ui::Touches touchAt(ui::Point point) { return {ui::Touch{point, 1}}; }

    // An ASSERT in a helper ends the helper and not the test, so a failed write is reported but
    // the caller runs on.
    static void write(const std::filesystem::path& file, const std::string& bytes)
    {
        ns::Files::makePrivateFolder(file.parent_path());
        ASSERT_TRUE(ns::Files::writeAtomically(file, bytes));
    }
};

TEST_F(ZazAttributedLabelTest, MeasuresOneLineByItsWidthAndMoreLinesByTheWidthOffered)
{
    struct Case {
        const char* name;
        std::string text;
        long lines;
        ui::Size expected;
    };
    // "abcd" is 4 * 8 = 32 wide plus 2, and 19.2 + 4 = 23.2 high, rounded up to 24. Thirty
    // characters need 240 points and so two lines: 38.4 + 4 = 42.4, rounded up to 43. The 125
    // characters would fill five lines, but the limit of 2 gives the same 43. A limit of 0 means
    // no limit.
    const std::vector<Case> cases{
        {"one line: own width + 2, height + 4", "abcd", 0, {34, 24}},
        {"two lines: the full width", std::string(30, 'x'), 0, {200, 43}},
        {"a limit of 2 measures two of five lines", std::string(125, 'x'), 2, {200, 43}},
        {"empty text", "", 0, {0, 0}},
    };
    for (const auto& item : cases) {
        auto shown = label(item.text);
        shown->numberOfLines = item.lines;
        EXPECT_EQ(shown->sizeThatFits({200, kUnbounded}), item.expected) << item.name;
    }
    EXPECT_EQ(label("abcd")->sizeThatFits({0, kUnbounded}), (ui::Size{0, 0})) << "no room";
}

TEST_F(ZazAttributedLabelTest, CutsTheLastShownLineWithAnEllipsisInTailModeOnly)
{
    auto twoLines = label(std::string(125, 'x'));
    twoLines->numberOfLines = 2;
    twoLines->lineBreakMode = ui::LineBreakMode::TruncateTail;
    draw(*twoLines);
    const auto lines = twoLines->displayedLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(25, 'x'));
    // 23 * 8 = 184 points of text and 16 for the ellipsis fill the 200 exactly.
    EXPECT_EQ(lines[1], std::string(23, 'x') + "…") << "the 16-point ellipsis takes the room of the last two characters";

    // One line wraps by character before it is cut: the words are not kept whole.
    auto oneLine = label("abc defghijklmnopqrstuvwxyz");
    oneLine->numberOfLines = 1;
    oneLine->lineBreakMode = ui::LineBreakMode::TruncateTail;
    // 80 points hold ten characters: eight of text (64) and the ellipsis (16). Wrapping by words
    // would have left just "abc" on the line.
    oneLine->setFrame({0, 0, 80, 100});
    draw(*oneLine);
    EXPECT_THAT(oneLine->displayedLines(), testing::ElementsAre("abc defg…"));

    // Without a line limit nothing is left over to cut, so tail mode still shows all 60 characters
    // as 25, 25 and 10.
    auto unlimited = label(std::string(60, 'x'));
    unlimited->lineBreakMode = ui::LineBreakMode::TruncateTail;
    draw(*unlimited);
    EXPECT_THAT(unlimited->displayedLines(), testing::ElementsAre(std::string(25, 'x'), std::string(25, 'x'), std::string(10, 'x')));
}

TEST_F(ZazAttributedLabelTest, FindsAddressLinksByTheLengthOfTheText)
{
    auto shortText = label("go to abc://node now");
    draw(*shortText);
    ASSERT_EQ(shortText->linkLocations().size(), 1u) << "found while drawing";
    // The range is a start and a length: "go to " takes six characters and the address ten.
    EXPECT_EQ(shortText->linkLocations()[0]->range, (ui::TextRange{6, 10}));
    EXPECT_EQ(*shortText->linkLocations()[0]->linkText(), "abc://node");

    // For a text of five characters the search is not marked as done, neither by the drawing nor
    // after the queue has run.
    auto tiny = label("www.a");
    draw(*tiny);
    runUntilIdle();
    EXPECT_TRUE(tiny->linkLocations().empty());
    EXPECT_FALSE(tiny->linkDetected());

    const std::string longText = "这是一段很长的消息，里面有一个地址 http://kestrova.example/a 请打开看看，谢谢你们大家的支持";
    auto later = label(longText);
    draw(*later);
    EXPECT_TRUE(later->linkLocations().empty()) << "long texts are searched away from the drawing";
    runUntilIdle();
    ASSERT_EQ(later->linkLocations().size(), 1u);
    EXPECT_EQ(*later->linkLocations()[0]->linkText(), "http://kestrova.example/a");

    auto replaced = label(longText);
    draw(*replaced);
    // Must come after the drawing, which starts the search in the old text, and before the queue
    // runs, which delivers its result. The found range would otherwise be laid over a text it does
    // not belong to.
    replaced->setText("另一段文字");
    runUntilIdle();
    EXPECT_TRUE(replaced->linkLocations().empty()) << "a result for replaced text is dropped";
    EXPECT_FALSE(replaced->linkDetected());

    auto custom = label("go to abc://node now");
    // Covers exactly the address that detection would find, and is added before drawing so that it
    // is already there when the search runs.
    custom->addCustomLink(42, {6, 10}, ui::Color::redColor());
    draw(*custom);
    ASSERT_EQ(custom->linkLocations().size(), 1u) << "the detected link overlapping it is dropped";
    EXPECT_EQ(std::any_cast<int>(custom->linkLocations()[0]->linkData), 42);
    EXPECT_EQ(custom->attributedStringForDraw().attributesAt(6).foregroundColor, ui::Color::redColor());
}

TEST_F(ZazAttributedLabelTest, LinksReachingPastTheTextAreNotStyledAndHeavyPatternsFindNothing)
{
    auto shown = label("go to abc://node now");
    // Starts at 15 and reaches to 35, while the text has 20 characters. Position 16 lies inside
    // both, yet it stays without an underline: such a link is skipped as a whole, not cut to fit.
    shown->addCustomLink(std::string("past"), {15, 20});
    EXPECT_EQ(shown->attributedStringForDraw().attributesAt(16).underlineStyle, ui::UnderlineStyle::None);
    // A touch may end without having begun on this label, and here it lies to the right of the
    // text as well.
    EXPECT_NO_THROW(shown->touchesEnded(touchAt({200, 10})));

    // Every start in a long word rescans it to its end: the search gives up and finds nothing.
    EXPECT_TRUE(ZazAttributedLabelURL::detectLinks(std::string(20000, 'a') + " https://a.b").empty());
    EXPECT_TRUE(ZazAttributedLabelURL::detectLinks("").empty());

    // A scheme begins with its word: the tail of a longer word is no scheme.
    struct Case {
        const char* text;
        const char* link; // "" none
        size_t start;
    };
    // Starts are counted in characters, not bytes: the three Chinese characters before the address
    // give 3. A bracket or a hyphen ends a word, so the scheme may begin right after it.
    for (const Case& c : {Case{"javascript:alert(1)", "", 0}, Case{"看这里https://a.b/c", "https://a.b/c", 3},
                          Case{"(ftp://host)", "ftp://host", 1}, Case{"x-abc://node", "abc://node", 2}}) {
        const auto links = ZazAttributedLabelURL::detectLinks(c.text);
        if (!*c.link) {
            // The streamed part is evaluated just when the check fails, that is when there is a
            // link, so links[0] is not read from an empty list.
            EXPECT_TRUE(links.empty()) << c.text << " gave " << *links[0]->linkText();
            continue;
        }
        ASSERT_EQ(links.size(), 1u) << c.text;
        EXPECT_EQ(*links[0]->linkText(), c.link);
        EXPECT_EQ(links[0]->range.location, c.start) << c.text;
    }
}

TEST_F(ZazAttributedLabelTest, TouchesReachLinksWithinFivePointsAndOpenOnlyWebPagesWithoutADelegate)
{
    auto shown = label("go to abc://node now");
    draw(*shown);
    // The link runs from x 48 to 128 on the first line, which spans y 0 to 19.2.
    EXPECT_EQ(shown->hitTest({60, -4}), shown.get());
    // The link can be touched up to five points outside its box: 4 above the line still hits, 6
    // does not.
    EXPECT_EQ(shown->hitTest({60, -6}), nullptr);
    EXPECT_EQ(shown->hitTest({10, 10}), nullptr) << "plain text passes the touch on";

    std::vector<std::string> opened;
    // The opener is shared by the whole program and holds a reference to the local list, so it is
    // taken away again below before the list goes.
    KvrOutsideLink::setOpener([&](const OutsideLink& link) { opened.push_back(link.url); });
    for (const auto* text : {"https://a.b", "abc://node", "mailto:me@a.b"}) {
        auto link = label(text);
        draw(*link);
        // Each text is a link from its first character, so x 20 falls on its third. The link
        // counts as touched from here until the touch ends.
        link->touchesBegan(touchAt({20, 10}));
        EXPECT_TRUE(link->touchedLink()) << text;
        link->touchesEnded(touchAt({20, 10}));
        EXPECT_FALSE(link->touchedLink()) << text;
    }
    KvrOutsideLink::setOpener({});
    EXPECT_THAT(opened, testing::ElementsAre("https://a.b"));

    struct Heard : ZazAttributedLabelDelegate {
        void zazAttributedLabel(ZazAttributedLabel& /*label*/, const std::any& data) override { links.push_back(*std::any_cast<std::string>(&data)); }
        std::vector<std::string> links;
    };
    auto heard = std::make_shared<Heard>();
    // With a delegate the same kind of address that was not opened above is handed over as link
    // data.
    shown->delegate = heard;
    shown->touchesBegan(touchAt({60, 10}));
    shown->touchesEnded(touchAt({60, 10}));
    EXPECT_THAT(heard->links, testing::ElementsAre("abc://node"));
}

TEST_F(ZazAttributedLabelTest, FitsPicturesIntoTheirBoxesAndStandsThemOnTheDescentLine)
{
    // 36 x 24 has to be halved to fit 18 x 18, which gives 18 x 12. A picture that already fits,
    // like the 10 x 10 one, is not enlarged.
    auto wide = ZazAttributedLabelAttachment::attachmentWith(ui::Image::filled(ui::Color::redColor(), {36, 24}), {}, 2, {18, 18});
    EXPECT_EQ(wide->boxSize(), (ui::Size{18, 12}));
    auto small = ZazAttributedLabelAttachment::attachmentWith(ui::Image::filled(ui::Color::redColor(), {10, 10}), {}, 2, {18, 18});
    EXPECT_EQ(small->boxSize(), (ui::Size{10, 10}));

    auto shown = label("ab");
    shown->appendImage(ui::Image::filled(ui::Color::redColor(), {18, 18}), {18, 18});
    draw(*shown);
    ASSERT_EQ(shown->attachmentPlaces().size(), 1u);
    const auto place = shown->attachmentPlaces()[0].frame;
    const auto& line = shown->textFrame()->lines().front();
    // The bottom edge of the picture lies as far below the line's origin as the font's descent,
    // and its left edge follows the two characters before it, 2 * 8 = 16.
    EXPECT_DOUBLE_EQ(place.maxY(), line.origin.y + shown->fontDescent());
    EXPECT_DOUBLE_EQ(place.origin.x, 16);
    EXPECT_DOUBLE_EQ(place.size.width, 18);

    std::ostringstream logged;
    // The logger is shared and the sink writes into a local stream, so the sink must be removed
    // before the stream is gone. pop_back relies on it still being the last one.
    ns::Log::logger().sinks().push_back(std::make_shared<spdlog::sinks::ostream_sink_mt>(logged));
    auto odd = label("ab");
    // A string is not a kind of content the label can draw; drawing must go on and write a log
    // line instead.
    odd->appendAttachment(ZazAttributedLabelAttachment::attachmentWith(std::string("neither"), {}, 2, {}));
    draw(*odd);
    ns::Log::logger().sinks().pop_back();
    EXPECT_NE(logged.str().find("Attachment Content Not Supported"), std::string::npos);
}

TEST_F(ZazAttributedLabelTest, CutsOffAPictureWithoutRoomAtTheEndOfTheLastLine)
{
    // The first line takes 25 characters and the second the other 21, 168 points. With the
    // 18-point picture that makes 186, leaving 14, too little for the 16-point ellipsis, so the
    // picture has to give way.
    auto shown = label(std::string(46, 'x'));
    shown->numberOfLines = 2;
    shown->lineBreakMode = ui::LineBreakMode::TruncateTail;
    shown->appendImage(ui::Image::filled(ui::Color::redColor(), {18, 18}), {18, 18});
    // Text beyond the second line is needed here, because without it nothing would be cut.
    shown->appendText(std::string(30, 'y'));
    draw(*shown);
    ASSERT_EQ(shown->textFrame()->lines()[1].runs.size(), 2u) << "the picture ends the second line";
    EXPECT_TRUE(shown->attachmentPlaces().empty()) << "14 points of room right of an 18-point picture";
}

TEST_F(ZazAttributedLabelTest, ANewFontRestylesTextAppendedInAnotherFontAndTheSameFontChangesNothing)
{
    auto shown = label("ab");
    ui::RichAttributes other;
    other.font = ui::Font::systemFont(30);
    shown->appendAttributedText(ui::RichString("cd", other));
    draw(*shown);
    // The helper already set this font, so the call must not discard the layout made by drawing. A
    // different size must, since all the widths change.
    shown->setFont(ui::Font::systemFont(16));
    EXPECT_TRUE(shown->textFrame()) << "the same font keeps the frame";
    shown->setFont(ui::Font::systemFont(12));
    EXPECT_FALSE(shown->textFrame());
    // Position 3 is the "d" that was appended at 30 points; the label's new font overrides it.
    EXPECT_EQ(shown->attributedString().attributesAt(3).font, ui::Font::systemFont(12));
}

TEST_F(ZazAttributedLabelTest, EmoticonTagsBecomePicturesAndTagsWithoutAPictureVanish)
{
    // The catalog lists the picture without its extension, while the emoticon list below names
    // "smile.png". Nothing is installed for "missing.png".
    ui::ImageCatalog::shared().install(
        {{"ZazKitResouce.bundle/Emoticon/Emoji/smile", {{"kind", "fill"}, {"size", {36, 36}}, {"colors", {"#FF0000"}}}}});
    const auto entry = [](const std::string& tag, const std::string& file) {
        return "<dict><key>id</key><string>" + tag + "</string><key>tag</key><string>" + tag +
               "</string><key>file</key><string>" + file + "</string></dict>";
    };
    ZazKit::setMainBundlePath(dataRoot() / "App");
    write(dataRoot() / "App" / "ZazKitResouce.bundle" / "Emoticon" / "Emoji" / "emoji.plist",
          R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><array><dict><key>info</key><dict>)"
          R"(<key>id</key><string>default</string><key>title</key><string>default</string></dict><key>data</key><array>)" +
              entry("[笑]", "smile.png") + entry("[哭]", "missing.png") + "</array></dict></array></plist>");
    // Manager and parser are shared objects, so both are reset once the list is on disk; what they
    // had loaded before would otherwise still be in use.
    ZazInputEmoticonManager::resetSharedManager();
    ZazInputEmoticonParser::resetCurrentParser();

    auto shown = label("");
    shown->zaz_setText("好[笑]啊[哭]");
    ASSERT_EQ(shown->attachments().size(), 1u);
    // The 36 x 36 picture is fitted into a box of 18 x 18.
    EXPECT_EQ(shown->attachments()[0]->boxSize(), (ui::Size{18, 18}));
    // An emoticon with a picture leaves one placeholder character, U+FFFC, in the text; one
    // without a picture leaves nothing, not even its tag.
    EXPECT_EQ(shown->attributedString().string(), "好\uFFFC啊");

    // Puts the shared state back, so that later tests do not find the list made here.
    ZazKit::setMainBundlePath({});
    ZazInputEmoticonManager::resetSharedManager();
    ZazInputEmoticonParser::resetCurrentParser();
}

} // namespace
} // namespace kvr::test
