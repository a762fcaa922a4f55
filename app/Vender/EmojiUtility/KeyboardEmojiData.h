#pragma once
// The emoji data of the system keyboard: its categories in keyboard order, each with its emoji,
// and the list of flags ordered by the user's language.
#include <string>
#include <utility>
#include <vector>

namespace kvr {

/// One emoji of a keyboard category. A variant mask of 2 or 3 marks an emoji that takes skin tones.
struct KeyboardEmojiItem {
    std::string emojiString;
    int variantMask = 0;
};

struct KeyboardEmojiCategory {
    std::string name;
    std::vector<KeyboardEmojiItem> emoji;

    /// Replaces the category's emoji items.
    void setEmoji(std::vector<KeyboardEmojiItem> items) { emoji = std::move(items); }
};

class KeyboardEmojiData {
public:
    virtual ~KeyboardEmojiData() = default;

    virtual int numberOfCategories() const = 0;
    /// The category at an index from 0 to numberOfCategories() - 1.
    virtual KeyboardEmojiCategory categoryForType(int type) const = 0;
    /// The name shown for the category at an index.
    virtual std::string displayName(int type) const = 0;
    /// The flag emoji, ordered by the names of their regions in the user's language. The flags
    /// category of the keyboard is filled from this list.
    virtual std::vector<std::string> computeEmojiFlagsSortedByLanguage() const = 0;

    /// The keyboard data this client ships.
    static const KeyboardEmojiData& builtIn();
};

} // namespace kvr
