#pragma once
// The second picker's grid of one album, newest first, four squares to a row. In the video picker
// a chosen video is copied out of the library as "temp.mov" in the client's temporary folder and
// opened in the system video editor; the edited video goes on to the trimming screen (an editor
// failure leaves the editor open). In the photo picker a choice does nothing.
#include "media/AssetExportSession.h"
#include "media/AssetsGroup.h"

#include "ui/CollectionView.h"
#include "ui/CollectionViewDataSource.h"
#include "ui/VideoEditorController.h"
#include "ui/ViewController.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace kvr {

class KvrAssetsPickerViewController : public ui::ViewController,
                                      public ui::CollectionViewDataSource,
                                      public ui::CollectionViewDelegate,
                                      public ui::VideoEditorControllerDelegate {
public:
    static constexpr const char* kCellIdentifier = "KvrAssetsPickerCollectionViewCellId";

    KvrAssetsPickerViewController(media::AssetsGroupPtr alAssetsGroup, std::optional<media::AssetsFilter> alAssetsFilter);

    /// Where a chosen video is copied before editing: "temp.mov" in the temporary folder of the data root.
    static std::filesystem::path exportPath();
    /// The side of a square for the main screen: (width - 3) / 4.
    static double itemSide();

    const media::AssetsGroupPtr& alAssetsGroup() const { return alAssetsGroup_; }
    const std::optional<media::AssetsFilter>& alAssetsFilter() const { return alAssetsFilter_; }
    const std::vector<media::AssetPtr>& dataSource() const { return dataSource_; }
    const std::shared_ptr<ui::CollectionView>& collectionView();

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    long numberOfItems(ui::CollectionView&, long section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView&, ui::IndexPath path) override;
    void didSelectItem(ui::CollectionView&, ui::IndexPath path) override;

    void videoEditorControllerDidSaveEditedVideoToPath(ui::VideoEditorController& editor, const std::filesystem::path& path) override;
    void videoEditorControllerDidCancel(ui::VideoEditorController& editor) override;

private:
    void enumerateAssets();
    void exportVideo(const media::Asset& asset);
    void presentEditor(const std::filesystem::path& video);

    media::AssetsGroupPtr alAssetsGroup_;
    std::optional<media::AssetsFilter> alAssetsFilter_;
    std::vector<media::AssetPtr> dataSource_;
    std::shared_ptr<ui::CollectionView> collectionView_;
};

} // namespace kvr
