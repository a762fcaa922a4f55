/*
 * Reads an album folder into asset objects once, then answers counting, the poster and enumeration
 * from that list through the current filter. The first of these calls does the reading; files
 * added to the folder later do not show in a group that was already read. Changing the filter
 * needs no new read, because it is applied again on each call.
 */
#include "media/AssetsGroup.h"

#include <algorithm>
#include <array>
#include <utility>

namespace media {
namespace {

constexpr std::array<std::pair<unsigned, const char*>, 6> kTypeTexts{{
    {AssetsGroupType::Library, "library"},
    {AssetsGroupType::Album, "album"},
    {AssetsGroupType::Event, "event"},
    {AssetsGroupType::Faces, "faces"},
    {AssetsGroupType::SavedPhotos, "savedPhotos"},
    {AssetsGroupType::PhotoStream, "photoStream"},
}};

// AllAssets leaves the switch and shares the last return, which still keeps out assets of unknown
// type.
bool passes(const Asset& asset, AssetsFilter filter)
{
    switch (filter) {
    case AssetsFilter::AllPhotos: return asset.type() == AssetType::Photo;
    case AssetsFilter::AllVideos: return asset.type() == AssetType::Video;
    case AssetsFilter::AllAssets: break;
    }
    return asset.type() != AssetType::Unknown;
}

} // namespace

AssetsGroup::AssetsGroup(std::filesystem::path folder, std::string name, unsigned type)
    : folder_(std::move(folder)), name_(std::move(name)), type_(type)
{
}

// Only an exact value matches, so a combined mask such as Library | Album (3) gives "album".
std::string AssetsGroup::typeText(unsigned type)
{
    for (const auto& [value, text] : kTypeTexts) {
        if (value == type)
            return text;
    }
    return "album";
}

unsigned AssetsGroup::typeOfText(const std::string& text)
{
    for (const auto& [value, name] : kTypeTexts) {
        if (text == name)
            return value;
    }
    return AssetsGroupType::Album;
}

std::vector<AssetPtr> AssetsGroup::filteredAssets() const
{
    if (!read_) {
        // Asset objects are made once per album object, so flags attached to them stay.
        std::vector<std::filesystem::path> files;
        std::error_code error;
        // With the error code, a folder that does not exist yields no entries instead of throwing;
        // the group then counts as read and stays empty.
        for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
            if (entry.is_regular_file(error) && Asset::typeOfFile(entry.path()) != AssetType::Unknown)
                files.push_back(entry.path());
        }
        // Directory order is unspecified. The sort is what lets the poster take the last asset as
        // the newest.
        std::sort(files.begin(), files.end());
        for (auto& file : files) {
            // Worked out first, because the path is moved away on the next line.
            const AssetType type = Asset::typeOfFile(file);
            assets_.push_back(std::make_shared<Asset>(std::move(file), type));
        }
        read_ = true;
    }
    std::vector<AssetPtr> kept;
    std::copy_if(assets_.begin(), assets_.end(), std::back_inserter(kept), [this](const AssetPtr& asset) { return passes(*asset, filter_); });
    return kept;
}

size_t AssetsGroup::numberOfAssets() const { return filteredAssets().size(); }

ui::ImagePtr AssetsGroup::posterImage() const
{
    const auto assets = filteredAssets();
    return assets.empty() ? nullptr : assets.back()->thumbnail();
}

void AssetsGroup::enumerateAssets(bool reverse, const AssetBlock& block) const
{
    auto assets = filteredAssets();
    if (reverse)
        std::reverse(assets.begin(), assets.end());
    bool stop = false;
    // The index counts visits, so with reverse the newest asset gets 0.
    for (size_t i = 0; i < assets.size() && !stop; ++i)
        block(assets[i], i, stop);
}

} // namespace media
