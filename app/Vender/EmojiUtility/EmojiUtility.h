#pragma once
// The catalogue of the keyboard's emoji, grouped by keyboard category, with skin-tone variants.
#include "Vender/EmojiUtility/KeyboardEmojiData.h"

#include <string>
#include <vector>

namespace kvr {

struct MyEmoji {
    std::string emojiString;
    /// The emoji itself first; for an emoji that takes skin tones, then the emoji followed by
    /// each of the five skin-tone modifiers U+1F3FB to U+1F3FF in that order.
    std::vector<std::string> variations;
};

struct MyEmojiCategory {
    std::string name;
    std::vector<MyEmoji> emoji;
};

class EmojiUtility {
public:
    /// The categories of the built-in keyboard data.
    static std::vector<MyEmojiCategory> getEmoji();
    /// The categories of the given keyboard data, without the recently-used one; empty when there
    /// is no keyboard data.
    static std::vector<MyEmojiCategory> getEmoji(const KeyboardEmojiData* keyboard);
};

} // namespace kvr
