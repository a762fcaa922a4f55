#pragma once
// A row of the picker's grid and its parts. A row (SLAssetViewCell) holds one view per element:
// the camera tile (a PhotoContainView with a button) or a thumbnail (SLAssetView), whose check box
// (SLTapAssetView) sits in its top-right corner unless the grid picks single photos. Each part
// reports to the part above it through a weak delegate.
#include "Vender/KvrAssetsPicker/SLAssetList.h"

#include "ui/ImageView.h"
#include "ui/IndexPath.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>

namespace kvr {

class SLTapAssetViewDelegate {
public:
    virtual ~SLTapAssetViewDelegate() = default;
    virtual void touchSelect(bool selected) = 0;
    virtual bool shouldTap() = 0;
};

class SLAssetViewDelegate {
public:
    virtual ~SLAssetViewDelegate() = default;
    virtual bool shouldSelectAsset(const media::AssetPtr& asset) = 0;
    virtual void touchTapAssetForFullscreen(const media::AssetPtr& asset) = 0;
    virtual void tapSelectHandle(bool selected, const media::AssetPtr& asset) = 0;
};

class SLAssetViewCellDelegate {
public:
    virtual ~SLAssetViewCellDelegate() = default;
    virtual bool shouldSelectAsset(const media::AssetPtr& asset) = 0;
    virtual void didSelectAsset(const media::AssetPtr& asset) = 0;
    virtual void didDeselectAsset(const media::AssetPtr& asset) = 0;
    virtual void touchTapAssetForFullscreen(const media::AssetPtr& asset) = 0;
    virtual void takePhoto() = 0;
};

/// The check box: 40 x 40 points with a 23 x 23 mark at (width - 27, 4).
class SLTapAssetView : public ui::View {
public:
    explicit SLTapAssetView(ui::Rect frame);

    bool selected() const { return selected_; }
    /// While disabled no box shows and the flag stays.
    void setSelected(bool selected);
    bool disabled() const { return disabled_; }
    void setDisabled(bool disabled);
    std::weak_ptr<SLTapAssetViewDelegate> delegate;
    const std::shared_ptr<ui::ImageView>& selectView() const { return selectView_; }

    void touchesEnded(const ui::Touches& touches) override;
    bool takesTouches() const override { return true; }

    static ui::ImagePtr checkedImage();
    static ui::ImagePtr uncheckedImage();

private:
    bool selected_ = false;
    bool disabled_ = false;
    std::shared_ptr<ui::ImageView> selectView_;
};

/// One thumbnail: the asset's square thumbnail, cut off the main queue.
class SLAssetView : public ui::View, public SLTapAssetViewDelegate {
    struct Passkey {};

public:
    static std::shared_ptr<SLAssetView> initWithFrame(ui::Rect frame, bool singleSelect);
    SLAssetView(Passkey, ui::Rect frame);

    /// Shows the asset; the box is disabled when the filter rejects it, then selected as given.
    void bind(const media::AssetPtr& asset, const std::function<bool(const media::Asset&)>& selectionFilter, bool selected);
    const media::AssetPtr& asset() const { return asset_; }
    const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<SLTapAssetView>& tapAssetView() const { return tapAssetView_; }
    std::weak_ptr<SLAssetViewDelegate> delegate;

    void touchesEnded(const ui::Touches& touches) override;
    bool takesTouches() const override { return true; }
    void touchSelect(bool selected) override;
    bool shouldTap() override;

private:
    media::AssetPtr asset_;
    uint64_t binding_ = 0;
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<SLTapAssetView> tapAssetView_;
};

/// The camera tile's container.
class PhotoContainView : public ui::View {
public:
    using ui::View::View;
};

class SLAssetViewCell : public ui::TableViewCell, public SLAssetViewDelegate {
public:
    explicit SLAssetViewCell(std::string reuseIdentifier);

    std::weak_ptr<SLAssetViewCellDelegate> delegate;
    /// The grid's current selection, read to check re-bound thumbnails.
    SLAssetSelectionPtr selection;

    /// Shows the row's elements: views already there are re-bound (those past the elements
    /// removed); missing ones are made. Thumbnails sit from x = 2 at one thumbnail plus the spacing
    /// apart, so a partly filled row starts at the left like a full one.
    void bind(const SLGridElements& elements, const std::function<bool(const media::Asset&)>& selectionFilter,
              double minimumInteritemSpacing, double minimumLineSpacing, bool singleSelect, ui::IndexPath indexPath);
    void showCamera();

    bool shouldSelectAsset(const media::AssetPtr& asset) override;
    void touchTapAssetForFullscreen(const media::AssetPtr& asset) override;
    void tapSelectHandle(bool selected, const media::AssetPtr& asset) override;

private:
    std::shared_ptr<ui::View> makeCameraTile(ui::Rect frame);
    std::shared_ptr<SLAssetView> makeAssetView(ui::Rect frame, bool singleSelect);
    bool isSelected(const media::AssetPtr& asset) const { return selection && isInSelection(*selection, asset); }
};

} // namespace kvr
