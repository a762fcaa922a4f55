/*
 * Loads emoticon catalogs from a property list and sticker catalogs from folders, finds emoticons
 * by id, tag or catalog, and works out how many fit on a keyboard page. The shared manager is
 * built on first use under a mutex, and its constructor reads the list into catalogs_, which no
 * method changes afterwards, so the lookups read it without a lock. Malformed parts are counted on
 * the way down through catalogOf and textAt and reported in a single log line. Sticker catalogs
 * take another path: they are built anew at each call and never join catalogs_, so the lookups do
 * not find stickers.
 */
#include "ZazInputEmoticonManager.h"

#include "Vender/CloudMessage/KvrMessage/Category/NSString+ZIZE.h"
#include "Vender/CloudMessage/ZazKit/ZazKit.h"

#include "foundation/Log.h"
#include "foundation/PropertyList.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <system_error>

namespace kvr {
namespace {

namespace fs = std::filesystem;

// The mutex guards creating and destroying the manager, not the use of a reference already handed
// out.
struct Shared {
    std::mutex mutex;
    std::unique_ptr<ZazInputEmoticonManager> manager;
};

Shared& shared()
{
    static Shared instance;
    return instance;
}

/// A text member; empty when it is missing, and counted as skipped when it has another type.
std::string textAt(const nlohmann::json& object, const char* key, int& skipped)
{
    const auto found = object.find(key);
    if (found == object.end())
        return {};
    if (!found->is_string()) {
        ++skipped;
        return {};
    }
    return found->get<std::string>();
}

// An empty file name stays empty, so a missing picture does not turn into the path of the folder
// itself.
std::string emojiPicture(const std::string& file)
{
    return file.empty() ? std::string() : ZazKit::sharedKit().bundleName() + "/Emoticon/Emoji/" + file;
}

using EmoticonIndex = std::map<std::string, ZazInputEmoticonPtr> ZazInputEmoticonCatalog::*;

// The emoticon filed under `key` in the first catalog whose `index` holds it; none for an empty key.
ZazInputEmoticonPtr firstEmoticonFiledUnder(const std::vector<ZazInputEmoticonCatalogPtr>& catalogs, EmoticonIndex index,
                                            const std::string& key)
{
    if (key.empty())
        return nullptr;
    // Catalog order decides between catalogs: the earliest one holding the key wins, although
    // inside a single catalog the later entry has replaced the earlier one.
    for (const auto& catalog : catalogs)
        if (const auto found = ((*catalog).*index).find(key); found != ((*catalog).*index).end())
            return found->second;
    return nullptr;
}

// Null is returned only when the element or its "info" is not an object. With usable "info" but no
// "data" list the catalog is still returned, without emoticons, so its tab can exist. A missing
// text member is not counted in `skipped`; a missing "data" is.
ZazInputEmoticonCatalogPtr catalogOf(const nlohmann::json& element, int& skipped)
{
    // Looking up a key in a JSON value that is not an object yields end(), so both searches may
    // run before the is_object() test.
    const auto info = element.find("info");
    const auto data = element.find("data");
    if (!element.is_object() || info == element.end() || !info->is_object()) {
        ++skipped;
        return nullptr;
    }
    auto catalog = std::make_shared<ZazInputEmoticonCatalog>();
    catalog->catalogID = textAt(*info, "id", skipped);
    catalog->title = textAt(*info, "title", skipped);
    catalog->icon = emojiPicture(textAt(*info, "normal", skipped));
    catalog->iconPressed = emojiPicture(textAt(*info, "pressed", skipped));
    if (data == element.end() || !data->is_array()) {
        ++skipped;
        return catalog;
    }
    for (const auto& entry : *data) {
        if (!entry.is_object()) {
            ++skipped;
            continue;
        }
        // The list and both maps share this one object, so a change made through one of them shows
        // in the others.
        auto emoticon = std::make_shared<ZazInputEmoticon>();
        emoticon->emoticonID = textAt(entry, "id", skipped);
        emoticon->tag = textAt(entry, "tag", skipped);
        emoticon->filename = emojiPicture(textAt(entry, "file", skipped));
        if (!emoticon->emoticonID.empty()) {
            catalog->emoticons.push_back(emoticon);
            catalog->id2Emoticons[emoticon->emoticonID] = emoticon;
        }
        if (!emoticon->tag.empty())
            catalog->tag2Emoticons[emoticon->tag] = emoticon;
    }
    return catalog;
}

std::vector<ZazInputEmoticonCatalogPtr> readCatalogFile()
{
    const auto file = ZazKit::resourceBundlePath() / "Emoticon" / "Emoji" / "emoji.plist";
    const auto root = ns::PropertyList::readFile(file);
    if (!root || !root->is_array()) {
        KVR_LOGW("the emoticon catalog file is missing or not a list of catalogs; no emoticons");
        return {};
    }
    std::vector<ZazInputEmoticonCatalogPtr> catalogs;
    int skipped = 0;
    // Null results are dropped here, which lets the lookups dereference each catalog without a
    // test.
    for (const auto& element : *root)
        if (auto catalog = catalogOf(element, skipped))
            catalogs.push_back(std::move(catalog));
    if (skipped > 0)
        KVR_LOGW("the emoticon catalog file has {} parts of the wrong type; they were skipped", skipped);
    return catalogs;
}

/// The entries of `folder` of one kind, by name; links are left out.
std::vector<fs::path> entriesOf(const fs::path& folder, fs::file_type type)
{
    std::vector<fs::path> entries;
    std::error_code error;
    // A folder that cannot be opened sets `error` and gives an empty list. A failed status check
    // only leaves that entry out, because increment() overwrites `error` before the loop tests it
    // again.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->symlink_status(error).type() == type)
            entries.push_back(it->path());
    // Directory iteration has no defined order; sorting keeps the order of catalogs and stickers
    // the same from call to call.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The folder name serves as the catalog id, "content" holds the stickers and "icon" the tab
// pictures. Title, tags and both maps stay empty.
ZazInputEmoticonCatalogPtr stickerCatalog(const fs::path& folder)
{
    auto catalog = std::make_shared<ZazInputEmoticonCatalog>();
    catalog->catalogID = folder.filename().string();
    for (const auto& file : entriesOf(folder / "content", fs::file_type::regular)) {
        auto sticker = std::make_shared<ZazInputEmoticon>();
        sticker->emoticonID = fs::path(zize::stringByDeletingPictureResolution(file.filename().string())).stem().string();
        sticker->filename = file.string();
        catalog->emoticons.push_back(std::move(sticker));
    }
    for (const auto& file : entriesOf(folder / "icon", fs::file_type::regular)) {
        const auto stem = fs::path(zize::stringByDeletingPictureResolution(file.filename().string())).stem().string();
        // Files with other endings are ignored. If several match the same ending, the last in name
        // order is kept.
        if (stem.ends_with("normal"))
            catalog->icon = file.string();
        else if (stem.ends_with("highlighted"))
            catalog->iconPressed = file.string();
    }
    return catalog;
}

} // namespace

// 16 points of the width are kept out of the cells, and the rest is shared evenly among the
// columns. For a width of 375, 359 / 43 gives 8 columns, 3 * 8 - 1 = 23 emoticons a page and cells
// 44.875 wide. Below a width of 59 there is no column: cellWidth is 0 and itemCountInPage is
// negative, so it cannot serve as a page size.
ZazInputEmoticonLayout ZazInputEmoticonLayout::initEmojiLayout(double width)
{
    ZazInputEmoticonLayout layout;
    layout.rows = 3;
    layout.columes = static_cast<long>(std::floor((width - 16) / 43));
    layout.itemCountInPage = layout.columes * 3 - 1;
    layout.cellWidth = layout.columes > 0 ? (width - 16) / static_cast<double>(layout.columes) : 0;
    layout.cellHeight = 46;
    layout.imageWidth = 43;
    layout.imageHeight = 43;
    layout.emoji = true;
    return layout;
}

// Works as initEmojiLayout does, but gives up no slot to a delete key. For a width of 375, 359 /
// 70 gives 5 columns, 10 stickers a page and cells 71.8 wide. At least 86 points are needed for
// one column.
ZazInputEmoticonLayout ZazInputEmoticonLayout::initCharletLayout(double width)
{
    ZazInputEmoticonLayout layout;
    layout.rows = 2;
    layout.columes = static_cast<long>(std::floor((width - 16) / 70));
    layout.itemCountInPage = layout.columes * 2;
    layout.cellWidth = layout.columes > 0 ? (width - 16) / static_cast<double>(layout.columes) : 0;
    layout.cellHeight = 76;
    layout.imageWidth = 70;
    layout.imageHeight = 70;
    layout.emoji = false;
    return layout;
}

ZazInputEmoticonManager::ZazInputEmoticonManager() : catalogs_(readCatalogFile()) {}

ZazInputEmoticonManager& ZazInputEmoticonManager::sharedManager()
{
    auto& state = shared();
    // The catalog file is read while the lock is held, so a second thread waits for the finished
    // manager instead of reading the file too.
    std::lock_guard lock(state.mutex);
    if (!state.manager)
        state.manager = std::make_unique<ZazInputEmoticonManager>();
    return *state.manager;
}

// A reference from sharedManager() must not be used past this call, since the manager behind it is
// destroyed. Catalogs and emoticons held by shared pointer live on. The parser's cached tokens are
// not touched; ZazInputEmoticonParser::resetCurrentParser() drops those.
void ZazInputEmoticonManager::resetSharedManager()
{
    auto& state = shared();
    std::lock_guard lock(state.mutex);
    state.manager.reset();
}

// The first catalog with the id wins. An empty id is not refused here and matches a catalog whose
// "info" has no id.
ZazInputEmoticonCatalogPtr ZazInputEmoticonManager::emoticonCatalog(const std::string& catalogID) const
{
    const auto found = std::find_if(catalogs_.begin(), catalogs_.end(),
                                    [&](const auto& catalog) { return catalog->catalogID == catalogID; });
    return found == catalogs_.end() ? nullptr : *found;
}

ZazInputEmoticonPtr ZazInputEmoticonManager::emoticonByTag(const std::string& tag) const
{
    return firstEmoticonFiledUnder(catalogs_, &ZazInputEmoticonCatalog::tag2Emoticons, tag);
}

ZazInputEmoticonPtr ZazInputEmoticonManager::emoticonByID(const std::string& emoticonID) const
{
    return firstEmoticonFiledUnder(catalogs_, &ZazInputEmoticonCatalog::id2Emoticons, emoticonID);
}

ZazInputEmoticonPtr ZazInputEmoticonManager::emoticonByCatalogID(const std::string& catalogID, const std::string& emoticonID) const
{
    // Without this test an empty catalog id would match a catalog that has no id of its own.
    if (catalogID.empty() || emoticonID.empty())
        return nullptr;
    const auto catalog = emoticonCatalog(catalogID);
    if (!catalog)
        return nullptr;
    const auto found = catalog->id2Emoticons.find(emoticonID);
    return found == catalog->id2Emoticons.end() ? nullptr : found->second;
}

// Each call makes new objects, so stickers from two calls must be compared by id, not by pointer.
// A folder without stickers still gives a catalog, an empty one.
std::vector<ZazInputEmoticonCatalogPtr> ZazInputEmoticonManager::loadChartletEmoticonCatalog() const
{
    std::vector<ZazInputEmoticonCatalogPtr> catalogs;
    for (const auto& folder : entriesOf(ZazKit::resourceBundlePath() / "Emoticon" / "Chartlet", fs::file_type::directory))
        catalogs.push_back(stickerCatalog(folder));
    return catalogs;
}

} // namespace kvr
