#include "devserver/GeneratedPictures.h"

#include "foundation/Digest.h"
#include "ui/AssetDrawing.h"
#include "ui/Painter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace devserver {
namespace {

constexpr std::string_view kThumbnail = "imageView2";
// The characters on generated avatars, and the icons on generated photos.
constexpr std::array<std::string_view, 12> kAvatarCharacters{"王", "李", "张", "刘", "陈", "杨",
                                                             "黄", "赵", "周", "吴", "徐", "孙"};
constexpr std::array<std::string_view, 6> kPhotoIcons{"sports_esports", "photo_camera", "landscape",
                                                      "music_note", "local_cafe", "star"};
constexpr double kJpegQuality = 0.9;

struct PictureSize {
    int width = GeneratedPictures::kDefaultSide;
    int height = GeneratedPictures::kDefaultSide;
};

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

std::optional<int> side(std::string_view digits)
{
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.front() == '+' || value < 1 ||
        value > GeneratedPictures::kMaxSide)
        return std::nullopt;
    return value;
}

// The size a thumbnail suffix asks for; nothing when it names a side that is not a whole number
// from 1 to kMaxSide. Queries of other kinds keep the default size.
std::optional<PictureSize> sizeAskedBy(std::string_view query)
{
    const auto parts = split(query, '/');
    if (parts.front() != kThumbnail)
        return PictureSize{};
    std::optional<int> width;
    std::optional<int> height;
    for (size_t i = 2; i < parts.size(); i += 2) {
        if (parts[i] != "w" && parts[i] != "h")
            continue;
        const auto value = i + 1 < parts.size() && !parts[i + 1].empty() ? side(parts[i + 1]) : std::nullopt;
        if (!value)
            return std::nullopt;
        (parts[i] == "w" ? width : height) = value;
    }
    if (!width && !height)
        return PictureSize{};
    return PictureSize{width.value_or(*height), height.value_or(*width)};
}

// Colours and choices taken from the path's digest, so a path always gives the same picture.
class PathSeed {
public:
    explicit PathSeed(std::string_view path) : digest_(ns::Digest::sha1Hex(path)) {}

    /// A whole number from the digest's `index`th byte.
    unsigned byte(size_t index) const { return static_cast<unsigned>(std::stoul(digest_.substr(index * 2 % 40, 2), nullptr, 16)); }
    /// A bright, fairly saturated colour of a hue taken from the `index`th byte.
    ui::Color color(size_t index) const
    {
        const double hue = byte(index) / 256.0 * 6;
        const double x = 1 - std::abs(std::fmod(hue, 2) - 1);
        const std::array<std::array<double, 3>, 6> sextants{{{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}}};
        const auto& rgb = sextants[static_cast<size_t>(hue) % 6];
        constexpr double low = 0.35;
        constexpr double high = 0.85;
        return {low + rgb[0] * (high - low), low + rgb[1] * (high - low), low + rgb[2] * (high - low), 1};
    }

private:
    std::string digest_;
};

// The first character of UTF-8 `text`.
std::string firstCharacter(std::string_view text)
{
    size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return std::string(text.substr(0, length));
}

void drawAvatar(cairo_t* cairo, ui::Size size, const PathSeed& seed, std::string_view subject)
{
    // Filled edge to edge, as a photo is: a JPEG has no clear corners, and the views that show an
    // avatar round it themselves where they want it round.
    const double side = std::min(size.width, size.height);
    const ui::Rect middle{(size.width - side) / 2, (size.height - side) / 2, side, side};
    ui::paint::setColor(cairo, seed.color(0));
    cairo_paint(cairo);
    ui::TextLayoutRequest character;
    character.text = ui::AttributedString(subject.empty() ? std::string(kAvatarCharacters[seed.byte(1) % kAvatarCharacters.size()])
                                                          : firstCharacter(subject));
    character.font = ui::Font::boldSystemFont(side * 0.45);
    ui::paint::text(cairo, character, ui::Color::whiteColor(), middle, ui::TextAlignment::Center);
}

void drawPhoto(cairo_t* cairo, ui::Size size, const PathSeed& seed, std::string_view subject)
{
    const ui::Rect whole{{0, 0}, size};
    ui::asset::fill(cairo, whole, {seed.color(0), seed.color(1)}, seed.byte(2) % 2 == 0);
    if (!subject.empty()) {
        ui::TextLayoutRequest name;
        name.text = ui::AttributedString(std::string(subject));
        name.font = ui::Font::boldSystemFont(std::min(size.width, size.height) * 0.2);
        ui::paint::text(cairo, name, ui::Color::whiteColor(), whole, ui::TextAlignment::Center);
        return;
    }
    const double side = std::min(size.width, size.height) * 0.4;
    ui::asset::drawGlyph(cairo, ui::asset::kIconFamily, kPhotoIcons[seed.byte(3) % kPhotoIcons.size()],
                         {whole.midX() - side / 2, whole.midY() - side / 2, side, side}, ui::Color::white(1, 0.9));
}

// A category's small mark ("-icon" pictures, shown 14 points high on a row): the first character of
// its subject, as large as the mark, so it can still be read there.
void drawMark(cairo_t* cairo, ui::Size size, const PathSeed& seed, std::string_view subject)
{
    const ui::Rect whole{{0, 0}, size};
    ui::asset::fill(cairo, whole, {seed.color(0), seed.color(1)}, seed.byte(2) % 2 == 0);
    ui::TextLayoutRequest mark;
    mark.text = ui::AttributedString(firstCharacter(subject));
    mark.font = ui::Font::boldSystemFont(std::min(size.width, size.height) * 0.6);
    ui::paint::text(cairo, mark, ui::Color::whiteColor(), whole, ui::TextAlignment::Center);
}

} // namespace

GeneratedPicture GeneratedPictures::make(std::string_view path, std::string_view query, std::string_view subject)
{
    const auto name = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
    const bool png = name.ends_with(".png");
    if (!png && !name.ends_with(".jpg") && !name.ends_with(".jpeg"))
        return {404, "text/plain", "not a picture"};
    const auto size = sizeAskedBy(query);
    if (!size)
        return {400, "text/plain", "bad thumbnail size"};

    const PathSeed seed(path);
    const bool avatar = name.find("avatar") != std::string_view::npos;
    const auto stem = name.substr(0, name.rfind('.'));
    const bool mark = stem.ends_with("-icon") && !subject.empty();
    const ui::Size points{static_cast<double>(size->width), static_cast<double>(size->height)};
    const auto image = ui::Image::draw(points, 1, [&](cairo_t* cairo) {
        if (avatar)
            drawAvatar(cairo, points, seed, subject);
        else if (mark)
            drawMark(cairo, points, seed, subject);
        else
            drawPhoto(cairo, points, seed, subject);
    });
    auto bytes = !image ? std::string() : png ? image->pngData() : image->jpegData(kJpegQuality);
    if (bytes.empty())
        return {500, "text/plain", "cannot draw the picture"};
    return {200, png ? "image/png" : "image/jpeg", std::move(bytes)};
}

} // namespace devserver
