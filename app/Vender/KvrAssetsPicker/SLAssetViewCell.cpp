/*
 * Draws a grid row from a list of elements and carries taps back up. Binding flows down: the row
 * reuses or makes its child views, and each thumbnail starts a background crop and sets its check
 * box. Touches flow up through weak delegates, from box to thumbnail to row to the grid, which
 * answers whether a tick is allowed and hears of the change. A counter in each thumbnail ties a
 * finished crop to the binding that asked for it.
 */
#include "Vender/KvrAssetsPicker/SLAssetViewCell.h"

#include "Vender/Category/UIKit/UIImage/UIImage+Resize.h"

#include "dispatch/GlobalQueue.h"
#include "ui/Button.h"
#include "ui/Color.h"

namespace kvr {
namespace {

constexpr double kBoxSize = 40;
constexpr double kRowStart = 2;

// The largest centred square, in pixels: 400 x 300 gives x 50, y 0 and side 300; 300 x 400 gives x
// 0, y 50 and the same side.
ui::Rect squareOf(ui::Size pixels)
{
    if (pixels.height > pixels.width)
        return {0, (pixels.height - pixels.width) / 2, pixels.width, pixels.width};
    return {(pixels.width - pixels.height) / 2, 0, pixels.height, pixels.height};
}

} // namespace

// ---- Check box ----

ui::ImagePtr SLTapAssetView::checkedImage()
{
    // Loaded on the first call and shared by the boxes afterwards.
    static const auto image = ui::Image::named("AssetsPickerChecked.png");
    return image;
}

ui::ImagePtr SLTapAssetView::uncheckedImage()
{
    static const auto image = ui::Image::named("AssetsPickerUnChecked.png");
    return image;
}

SLTapAssetView::SLTapAssetView(ui::Rect frame)
    : ui::View(frame), selectView_(std::make_shared<ui::ImageView>(ui::Rect{frame.width() - 27, 4, 23, 23}))
{
    selectView_->setImage(uncheckedImage());
    addSubview(selectView_);
}

// Must follow setDisabled, since a disabled box loses its mark here and keeps the old flag, and
// enabling a box again does not bring the mark back by itself.
void SLTapAssetView::setSelected(bool selected)
{
    if (disabled_) {
        selectView_->setImage(nullptr);
        return;
    }
    selected_ = selected;
    selectView_->setImage(selected ? checkedImage() : uncheckedImage());
}

void SLTapAssetView::setDisabled(bool disabled)
{
    disabled_ = disabled;
    if (!disabled)
        setBackgroundColor(ui::Color::clearColor());
}

void SLTapAssetView::touchesEnded(const ui::Touches&)
{
    if (disabled_)
        return;
    auto listener = delegate.lock();
    // A refusal blocks only ticking; a ticked box can be cleared even when the grid is full.
    if (listener && !listener->shouldTap() && !selected_)
        return;
    selected_ = !selected_;
    selectView_->setImage(selected_ ? checkedImage() : uncheckedImage());
    if (listener)
        listener->touchSelect(selected_);
}

// ---- Thumbnail ----

std::shared_ptr<SLAssetView> SLAssetView::initWithFrame(ui::Rect frame, bool singleSelect)
{
    auto view = std::make_shared<SLAssetView>(Passkey{}, frame);
    if (!singleSelect) {
        view->tapAssetView_ = std::make_shared<SLTapAssetView>(ui::Rect{frame.width() - kBoxSize, 0, kBoxSize, kBoxSize});
        // Shares ownership with the view but is stored weakly, so view and box form no cycle. It
        // needs a finished shared_ptr, which is why the constructor cannot do this.
        view->tapAssetView_->delegate = std::shared_ptr<SLTapAssetViewDelegate>(view, view.get());
        view->addSubview(view->tapAssetView_);
    }
    return view;
}

SLAssetView::SLAssetView(Passkey, ui::Rect frame)
    : ui::View(frame), imageView_(std::make_shared<ui::ImageView>(ui::Rect{0, 0, frame.width(), frame.width()}))
{
    addSubview(imageView_);
    setAccessibilityLabel("照片");
}

void SLAssetView::bind(const media::AssetPtr& asset, const std::function<bool(const media::Asset&)>& selectionFilter, bool selected)
{
    asset_ = asset;
    // Suppose asset A is bound as 1 and B as 2 before A's crop ends: A's block carries 1, finds 2
    // and drops its picture.
    const uint64_t binding = ++binding_;
    const auto thumbnail = asset ? asset->aspectRatioThumbnail() : nullptr;
    // Clears a reused view's old picture, which would otherwise stay until the new crop arrives,
    // or for good when there is no thumbnail.
    imageView_->setImage(nullptr);
    if (thumbnail) {
        std::weak_ptr<ui::View> weak = weak_from_this();
        gcd::globalAsync([weak, thumbnail, binding] {
            auto square = imageresize::croppedImage(thumbnail, squareOf(thumbnail->pixelSize()));
            gcd::async([weak, square, binding] {
                // A view bound to another asset meanwhile keeps the other asset's picture.
                auto self = std::static_pointer_cast<SLAssetView>(weak.lock());
                if (self && self->binding_ == binding)
                    self->imageView_->setImage(square);
            });
        });
    }
    if (tapAssetView_) {
        // A null asset disables the box too, and an empty filter accepts any other asset.
        tapAssetView_->setDisabled(!asset || (selectionFilter && !selectionFilter(*asset)));
        tapAssetView_->setSelected(selected);
    }
}

void SLAssetView::touchesEnded(const ui::Touches&)
{
    if (auto listener = delegate.lock())
        listener->touchTapAssetForFullscreen(asset_);
}

void SLAssetView::touchSelect(bool selected)
{
    if (auto listener = delegate.lock())
        listener->tapSelectHandle(selected, asset_);
}

bool SLAssetView::shouldTap()
{
    auto listener = delegate.lock();
    return !listener || listener->shouldSelectAsset(asset_);
}

// ---- Row ----

SLAssetViewCell::SLAssetViewCell(std::string reuseIdentifier) : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier))
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setBackgroundColor(ui::Color::clearColor());
}

