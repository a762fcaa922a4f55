/*
 * Answers picture fetches from a cache of generated pictures and lets the fuzzer's bytes choose
 * how each answer is spoilt. answer() draws the kind of change first, gets the picture through
 * served(), which makes it on first use, and then alters a copy.
 */
#include "screen/WorldPictures.h"

#include "devserver/GeneratedPictures.h"

#include <algorithm>
#include <cstdint>

namespace fuzz {
namespace {

constexpr std::string_view kFilesPath = "/files/";
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// A side larger than any decoder here draws, and than memory holds at four bytes a pixel squared.
constexpr std::uint32_t kHugeSide = 30000;
constexpr std::size_t kHeaderBytes = 32;

// kCount is only the number of kinds. None comes first because the provider gives the lowest value
// once its bytes run out.
enum class Change { None, CutShort, OtherFormat, HugeSize, BrokenHeader, Missing, kCount };

/// Where the path of `url` starts; npos when it has no host part.
std::size_t pathStart(std::string_view url)
{
    const auto scheme = url.find("://");
    return scheme == std::string_view::npos ? scheme : url.find('/', scheme + 3);
}

void putBigEndian(std::string& bytes, std::size_t at, std::uint32_t value)
{
    // Highest byte first: 30000 is 0x7530 and is written as 00 00 75 30.
    for (int shift = 24, i = 0; shift >= 0; shift -= 8, ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> shift) & 0xFF);
}

std::uint32_t crc32(std::string_view data)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= static_cast<unsigned char>(c);
        // The bracket is all ones when the low bit is set and zero otherwise, so the polynomial is
        // applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

/// `bytes` with the picture's size in its header made kHugeSide square: a PNG's header chunk with
/// its checksum made anew (so the header reads), a JPEG's frame header.
std::string withHugeSize(std::string bytes)
{
    // 33 bytes are the 8 of the signature and the whole header chunk: length 4, type 4, data 13,
    // checksum 4.
    if (bytes.starts_with(kPngSignature) && bytes.size() >= 33) {
        putBigEndian(bytes, 16, kHugeSide);
        putBigEndian(bytes, 20, kHugeSide);
        // The checksum covers the chunk's type and data, 4 + 13 = 17 bytes from offset 12, so it
        // is computed after both sides are written.
        putBigEndian(bytes, 29, crc32(std::string_view(bytes).substr(12, 17)));
        return bytes;
    }
    // A JPEG's start of frame (baseline or progressive): marker, length, precision, height, width.
    for (std::size_t at = 2; at + 9 <= bytes.size(); ++at) {
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (static_cast<unsigned char>(bytes[at]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            // Height is at offset 5 from the marker and width at 7, two bytes each; the loop's
            // bound of 9 keeps the last write inside. Data with no such marker is returned
            // unchanged.
            for (const std::size_t field : {at + 5, at + 7}) {
                bytes[field] = static_cast<char>((kHugeSide >> 8) & 0xFF);
                bytes[field + 1] = static_cast<char>(kHugeSide & 0xFF);
            }
            break;
        }
    }
    return bytes;
}

std::string otherFormatName(const std::string& path)
{
    // "a.png" becomes "a.jpg"; "a.jpeg" becomes "a.png".
    return path.ends_with(".png") ? path.substr(0, path.size() - 4) + ".jpg" : path.substr(0, path.rfind('.')) + ".png";
}

} // namespace

bool WorldPictures::holds(std::string_view url)
{
    const auto start = pathStart(url);
    // The npos test has to come first, because substr() throws on a start past the end.
    return start != std::string_view::npos && url.substr(start).starts_with(kFilesPath);
}

const WorldPictures::Picture& WorldPictures::served(const std::string& path, const std::string& query)
{
    const auto key = std::make_pair(path, query);
    auto found = made_.find(key);
    if (found == made_.end()) {
        auto made = devserver::GeneratedPictures::make(path, query);
        found = made_.emplace(key, Picture{made.status, std::move(made.contentType), std::move(made.bytes)}).first;
    }
    // The reference stays valid as more pictures are added, since a std::map does not move its
    // elements.
    return found->second;
}

net::HttpResult WorldPictures::answer(const std::string& url, FuzzedDataProvider& bytes)
{
    // Needs a `url` that holds() accepts: without a path, pathStart() gives npos and the sum wraps
    // around.
    const auto target = url.substr(pathStart(url) + kFilesPath.size());
    const auto queryAt = target.find('?');
    const auto path = target.substr(0, queryAt);
    const auto query = queryAt == std::string::npos ? std::string() : target.substr(queryAt + 1);
    const auto change = static_cast<Change>(bytes.ConsumeIntegralInRange(0, static_cast<int>(Change::kCount) - 1));
    // A picture in the other format is cached under its own changed name, apart from the one asked
    // for.
    const auto& picture = served(change == Change::OtherFormat ? otherFormatName(path) : path, query);
    // The body is copied, so the changes below leave the cached picture whole for the next fetch.
    net::HttpResult result{std::nullopt, picture.status, picture.contentType, picture.bytes, {}};
    switch (change) {
    case Change::CutShort:
        // Both ends are possible: nothing left, or the full picture.
        result.body.resize(bytes.ConsumeIntegralInRange<std::size_t>(0, result.body.size()));
        break;
    case Change::HugeSize:
        result.body = withHugeSize(std::move(result.body));
        break;
    case Change::BrokenHeader:
        // Changes one to four bytes, possibly the same one twice. The test for an empty body keeps
        // the size minus one below from wrapping.
        for (int i = bytes.ConsumeIntegralInRange(1, 4); i > 0 && !result.body.empty(); --i) {
            const auto at = bytes.ConsumeIntegralInRange<std::size_t>(0, std::min(kHeaderBytes, result.body.size()) - 1);
            result.body[at] = static_cast<char>(bytes.ConsumeIntegral<std::uint8_t>() ^ 0x5A);
        }
        break;
    case Change::Missing:
        result.status = 404;
        result.contentType = "text/plain";
        result.body = "not found";
        break;
    default:
        break;
    }
    return result;
}

} // namespace fuzz
