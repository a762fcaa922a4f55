#pragma once
// The system keyboard a field's keyboard type brings up, as rows of keys with the characters they
// type: the letter keyboard (which reaches every character through its shift, symbol and input
// method keys), the numbers-and-punctuation page, the number pad of phone and code fields, the
// phone pad and the decimal pad of amounts. The keyboard draws these keys, and typing into a field
// takes only what its keyboard has a key for.
#include "ui/TextInput.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class KeyboardLayout {
public:
    struct Key {
        /// What the key shows; for a character key, the character it types.
        std::string face;
        /// How many of the row's standard key widths it takes.
        double width = 1;
        /// Whether the key types its face (a character key), else it acts (shift, delete, return).
        bool types = true;
    };
    using Row = std::vector<Key>;

    /// The keyboard of `type`, top row first.
    static std::vector<Row> rows(KeyboardType type);
    /// How a person calls the keyboard: "letters", "number pad", ...
    static std::string name(KeyboardType type);
    /// Whether the keyboard of `type` has a key that types `character` (one UTF-8 character); a
    /// line break is the return key, which every keyboard but the pads has.
    static bool typesCharacter(KeyboardType type, std::string_view character);
};

} // namespace ui