std::shared_ptr<ui::View> SLAssetViewCell::makeCameraTile(ui::Rect frame)
{
    auto tile = std::make_shared<PhotoContainView>(frame);
    tile->setBackgroundColor(ui::Color::hex(0x4a4a4a));
    auto button = std::make_shared<ui::Button>(ui::Rect{0, 0, frame.width(), frame.height()});
    const auto image = ui::Image::named(kCameraTilePlaceholder);
    button->setImage(image, ui::ControlState::Normal);
    button->setImage(image, ui::ControlState::Highlighted);
    button->setAccessibilityLabel("拍照");
    // The button's action holds the row weakly, since the row owns the button through its tile.
    std::weak_ptr<ui::View> weak = weak_from_this();
    button->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
        if (auto self = std::static_pointer_cast<SLAssetViewCell>(weak.lock()))
            self->showCamera();
    });
    tile->addSubview(button);
    return tile;
}

std::shared_ptr<SLAssetView> SLAssetViewCell::makeAssetView(ui::Rect frame, bool singleSelect)
{
    auto view = SLAssetView::initWithFrame(frame, singleSelect);
    // Requires the row to be owned by a shared_ptr already, so a row cannot be bound from its
    // constructor.
    const auto self = std::static_pointer_cast<SLAssetViewCell>(shared_from_this());
    view->delegate = std::shared_ptr<SLAssetViewDelegate>(self, self.get());
    return view;
}

// Takes one of two paths. With enough views it walks from the back: 4 views and 2 elements remove
// views 3 and 2 and re-bind 1 and 0, leaving their frames as they are. With too few it walks from
// the front, placing and re-binding what exists and making the rest.
void SLAssetViewCell::bind(const SLGridElements& elements, const std::function<bool(const media::Asset&)>& selectionFilter,
                           double minimumInteritemSpacing, double minimumLineSpacing, bool singleSelect, ui::IndexPath indexPath)
{
    const double size = thumbnailSize();
    const double y = minimumLineSpacing - 1;
    const auto views = contentView()->subviews();
    const auto isPlaceholder = [&elements](size_t i) { return std::holds_alternative<std::string>(elements[i]); };
    const auto isCameraTile = [](const std::shared_ptr<ui::View>& view) { return dynamic_cast<PhotoContainView*>(view.get()) != nullptr; };

    if (views.size() >= elements.size()) {
        for (size_t i = views.size(); i-- > 0;) {
            if (i >= elements.size()) {
                views[i]->removeFromSuperview();
                continue;
            }
            // The camera tile needs no binding and sits first, so the backward walk can end here.
            if (isCameraTile(views[i]) || isPlaceholder(i))
                break;
            if (auto thumbnail = std::dynamic_pointer_cast<SLAssetView>(views[i])) {
                const auto asset = assetOf(elements[i]);
                thumbnail->bind(asset, selectionFilter, isSelected(asset));
            }
        }
        return;
    }
    for (size_t i = 0; i < elements.size(); ++i) {
        // With a size of 76 and a gap of 2 the views start at x 2, 80 and 158.
        const ui::Rect frame{kRowStart + static_cast<double>(i) * (size + minimumInteritemSpacing), y, size, size};
        if (i == 0 && indexPath.section == 0 && indexPath.row == 0 && singleSelect && isPlaceholder(0)) {
            // A tile already in front is kept, so binding the row again does not stack a second
            // one.
            if (views.empty() || !isCameraTile(views[0]))
                contentView()->insertSubview(makeCameraTile({kRowStart, y, size, size}), 0);
            continue;
        }
        if (i < views.size()) {
            if (isCameraTile(views[i]) || isPlaceholder(i))
                break;
            views[i]->setFrame(frame);
            if (auto thumbnail = std::dynamic_pointer_cast<SLAssetView>(views[i])) {
                const auto asset = assetOf(elements[i]);
                thumbnail->bind(asset, selectionFilter, isSelected(asset));
            }
            continue;
        }
        if (isPlaceholder(i))
            continue;
        auto thumbnail = makeAssetView(frame, singleSelect);
        const auto asset = assetOf(elements[i]);
        thumbnail->bind(asset, selectionFilter, isSelected(asset));
        contentView()->addSubview(thumbnail);
    }
}

void SLAssetViewCell::showCamera()
{
    if (auto listener = delegate.lock())
        listener->takePhoto();
}

bool SLAssetViewCell::shouldSelectAsset(const media::AssetPtr& asset)
{
    // Without a delegate a tick is allowed.
    auto listener = delegate.lock();
    return !listener || listener->shouldSelectAsset(asset);
}

void SLAssetViewCell::touchTapAssetForFullscreen(const media::AssetPtr& asset)
{
    if (auto listener = delegate.lock())
        listener->touchTapAssetForFullscreen(asset);
}

void SLAssetViewCell::tapSelectHandle(bool selected, const media::AssetPtr& asset)
{
    auto listener = delegate.lock();
    if (!listener)
        return;
    if (selected)
        listener->didSelectAsset(asset);
    else
        listener->didDeselectAsset(asset);
}

} // namespace kvr
