#pragma once
// The picker's first screen: the library's albums that the picker's filter leaves non-empty, each
// row with its poster, name and count. As soon as the camera roll arrives its grid is pushed
// without animation, so the picker opens on it with "相册" as the way back. Refused access and an
// empty library show their full-screen states; "取消" ends the picking (or, while re-choosing,
// returns to a new create-feed screen).
#include "media/PhotoLibrary.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/ViewController.h"

#include <memory>
#include <vector>

namespace kvr {

class SLAssetGroupViewCell : public ui::TableViewCell {
public:
    explicit SLAssetGroupViewCell(std::string reuseIdentifier);
    void bind(const media::AssetsGroupPtr& group);
    const media::AssetsGroupPtr& assetsGroup() const { return assetsGroup_; }

private:
    media::AssetsGroupPtr assetsGroup_;
};

class SLAssetGroupViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    SLAssetGroupViewController();

    /// The one photo library of the run (the cache manager's).
    static media::PhotoLibrary& defaultAssetsLibrary();

    const std::vector<media::AssetsGroupPtr>& groups() const { return groups_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

    void showGroupDetail(const media::AssetsGroupPtr& group);
    void reloadData();
    void backToCreateFeed();
    /// The action of "取消".
    void dismiss();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override;
    void didSelectRow(ui::TableView&, ui::IndexPath path) override;

private:
    void loadGroups();
    void groupArrived(const media::AssetsGroupPtr& group);
    void showNotAllowed();
    void showNoAssets();
    void setUpButtons();

    media::PhotoLibrary* assetsLibrary_ = nullptr;
    std::vector<media::AssetsGroupPtr> groups_;
    std::shared_ptr<ui::TableView> tableView_;
};

} // namespace kvr
