#pragma once
// The asset catalogue: what each image name draws (ui/ImageAsset.h), read once at start from the
// app's catalogue file, a JSON object from names to entries. `Image::named` asks it first; a name
// without an entry, or whose entry cannot be drawn, stays a labelled placeholder. An entry's
// picture is drawn when its pixels are first used. The catalogue remembers every name it was asked
// for, so a walk through the screens can list the names that have no picture.
#include "ui/Image.h"
#include "ui/ImageAsset.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace ui {

class ImageCatalog {
public:
    static ImageCatalog& shared();

    /// Reads the catalogue file through the bounded JSON reader and installs it;
    /// false, with one log line, when it is missing or not a JSON object.
    bool load(const std::filesystem::path& file);
    /// Installs the entries of `catalogue` in place of the previous ones; an entry that does not
    /// read is left out with one log line naming it. Names are filed as `Image::canonicalName`.
    void install(const nlohmann::json& catalogue);
    /// No entries, nothing remembered (tests).
    void clear();

    /// The picture of `name` at `scale`, drawn on first use; nothing when the name has no entry
    /// (one debug line, once per name). An entry whose glyph cannot be drawn gives a placeholder
    /// when it is used (one warning, once per name).
    std::shared_ptr<Image> image(const std::string& name, double scale);
    /// The size an entry of `name` asks for, drawn or not.
    std::optional<Size> sizeOf(std::string_view name) const;
    /// Changes with every install or clear, so that drawn pictures kept elsewhere are drawn again.
    unsigned revision() const;

    /// The names asked for so far, and those of them that have no picture, sorted (entries not
    /// drawn yet are drawn to tell).
    std::set<std::string> namesAsked() const;
    std::set<std::string> namesWithoutPicture() const;

private:
    enum class Picture { NotDrawnYet, Drawn, Missing };
    /// Notes whether the entry of `name` could be drawn, the first time it is known.
    void settle(const std::string& name, bool drawn) const;

    mutable std::mutex mutex_;
    std::map<std::string, ImageAsset, std::less<>> entries_;
    mutable std::map<std::string, Picture, std::less<>> asked_;
    unsigned revision_ = 0;
};

} // namespace ui
