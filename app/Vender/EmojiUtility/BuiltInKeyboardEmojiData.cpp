// The keyboard emoji data the client ships: a fixed table of categories in keyboard order. Which
// emoji take skin tones comes from ICU's emoji properties; the flags are the regions ICU knows that
// have a flag emoji, ordered by their names in the user's language.
#include "Vender/EmojiUtility/KeyboardEmojiData.h"

#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"
#include "foundation/Log.h"
#include "foundation/Utf16.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <utility>

namespace kvr {
namespace {

// The views point into string literals, which live as long as the program, so the table owns
// nothing and can be constexpr.
struct CategoryTable {
    std::string_view name;
    std::string_view displayName;
    std::string_view emoji; // separated by single spaces
};

// The position in this table is the type number that categoryForType and displayName take, so
// moving a row renumbers the categories. EmojiUtility recognises two rows by their text: the name
// ending in "Recent" is skipped, and the display name "Flags" is filled from
// computeEmojiFlagsSortedByLanguage. Both rows therefore carry no emoji here.
constexpr std::array<CategoryTable, 9> kCategories = {{
    {"EmojiCategoryRecent", "Frequently Used", ""},
    {"EmojiCategoryPeople", "Smileys & People",
     "😀 😃 😄 😁 😆 😅 😂 🤣 😊 😇 🙂 🙃 😉 😌 😍 😘 😗 😙 😚 😋 😛 😝 😜 🤓 😎 😏 😒 😞 😔 😟 😕 🙁 "
     "😣 😖 😫 😩 😢 😭 😤 😠 😡 😳 😱 😨 😰 😥 😓 🤗 🤔 😶 😐 😑 😬 🙄 😯 😦 😧 😮 😲 😴 🤤 😪 😵 🤐 "
     "🤢 🤧 😷 🤒 🤕 😈 👿 👹 👺 💩 👻 💀 👽 🤖 🎃 😺 😸 😹 😻 😼 😽 🙀 😿 😾 👐 🙌 👏 🙏 👍 👎 👊 ✊ "
     "🤛 🤜 🤞 🤘 👌 👈 👉 👆 👇 ✋ 🤚 🖖 👋 🤙 💪 💅 👂 👃 👣 👀 👅 👄 💋 👶 👦 👧 👨 👩 👱 👴 👵 "
     "👲 👳 👮 👷 💂 👸 🤴 👰 🤵 👼 🤰 🙇 💁 🙅 🙆 🙋 🤦 🤷 🙎 🙍 💇 💆 🕺 💃 👯 🚶 🏃 👫 👭 👬 💑 💏 👪"},
    {"EmojiCategoryNature", "Animals & Nature",
     "🐶 🐱 🐭 🐹 🐰 🦊 🐻 🐼 🐨 🐯 🦁 🐮 🐷 🐽 🐸 🐵 🙈 🙉 🙊 🐒 🐔 🐧 🐦 🐤 🐣 🐥 🦆 🦅 🦉 🦇 🐺 🐗 "
     "🐴 🦄 🐝 🐛 🦋 🐌 🐚 🐞 🐜 🕷 🦂 🦀 🐍 🦎 🐢 🐠 🐟 🐡 🐬 🦈 🐳 🐋 🐊 🐆 🐅 🐃 🐂 🐄 🦌 🐪 🐫 🐘 "
     "🦏 🦍 🐎 🐖 🐐 🐏 🐑 🐕 🐩 🐈 🐓 🦃 🕊 🐇 🐁 🐀 🐿 🐾 🐉 🐲 🌵 🎄 🌲 🌳 🌴 🌱 🌿 🍀 🎍 🎋 🍃 🍂 "
     "🍁 🍄 🌾 💐 🌷 🌹 🥀 🌻 🌼 🌸 🌺 🌎 🌍 🌏 🌕 🌖 🌗 🌘 🌑 🌒 🌓 🌔 🌚 🌝 🌞 🌛 🌜 🌙 💫 ⭐ 🌟 ✨ "
     "⚡ 🔥 💥 🌈 ⛅ ⛄ 💨 💧 💦 🌊"},
    {"EmojiCategoryFood", "Food & Drink",
     "🍏 🍎 🍐 🍊 🍋 🍌 🍉 🍇 🍓 🍈 🍒 🍑 🍍 🥝 🥑 🍅 🍆 🥒 🥕 🌽 🌶 🥔 🍠 🌰 🥜 🍯 🥐 🍞 🥖 🧀 🥚 🍳 "
     "🥓 🥞 🍤 🍗 🍖 🍕 🌭 🍔 🍟 🥙 🌮 🌯 🥗 🥘 🍝 🍜 🍲 🍥 🍣 🍱 🍛 🍚 🍙 🍘 🍢 🍡 🍧 🍨 🍦 🍰 🎂 🍮 "
     "🍭 🍬 🍫 🍿 🍩 🍪 🥛 🍼 ☕ 🍵 🍶 🍺 🍻 🥂 🍷 🥃 🍸 🍹 🍾 🥄 🍴 🍽"},
    {"EmojiCategoryActivity", "Activity",
     "⚽ 🏀 🏈 ⚾ 🎾 🏐 🏉 🎱 🏓 🏸 🥅 🏒 🏑 🏏 ⛳ 🏹 🎣 🥊 🥋 ⛸ 🎿 ⛷ 🏂 🏋 🤺 🤼 🤸 ⛹ 🤾 🏌 🏄 🏊 "
     "🤽 🚣 🏇 🚴 🚵 🎽 🏅 🎖 🥇 🥈 🥉 🏆 🏵 🎗 🎫 🎟 🎪 🤹 🎭 🎨 🎬 🎤 🎧 🎼 🎹 🥁 🎷 🎺 🎸 🎻 🎲 🎯 "
     "🎳 🎮 🎰"},
    {"EmojiCategoryPlaces", "Travel & Places",
     "🚗 🚕 🚙 🚌 🚎 🏎 🚓 🚑 🚒 🚐 🚚 🚛 🚜 🛴 🚲 🛵 🏍 🚨 🚔 🚍 🚘 🚖 🚡 🚠 🚟 🚃 🚋 🚞 🚝 🚄 🚅 🚈 "
     "🚂 🚆 🚇 🚊 🚉 🚁 🛩 🛫 🛬 🚀 🛰 💺 🛶 ⛵ 🛥 🚤 🛳 ⛴ 🚢 ⚓ 🚧 ⛽ 🚏 🚦 🚥 🗺 🗿 🗽 ⛲ 🗼 🏰 🏯 "
     "🏟 🎡 🎢 🎠 ⛱ 🏖 🏝 ⛰ 🏔 🗻 🌋 🏜 🏕 ⛺ 🛤 🛣 🏗 🏭 🏠 🏡 🏘 🏚 🏢 🏬 🏣 🏤 🏥 🏦 🏨 🏪 🏫 🏩 "
     "💒 🏛 ⛪ 🕌 🕍 🕋 ⛩ 🗾 🎑 🏞 🌅 🌄 🌠 🎇 🎆 🌇 🌆 🏙 🌃 🌌 🌉 🌁"},
    {"EmojiCategoryObjects", "Objects",
     "⌚ 📱 📲 💻 ⌨ 🖥 🖨 🖱 🖲 🕹 🗜 💽 💾 💿 📀 📼 📷 📸 📹 🎥 📽 🎞 📞 ☎ 📟 📠 📺 📻 🎙 🎚 🎛 ⏱ "
     "⏲ ⏰ 🕰 ⌛ ⏳ 📡 🔋 🔌 💡 🔦 🕯 🗑 🛢 💸 💵 💴 💶 💷 💰 💳 💎 ⚖ 🔧 🔨 ⚒ 🛠 ⛏ 🔩 ⚙ ⛓ 🔫 💣 "
     "🔪 🗡 ⚔ 🛡 🚬 ⚰ ⚱ 🏺 🔮 📿 💈 ⚗ 🔭 🔬 🕳 💊 💉 🌡 🚽 🚰 🚿 🛁 🛀 🛎 🔑 🗝 🚪 🛋 🛏 🛌 🖼 🛍 "
     "🛒 🎁 🎈 🎏 🎀 🎊 🎉 🎎 🏮 🎐 ✉ 📩 📨 📧 💌 📥 📤 📦 🏷 📪 📫 📬 📭 📮 📯 📜 📃 📄 📑 📊 📈 📉 "
     "🗒 🗓 📆 📅 📇 🗃 🗳 🗄 📋 📁 📂 🗂 🗞 📰 📓 📔 📒 📕 📗 📘 📙 📚 📖 🔖 🔗 📎 🖇 📐 📏 📌 📍 ✂ "
     "🖊 🖋 ✒ 🖌 🖍 📝 ✏ 🔍 🔎 🔏 🔐 🔒 🔓"},
    {"EmojiCategorySymbols", "Symbols",
     "❤ 💛 💚 💙 💜 🖤 💔 ❣ 💕 💞 💓 💗 💖 💘 💝 💟 ☮ ✝ ☪ 🕉 ☸ ✡ 🔯 🕎 ☯ ☦ 🛐 ⛎ ♈ ♉ ♊ ♋ "
     "♌ ♍ ♎ ♏ ♐ ♑ ♒ ♓ 🆔 ⚛ 🉑 ☢ ☣ 📴 📳 🈶 🈚 🈸 🈺 🈷 ✴ 🆚 💮 🉐 ㊙ ㊗ 🈴 🈵 🈹 🈲 🅰 🅱 "
     "🆎 🆑 🅾 🆘 ❌ ⭕ 🛑 ⛔ 📛 🚫 💯 💢 ♨ 🚷 🚯 🚳 🚱 🔞 📵 🚭 ❗ ❕ ❓ ❔ ‼ ⁉ 🔅 🔆 〽 ⚠ 🚸 🔱 "
     "⚜ 🔰 ♻ ✅ 🈯 💹 ❇ ✳ ❎ 🌐 💠 Ⓜ 🌀 💤 🏧 🚾 ♿ 🅿 🈳 🈂 🛂 🛃 🛄 🛅 🚹 🚺 🚼 🚻 🚮 🎦 📶 🈁 "
     "🔣 ℹ 🔤 🔡 🔠 🆖 🆗 🆙 🆒 🆕 🆓 🔟 🔢 ▶ ⏸ ⏯ ⏹ ⏺ ⏭ ⏮ ⏩ ⏪ ⏫ ⏬ ◀ 🔼 🔽 ➡ ⬅ ⬆ ⬇ ↗ "
     "↘ ↙ ↖ ↕ ↔ ↪ ↩ ⤴ ⤵ 🔀 🔁 🔂 🔄 🔃 🎵 🎶 ➕ ➖ ➗ ✖ 💲 💱 ™ © ® 〰 ➰ ➿ 🔚 🔙 🔛 🔝 "
     "🔜 ✔ ☑ 🔘 ⚪ ⚫ 🔴 🔵 🔺 🔻 🔸 🔹 🔶 🔷 🔳 🔲 ▪ ▫ ◾ ◽ ◼ ◻ ⬛ ⬜ 🔈 🔇 🔉 🔊 🔔 🔕 📣 📢 "
     "💬 💭 🗯 ♠ ♣ ♥ ♦ 🃏 🎴 🀄 🕐 🕑 🕒 🕓 🕔 🕕 🕖 🕗 🕘 🕙 🕚 🕛"},
    {"EmojiCategoryFlags", "Flags", ""},
}};

// Only the first code point is tested, and char32At joins a surrogate pair into one. For example 👍
// (U+1F44D) is a modifier base and gives 2, the value that marks an emoji taking skin tones, while
// 😀 gives 0.
int variantMaskOf(std::string_view emoji) {
    const UChar32 first = ns::utf16::fromUtf8(emoji).char32At(0);
    return u_hasBinaryProperty(first, UCHAR_EMOJI_MODIFIER_BASE) ? 2 : 0;
}

std::vector<KeyboardEmojiItem> itemsOf(std::string_view emoji) {
    std::vector<KeyboardEmojiItem> items;
    // Leaving early guarantees that an empty text gives no items, whatever split makes of it.
    if (emoji.empty()) {
        return items;
    }
    for (std::string& piece : wrapper::split(emoji, " ")) {
        // The mask has to be computed before the piece is moved into the item, because the move
        // may leave the string empty.
        const int variantMask = variantMaskOf(piece);
        items.push_back({std::move(piece), variantMask});
    }
    return items;
}

/// The two regional indicator letters of a region code.
std::string flagOf(std::string_view region) {
    icu::UnicodeString flag;
    for (const char letter : region) {
        // The indicator letters follow each other from U+1F1E6 for A, so "DE" becomes U+1F1E9 and
        // U+1F1EA. The sum is right only for capital letters A to Z.
        flag.append(static_cast<UChar32>(0x1F1E6 + (letter - 'A')));
    }
    return ns::utf16::toUtf8(flag);
}

bool isFlagEmoji(const std::string& flag) {
    const icu::UnicodeString units = ns::utf16::fromUtf8(flag);
    // Any two indicator letters can be joined, but not every pair is a recommended flag. This
    // property belongs to the whole sequence, so the full string is passed and not a single code
    // point.
    return u_stringHasBinaryProperty(units.getBuffer(), units.length(), UCHAR_RGI_EMOJI_FLAG_SEQUENCE);
}

class BuiltInKeyboardEmojiData final : public KeyboardEmojiData {
public:
    BuiltInKeyboardEmojiData() {
        // Every row is kept, empty ones too, so that an index means the same in categories_ and in
        // kCategories.
        for (const CategoryTable& table : kCategories) {
            categories_.push_back({std::string(table.name), itemsOf(table.emoji)});
        }
    }

