/*
 * Builds the emoji catalogue from keyboard data. The walk goes through the categories by index,
 * leaves out the recent one, fills the flags from the language-sorted list and turns each item
 * into an emoji with its variations. No state is kept, so every call builds the catalogue anew.
 */
#include "Vender/EmojiUtility/EmojiUtility.h"

#include <array>
#include <string_view>

namespace kvr {
namespace {

constexpr std::string_view kRecentSuffix = "Recent";
constexpr std::string_view kFlagsDisplayName = "Flags";
constexpr std::array<std::string_view, 5> kSkinTones = {"🏻", "🏼", "🏽", "🏾", "🏿"};

bool takesSkinTones(const KeyboardEmojiItem& item) {
    return item.variantMask == 2 || item.variantMask == 3;
}

MyEmoji emojiOf(const KeyboardEmojiItem& item) {
    // The plain emoji is the first variation, so the list is never empty; with tones it has six
    // entries.
    MyEmoji emoji{item.emojiString, {item.emojiString}};
    if (takesSkinTones(item)) {
        for (const std::string_view tone : kSkinTones) {
            emoji.variations.push_back(item.emojiString + std::string(tone));
        }
    }
    return emoji;
}

std::vector<KeyboardEmojiItem> flagItems(const KeyboardEmojiData& keyboard) {
    std::vector<KeyboardEmojiItem> items;
    for (std::string& flag : keyboard.computeEmojiFlagsSortedByLanguage()) {
        items.push_back({std::move(flag), 0});
    }
    return items;
}

} // namespace

std::vector<MyEmojiCategory> EmojiUtility::getEmoji() {
    return getEmoji(&KeyboardEmojiData::builtIn());
}

std::vector<MyEmojiCategory> EmojiUtility::getEmoji(const KeyboardEmojiData* keyboard) {
    std::vector<MyEmojiCategory> categories;
    if (keyboard == nullptr) {
        return categories;
    }
    for (int type = 0; type < keyboard->numberOfCategories(); ++type) {
        // This is a local copy, which setEmoji below may change although the keyboard data is
        // const.
        KeyboardEmojiCategory source = keyboard->categoryForType(type);
        if (source.name.ends_with(kRecentSuffix)) {
            continue;
        }
        MyEmojiCategory category{keyboard->displayName(type), {}};
        // The match is on the display name, so data that translates it would keep its own flag
        // items.
        if (category.name == kFlagsDisplayName) {
            source.setEmoji(flagItems(*keyboard));
        }
        for (const KeyboardEmojiItem& item : source.emoji) {
            category.emoji.push_back(emojiOf(item));
        }
        categories.push_back(std::move(category));
    }
    return categories;
}

} // namespace kvr
