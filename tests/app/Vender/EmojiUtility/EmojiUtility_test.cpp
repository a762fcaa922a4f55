/*
 * Checks how EmojiUtility::getEmoji turns keyboard data into a catalogue of categories, emoji and
 * skin tone variations. One test feeds it a scripted keyboard and compares the result entry by
 * entry, one passes a null keyboard, and one reads the catalogue built with no argument. That last
 * result is large, so it is probed by lookup and by counts instead of being compared whole.
 */
#include "Vender/EmojiUtility/EmojiUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kvr {
namespace {

// Answers the keyboard interface from two public vectors, which a test fills before handing over a
// pointer; a type number is simply a position in categories.
class ScriptedKeyboard final : public KeyboardEmojiData {
public:
    std::vector<std::pair<std::string, KeyboardEmojiCategory>> categories; // display name, category
    std::vector<std::string> flags;

    int numberOfCategories() const override { return static_cast<int>(categories.size()); }
    KeyboardEmojiCategory categoryForType(int type) const override { return categories.at(static_cast<std::size_t>(type)).second; }
    std::string displayName(int type) const override { return categories.at(static_cast<std::size_t>(type)).first; }
    std::vector<std::string> computeEmojiFlagsSortedByLanguage() const override { return flags; }
};

// Returns the first match in catalogue order, or nullptr. The pointer refers into the catalogue
// passed in, so that must outlive it and stay unchanged.
const MyEmoji* find(const std::vector<MyEmojiCategory>& catalogue, const std::string& emoji) {
    for (const MyEmojiCategory& category : catalogue) {
        for (const MyEmoji& entry : category.emoji) {
            if (entry.emojiString == emoji) {
                return &entry;
            }
        }
    }
    return nullptr;
}

TEST(EmojiUtilityTest, BuildsCategoriesWithoutRecentsAndWithSkinTones) {
    ScriptedKeyboard keyboard;
    keyboard.categories = {
        {"Frequently Used", {"KeyboardRecent", {{"😀", 0}}}},
        {"People", {"KeyboardPeople", {{"😀", 0}, {"👍", 2}, {"👋", 3}, {"👀", 1}}}},
        {"Flags", {"KeyboardFlags", {{"👍", 2}}}},
    };
    // These take the place of what the Flags category lists itself: its thumbs-up entry must not
    // appear in the result, just these two in this order.
    keyboard.flags = {"🇨🇳", "🇫🇷"};

    const std::vector<MyEmojiCategory> catalogue = EmojiUtility::getEmoji(&keyboard);

    ASSERT_EQ(catalogue.size(), 2U);
    EXPECT_EQ(catalogue[0].name, "People");
    ASSERT_EQ(catalogue[0].emoji.size(), 4U);
    EXPECT_EQ(catalogue[0].emoji[0].variations, (std::vector<std::string>{"😀"}));
    // The number beside each emoji decides its variations: 2 and 3 give the plain emoji plus five
    // tones, six in all, while 0 and 1 give the plain one alone.
    EXPECT_EQ(catalogue[0].emoji[1].variations, (std::vector<std::string>{"👍", "👍🏻", "👍🏼", "👍🏽", "👍🏾", "👍🏿"}));
    EXPECT_EQ(catalogue[0].emoji[2].variations.size(), 6U);
    EXPECT_EQ(catalogue[0].emoji[3].variations.size(), 1U);

    EXPECT_EQ(catalogue[1].name, "Flags");
    ASSERT_EQ(catalogue[1].emoji.size(), 2U);
    EXPECT_EQ(catalogue[1].emoji[0].emojiString, "🇨🇳");
    EXPECT_EQ(catalogue[1].emoji[1].variations, (std::vector<std::string>{"🇫🇷"}));
}

TEST(EmojiUtilityTest, IsEmptyWithoutKeyboardData) {
    EXPECT_TRUE(EmojiUtility::getEmoji(nullptr).empty());
}

TEST(EmojiUtilityTest, BuiltInCatalogueHasKeyboardCategoriesTonesAndFlags) {
    const std::vector<MyEmojiCategory> catalogue = EmojiUtility::getEmoji();

    std::vector<std::string> names;
    for (const MyEmojiCategory& category : catalogue) {
        names.push_back(category.name);
        EXPECT_FALSE(category.emoji.empty()) << category.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Smileys & People", "Animals & Nature", "Food & Drink", "Activity",
                                               "Travel & Places", "Objects", "Symbols", "Flags"}));

    ASSERT_NE(find(catalogue, "👍"), nullptr);
    EXPECT_EQ(find(catalogue, "👍")->variations.size(), 6U);
    ASSERT_NE(find(catalogue, "😀"), nullptr);
    EXPECT_EQ(find(catalogue, "😀")->variations.size(), 1U);
    ASSERT_NE(find(catalogue, "🇨🇳"), nullptr);
    // Flags being last was established by the comparison of names above, which is why back() finds
    // them.
    const std::vector<MyEmoji>& flags = catalogue.back().emoji;
    EXPECT_GT(flags.size(), 200U);
    EXPECT_TRUE(std::all_of(flags.begin(), flags.end(), [](const MyEmoji& flag) { return flag.variations.size() == 1; }));
}

} // namespace
} // namespace kvr