    int numberOfCategories() const override { return static_cast<int>(categories_.size()); }

    // Returns a copy, so a caller can replace the emoji of its category without changing the
    // shared data. An index out of range gives an empty category.
    KeyboardEmojiCategory categoryForType(int type) const override {
        return isCategory(type) ? categories_[static_cast<std::size_t>(type)] : KeyboardEmojiCategory{};
    }

    std::string displayName(int type) const override {
        return isCategory(type) ? std::string(kCategories[static_cast<std::size_t>(type)].displayName) : std::string();
    }

    std::vector<std::string> computeEmojiFlagsSortedByLanguage() const override {
        // The language is read on each call and nothing is cached, so the next call follows a
        // changed default locale.
        const icu::Locale& language = icu::Locale::getDefault();
        std::vector<std::pair<icu::UnicodeString, std::string>> flags;
        // The ICU list has no count; a null pointer ends it.
        for (const char* const* region = uloc_getISOCountries(); *region != nullptr; ++region) {
            std::string flag = flagOf(*region);
            if (isFlagEmoji(flag)) {
                icu::UnicodeString name;
                // A locale with a region but no language is used just to look up the region's
                // name: "DE" gives "Germany" in English and "Deutschland" in German.
                icu::Locale("", *region).getDisplayCountry(language, name);
                flags.emplace_back(name, std::move(flag));
            }
        }
        sortByName(flags, language);
        std::vector<std::string> sorted;
        for (auto& [name, flag] : flags) {
            sorted.push_back(std::move(flag));
        }
        return sorted;
    }

private:
    bool isCategory(int type) const { return type >= 0 && type < numberOfCategories(); }

    static void sortByName(std::vector<std::pair<icu::UnicodeString, std::string>>& flags, const icu::Locale& language) {
        UErrorCode status = U_ZERO_ERROR;
        // A collator orders names by the rules of the language, where a plain comparison would go
        // by code units and put accented letters after Z.
        const std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(language, status));
        if (U_FAILURE(status)) {
            KVR_LOGW("no collation for {}: {}; flags keep region order", language.getName(), u_errorName(status));
            return;
        }
        // The stable sort keeps flags with equal names in region order.
        std::stable_sort(flags.begin(), flags.end(), [&](const auto& left, const auto& right) {
            UErrorCode compared = U_ZERO_ERROR;
            return collator->compare(left.first, right.first, compared) == UCOL_LESS;
        });
    }

    std::vector<KeyboardEmojiCategory> categories_;
};

} // namespace

const KeyboardEmojiData& KeyboardEmojiData::builtIn() {
    // Made on the first call and kept until the program ends, so callers may hold the reference or
    // a pointer to it.
    static const BuiltInKeyboardEmojiData shared;
    return shared;
}

} // namespace kvr
