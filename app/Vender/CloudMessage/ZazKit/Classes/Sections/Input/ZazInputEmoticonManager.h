#pragma once
// The chat kit's emoticons and stickers. The emoticon catalogs come from the property list
// "Emoticon/Emoji/emoji.plist" of the kit's resource bundle, read once per run: a list of catalogs,
// each {"info": {"id", "title", "normal", "pressed"}, "data": [{"id", "tag", "file"}, ...]}. An
// entry without an id stays out of the list and the id map but is found by its tag; a later entry
// with the same id or tag replaces the earlier one in that map, and both stay listed. Parts of the
// file of the wrong type are skipped with one log line; a missing or unreadable file gives no
// catalogs. Sticker catalogs are read afresh at each call from the folders of "Emoticon/Chartlet"
// (links are not followed). Lookups are exact, letter case included.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct ZazInputEmoticon {
    std::string emoticonID;
    /// The bracketed name that stands for it in message text; stickers have none.
    std::string tag;
    /// The picture: a named picture "<bundle>/Emoticon/Emoji/<file>", or a sticker file's path.
    std::string filename;
};
using ZazInputEmoticonPtr = std::shared_ptr<ZazInputEmoticon>;

/// Page geometry of a catalog on a keyboard of width W.
struct ZazInputEmoticonLayout {
    long rows = 0;
    long columes = 0;
    long itemCountInPage = 0;
    double cellWidth = 0;
    double cellHeight = 0;
    double imageWidth = 0;
    double imageHeight = 0;
    bool emoji = false;

    /// 3 rows of 43-point pictures in 46-point rows; the last slot of a page is the delete key.
    static ZazInputEmoticonLayout initEmojiLayout(double width);
    /// 2 rows of 70-point stickers in 76-point rows.
    static ZazInputEmoticonLayout initCharletLayout(double width);
};

struct ZazInputEmoticonCatalog {
    std::string catalogID;
    std::string title;
    std::vector<ZazInputEmoticonPtr> emoticons;
    std::map<std::string, ZazInputEmoticonPtr> id2Emoticons;
    std::map<std::string, ZazInputEmoticonPtr> tag2Emoticons;
    std::string icon;
    std::string iconPressed;
    /// Set by the keyboard for its width.
    std::optional<ZazInputEmoticonLayout> layout;
    long pagesCount = 0;
};
using ZazInputEmoticonCatalogPtr = std::shared_ptr<ZazInputEmoticonCatalog>;

class ZazInputEmoticonManager {
public:
    static ZazInputEmoticonManager& sharedManager();
    /// Reads the catalog file again on the next use (tests).
    static void resetSharedManager();

    const std::vector<ZazInputEmoticonCatalogPtr>& catalogs() const { return catalogs_; }
    ZazInputEmoticonCatalogPtr emoticonCatalog(const std::string& catalogID) const;
    ZazInputEmoticonPtr emoticonByTag(const std::string& tag) const;
    ZazInputEmoticonPtr emoticonByID(const std::string& emoticonID) const;
    /// The emoticon of the first catalog with that id (the search ends there).
    ZazInputEmoticonPtr emoticonByCatalogID(const std::string& catalogID, const std::string& emoticonID) const;
    /// The sticker catalogs, one per folder of "Emoticon/Chartlet", by folder name.
    std::vector<ZazInputEmoticonCatalogPtr> loadChartletEmoticonCatalog() const;

    ZazInputEmoticonManager();

private:
    std::vector<ZazInputEmoticonCatalogPtr> catalogs_;
};

} // namespace kvr
