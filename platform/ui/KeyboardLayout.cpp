#include "ui/KeyboardLayout.h"

#include <algorithm>

namespace ui {
namespace {

using Key = KeyboardLayout::Key;
using Row = KeyboardLayout::Row;

Row characterKeys(std::string_view faces)
{
    Row row;
    for (const char face : faces)
        row.push_back({std::string(1, face), 1, true});
    return row;
}

Key action(std::string face, double width) { return {std::move(face), width, false}; }

// A page of the typing keyboard: two rows of characters, a third between its left key and the
// delete key, and the bottom row, whose first key turns to the other page.
std::vector<Row> typingPage(std::string_view top, std::string_view middle, std::string_view third, std::string thirdLeft,
                            std::string otherPage)
{
    auto thirdRow = characterKeys(third);
    thirdRow.insert(thirdRow.begin(), action(std::move(thirdLeft), 1.4));
    thirdRow.push_back(action("⌫", 1.4));
    return {characterKeys(top), characterKeys(middle), thirdRow,
            {action(std::move(otherPage), 2), action("🌐", 1.2), {"空格", 4.6, true}, action("换行", 2.2)}};
}

// A pad of three columns: 1 to 9, then `bottomLeft` (a character, or nothing), 0 and delete.
std::vector<Row> pad(std::string_view bottomLeft)
{
    Row bottom;
    bottom.push_back(bottomLeft.empty() ? action("", 1) : Key{std::string(bottomLeft), 1, true});
    bottom.push_back({"0", 1, true});
    bottom.push_back(action("⌫", 1));
    return {characterKeys("123"), characterKeys("456"), characterKeys("789"), bottom};
}

bool isPad(KeyboardType type)
{
    return type == KeyboardType::NumberPad || type == KeyboardType::PhonePad || type == KeyboardType::DecimalPad;
}

} // namespace

std::vector<Row> KeyboardLayout::rows(KeyboardType type)
{
    switch (type) {
    case KeyboardType::NumberPad:
        return pad("");
    case KeyboardType::PhonePad:
        return pad("+");
    case KeyboardType::DecimalPad:
        return pad(".");
    case KeyboardType::NumbersAndPunctuation:
        return typingPage("1234567890", "-/:;()$&@\"", ".,?!'", "#+=", "ABC");
    case KeyboardType::Default:
    case KeyboardType::ASCIICapable:
    case KeyboardType::URL:
    case KeyboardType::EmailAddress:
        break;
    }
    return typingPage("qwertyuiop", "asdfghjkl", "zxcvbnm", "⇧", "123");
}

std::string KeyboardLayout::name(KeyboardType type)
{
    switch (type) {
    case KeyboardType::NumberPad:
        return "number pad";
    case KeyboardType::PhonePad:
        return "phone pad";
    case KeyboardType::DecimalPad:
        return "decimal pad";
    case KeyboardType::NumbersAndPunctuation:
        return "numbers and punctuation";
    case KeyboardType::Default:
    case KeyboardType::ASCIICapable:
    case KeyboardType::URL:
    case KeyboardType::EmailAddress:
        break;
    }
    return "letters";
}

bool KeyboardLayout::typesCharacter(KeyboardType type, std::string_view character)
{
    // The ASCII-capable keyboard has no input method: it types the ASCII characters alone.
    if (type == KeyboardType::ASCIICapable)
        return character.size() == 1 && static_cast<unsigned char>(character.front()) < 0x80;
    if (!isPad(type))
        return true;
    // The phone pad's "+" key gives "*" and "#" too when held.
    if (type == KeyboardType::PhonePad && (character == "*" || character == "#"))
        return true;
    const auto keys = rows(type);
    return std::any_of(keys.begin(), keys.end(), [character](const Row& row) {
        return std::any_of(row.begin(), row.end(), [character](const Key& key) { return key.types && key.face == character; });
    });
}

} // namespace ui
