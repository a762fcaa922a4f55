#pragma once
// The second picker's album list: the library's albums under the screen's filter, the camera roll
// first (even when empty), any other album only when it holds something. Once the albums are known
// the camera roll's grid opens at once, without animation. A refused or empty library leaves the
// table without sections and shows no message. "Cancel" closes the whole picker.
#include "media/PhotoLibrary.h"

#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kvr {

/// One album: its poster 79 pt high, its name and its count.
class KvrAssetsGroupTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kPosterHeight = 79;
    explicit KvrAssetsGroupTableViewCell(std::string reuseIdentifier);
    void configWithALAssetsGroup(const media::AssetsGroupPtr& group);
};

class KvrAssetsGroupViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "KvrAssetsGroupTableViewCellId";
    static constexpr double kRowHeight = 90;
    /// What the enumeration found: albums, none, or a refusal of access.
    enum LibraryType : uint64_t { kAlbumsFound = 0, kNoAlbum = 1, kAccessRefused = 2 };

    /// No filter: every item counts.
    KvrAssetsGroupViewController() = default;
    /// 0 and 2 photos, 1 videos, 3 everything; 4 and above set no filter.
    explicit KvrAssetsGroupViewController(uint64_t assetsFilterType);

    /// The filter that picks an album's items for type 0 to 3; none above.
    static std::optional<media::AssetsFilter> filterOfType(uint64_t assetsFilterType);

    const std::optional<media::AssetsFilter>& assetsFilter() const { return assetsFilter_; }
    const std::vector<media::AssetsGroupPtr>& assetsGroupList() const { return assetsGroupList_; }
    uint64_t alAssetsLibraryType() const { return alAssetsLibraryType_; }
    const std::shared_ptr<ui::TableView>& tableView();
    media::PhotoLibrary& assetsLibrary();

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    long numberOfSections(ui::TableView&) override;
    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    void didSelectRow(ui::TableView&, ui::IndexPath path) override;

private:
    void enumerateGroups();
    void groupArrived(const media::AssetsGroupPtr& group);
    void enumerationEnded();
    void enumerationRefused();

    std::optional<media::AssetsFilter> assetsFilter_;
    std::vector<media::AssetsGroupPtr> assetsGroupList_;
    media::PhotoLibrary* assetsLibrary_ = nullptr;
    std::shared_ptr<ui::TableView> tableView_;
    uint64_t alAssetsLibraryType_ = kAlbumsFound;
};

} // namespace kvr
