/*
 * Turns one JSON entry into a checked ImageAsset, or into nothing and a log line. readEntry()
 * takes the kind and the size first, since every kind has them; the kind then decides which other
 * keys are required, optional or not looked at. The small readers throw BadEntry at the first
 * fault, so no half-filled asset gets out, and read() alone catches it. The functions share no
 * state, so entries can be read in any order.
 */
#include "ui/ImageAsset.h"

#include "foundation/Log.h"
#include "foundation/Utf16.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace ui {
namespace {

// A fault of one entry; caught by read(), which logs it once with the entry's name.
struct BadEntry : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const nlohmann::json& member(const nlohmann::json& entry, const char* key)
{
    const auto found = entry.find(key);
    if (found == entry.end())
        throw BadEntry(fmt::format("no \"{}\"", key));
    return *found;
}

std::string text(const nlohmann::json& entry, const char* key)
{
    const auto& value = member(entry, key);
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        throw BadEntry(fmt::format("\"{}\" is not a text", key));
    return value.get<std::string>();
}

Color color(const nlohmann::json& value, const char* key)
{
    const auto parsed = value.is_string() ? Color::fromHexString(value.get_ref<const std::string&>()) : std::nullopt;
    if (!parsed)
        throw BadEntry(fmt::format("\"{}\" holds {}, not a colour", key, value.dump()));
    return *parsed;
}

double number(const nlohmann::json& value, const char* key, double low, double high)
{
    // A value that is no number becomes NAN, for which both comparisons below are false, so the
    // one negated test refuses it too. With 0 and kMaxSide as limits, 0 is refused and 2048
    // accepted.
    const double read = value.is_number() ? value.get<double>() : NAN;
    if (!(read > low && read <= high))
        throw BadEntry(fmt::format("\"{}\" holds {}, not a number above {} and up to {}", key, value.dump(), low, high));
    return read;
}

Size size(const nlohmann::json& entry)
{
    const auto& value = member(entry, "size");
    if (!value.is_array() || value.size() != 2)
        throw BadEntry("\"size\" is not [width, height]");
    return {number(value[0], "size", 0, ImageAsset::kMaxSide), number(value[1], "size", 0, ImageAsset::kMaxSide)};
}

// `fewest` is 1 where a flat colour will do and 2 where a gradient is needed, which with the upper
// limit means exactly two.
std::vector<Color> colors(const nlohmann::json& entry, size_t fewest)
{
    const auto& value = member(entry, "colors");
    if (!value.is_array() || value.size() < fewest || value.size() > 2)
        throw BadEntry(fmt::format("\"colors\" is not a list of {} to 2 colours", fewest));
    std::vector<Color> read;
    for (const auto& item : value)
        read.push_back(color(item, "colors"));
    return read;
}

bool horizontal(const nlohmann::json& entry)
{
    // Fetched as JSON and not as a string, so that a value of another type, such as 3, fails the
    // comparison below and is reported as a BadEntry.
    const auto direction = entry.value("direction", nlohmann::json("vertical"));
    if (direction != "vertical" && direction != "horizontal")
        throw BadEntry(fmt::format("\"direction\" holds {}", direction.dump()));
    return direction == "horizontal";
}

// "1F1E8 1F1F3" as UTF-8 text; every part a code point that is not a surrogate.
std::string codepoints(const nlohmann::json& entry)
{
    const auto written = text(entry, "codepoints");
    icu::UnicodeString characters;
    size_t start = 0;
    while ((start = written.find_first_not_of(' ', start)) != std::string::npos) {
        // The last part has no blank after it: find() gives npos, cut here to the length. For
        // "1F1E8 1F1F3" the parts are [0, 5) and [6, 11).
        const auto end = std::min(written.find(' ', start), written.size());
        const auto part = written.substr(start, end - start);
        uint32_t value = 0;
        // from_chars takes no "0x" and stops at the first character it cannot use, so "0x1F600"
        // reads as 0 with `stop` at the x and is refused; a value too big for 32 bits comes back
        // as an error.
        const auto [stop, error] = std::from_chars(part.data(), part.data() + part.size(), value, 16);
        if (error != std::errc() || stop != part.data() + part.size() || value > 0x10FFFF ||
            (value >= 0xD800 && value <= 0xDFFF))
            throw BadEntry(fmt::format("\"codepoints\" holds \"{}\", not a code point", part));
        characters.append(static_cast<UChar32>(value));
        start = end;
    }
    // text() has refused an empty string, but one of blanks alone passes it and yields no part.
    if (characters.isEmpty())
        throw BadEntry("\"codepoints\" names no code point");
    return ns::utf16::toUtf8(characters);
}

ImageAsset::Kind kind(const std::string& name)
{
    if (name == "icon")
        return ImageAsset::Kind::Icon;
    if (name == "fill")
        return ImageAsset::Kind::Fill;
    if (name == "picture")
        return ImageAsset::Kind::Picture;
    if (name == "emoji")
        return ImageAsset::Kind::Emoji;
    if (name == "pin")
        return ImageAsset::Kind::Pin;
    throw BadEntry(fmt::format("unknown kind \"{}\"", name));
}

ImageAsset readEntry(const nlohmann::json& entry)
{
    if (!entry.is_object())
        throw BadEntry("not an object");
    ImageAsset asset;
    asset.kind = kind(text(entry, "kind"));
    asset.size = size(entry);
    switch (asset.kind) {
    case ImageAsset::Kind::Icon:
        asset.glyph = text(entry, "glyph");
        asset.tint = color(member(entry, "tint"), "tint");
        // operator[] on a const object needs the key to exist, hence the contains() before it.
        if (entry.contains("template")) {
            if (!entry["template"].is_boolean())
                throw BadEntry(fmt::format("\"template\" holds {}, not true or false", entry["template"].dump()));
            asset.isTemplate = entry["template"].get<bool>();
        }
        // "shape" is read just when there is a background; without one it is not looked at.
        if (entry.contains("background")) {
            asset.background = color(entry["background"], "background");
            const auto shape = entry.value("shape", nlohmann::json("round"));
            if (shape != "round" && shape != "rounded")
                throw BadEntry(fmt::format("\"shape\" holds {}", shape.dump()));
            asset.shape = shape == "round" ? ImageAsset::Shape::Round : ImageAsset::Shape::RoundedSquare;
        }
        break;
    case ImageAsset::Kind::Fill:
        asset.colors = colors(entry, 1);
        asset.horizontal = horizontal(entry);
        if (entry.contains("radius"))
            asset.radius = number(entry["radius"], "radius", 0, ImageAsset::kMaxSide);
        if (entry.contains("glyph"))
            asset.glyph = text(entry, "glyph");
        if (entry.contains("words"))
            asset.words = text(entry, "words");
        // A tint is required as soon as there is something to draw in it: a fill with "words" and
        // no "tint" is left out whole, while a plain one needs none.
        if (entry.contains("glyph") || entry.contains("words"))
            asset.tint = color(member(entry, "tint"), "tint");
        break;
    case ImageAsset::Kind::Picture:
        asset.colors = colors(entry, 2);
        asset.horizontal = horizontal(entry);
        asset.glyph = text(entry, "glyph");
        asset.tint = color(member(entry, "tint"), "tint");
        if (entry.contains("words"))
            asset.words = text(entry, "words");
        break;
    case ImageAsset::Kind::Emoji: asset.glyph = codepoints(entry); break;
    case ImageAsset::Kind::Pin:
        asset.colors = colors(entry, 1);
        asset.tint = color(member(entry, "tint"), "tint");
        if (entry.contains("words"))
            asset.words = text(entry, "words");
        break;
    }
    return asset;
}

} // namespace

std::optional<ImageAsset> ImageAsset::read(std::string_view name, const nlohmann::json& entry)
{
    // Just BadEntry is caught, so the readers above must check a value's type before they get it:
    // a type error of the JSON library would pass through to the caller.
    try {
        return readEntry(entry);
    } catch (const BadEntry& fault) {
        KVR_LOGW("asset catalogue: the entry \"{}\" is left out: {}", name, fault.what());
    }
    return std::nullopt;
}

} // namespace ui
