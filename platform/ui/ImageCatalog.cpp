/*
 * Maps image names to entries and hands out pictures whose drawing is put off until their pixels
 * are used. install() replaces the entries, forgets the names asked for and raises the revision in
 * one locked step; image() notes the names asked for, and settle() records whether an entry could
 * be drawn. mutex_ guards these three fields and is not recursive, so nothing called while it is
 * held may come back into the catalogue.
 */
#include "ui/ImageCatalog.h"

#include "ui/AssetDrawing.h"

#include "foundation/Files.h"
#include "foundation/JsonReader.h"
#include "foundation/Log.h"

namespace ui {
namespace {

// A catalogue file larger than this is refused.
constexpr size_t kMaxCatalogueBytes = 4 * 1024 * 1024;

} // namespace

ImageCatalog& ImageCatalog::shared()
{
    static ImageCatalog catalog;
    return catalog;
}

bool ImageCatalog::load(const std::filesystem::path& file)
{
    // A failed load returns before install(), so the entries already there stay.
    const auto bytes = ns::Files::read(file);
    if (!bytes) {
        KVR_LOGE("asset catalogue: cannot read {}", file.string());
        return false;
    }
    ns::JsonLimits limits;
    limits.maxBytes = kMaxCatalogueBytes;
    const auto catalogue = ns::JsonReader::read(*bytes, limits);
    if (!catalogue || !catalogue.value.is_object()) {
        KVR_LOGE("asset catalogue: {} is not a JSON object of entries ({})", file.string(),
                 catalogue ? "another kind of value" : catalogue.reason());
        return false;
    }
    install(catalogue.value);
    return true;
}

void ImageCatalog::install(const nlohmann::json& catalogue)
{
    std::map<std::string, ImageAsset, std::less<>> entries;
    if (catalogue.is_object()) {
        for (const auto& [name, entry] : catalogue.items()) {
            if (auto asset = ImageAsset::read(name, entry))
                entries.insert_or_assign(Image::canonicalName(name), std::move(*asset));
        }
    }
    std::lock_guard lock(mutex_);
    entries_ = std::move(entries);
    asked_.clear();
    ++revision_;
}

void ImageCatalog::clear() { install(nlohmann::json::object()); }

std::shared_ptr<Image> ImageCatalog::image(const std::string& name, double scale)
{
    std::lock_guard lock(mutex_);
    const auto entry = entries_.find(name);
    if (entry == entries_.end()) {
        if (asked_.emplace(name, Picture::Missing).second)
            KVR_LOGD("asset catalogue: no entry for the image \"{}\"; it shows as a placeholder", name);
        return nullptr;
    }
    // emplace leaves a name already noted as it is, so a Drawn or Missing result survives a second
    // request.
    asked_.emplace(name, Picture::NotDrawnYet);
    // The closure copies the entry and the revision, so it can draw without the lock, even after
    // another install(). A result from an older revision is not settled, because asked_ then
    // speaks of other entries.
    auto image = Image::drawnOnFirstUse(entry->second.size, scale, [this, name, asset = entry->second, scale, revision = revision_] {
        const auto drawn = asset::draw(asset, scale);
        std::lock_guard settling(mutex_);
        if (revision == revision_)
            settle(name, drawn != nullptr);
        return drawn ? drawn->surface() : nullptr;
    });
    return entry->second.isTemplate ? image->withRenderingMode(Image::RenderingMode::AlwaysTemplate) : image;
}

// The caller must hold mutex_. The first result stands: a later drawing of the same name, at
// another scale say, changes and logs nothing.
void ImageCatalog::settle(const std::string& name, bool drawn) const
{
    auto& picture = asked_[name];
    if (picture != Picture::NotDrawnYet)
        return;
    picture = drawn ? Picture::Drawn : Picture::Missing;
    if (!drawn)
        KVR_LOGW("asset catalogue: the image \"{}\" cannot be drawn (its font or glyph is missing); it shows as a placeholder", name);
}

std::optional<Size> ImageCatalog::sizeOf(std::string_view name) const
{
    std::lock_guard lock(mutex_);
    const auto entry = entries_.find(name);
    return entry == entries_.end() ? std::nullopt : std::optional(entry->second.size);
}

unsigned ImageCatalog::revision() const
{
    std::lock_guard lock(mutex_);
    return revision_;
}

std::set<std::string> ImageCatalog::namesAsked() const
{
    std::lock_guard lock(mutex_);
    std::set<std::string> names;
    for (const auto& [name, picture] : asked_)
        names.insert(name);
    return names;
}

std::set<std::string> ImageCatalog::namesWithoutPicture() const
{
    std::lock_guard lock(mutex_);
    std::set<std::string> names;
    for (const auto& [name, picture] : asked_) {
        // A NotDrawnYet name has an entry, since install() replaces both maps together, so at()
        // finds it. settle() writes to the same map element, so `picture` holds the result for the
        // next test.
        if (picture == Picture::NotDrawnYet)
            settle(name, asset::draw(entries_.at(name), 1) != nullptr);
        if (picture == Picture::Missing)
            names.insert(name);
    }
    return names;
}

} // namespace ui
