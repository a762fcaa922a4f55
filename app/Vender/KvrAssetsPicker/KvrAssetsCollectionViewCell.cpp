/*
 * Draws one square of the asset grid straight from three fields: image, type and title.
 * configWithALAsset fills them and asks for a redraw, draw reads them, and prepareForReuse empties
 * them before the cell serves another asset. The type text decides whether the video band is
 * drawn.
 */
#include "Vender/KvrAssetsPicker/KvrAssetsCollectionViewCell.h"

#include "Vender/Category/Foundation/NSString/NSString+Utility.h"

#include "ui/Painter.h"
#include "ui/Screen.h"
#include "ui/TextMeasurer.h"

#include <cmath>

namespace kvr {
namespace {

constexpr double kAssetsCellDurationFontSize = 12;

std::string assetTypeText(media::AssetType type)
{
    switch (type) {
    case media::AssetType::Photo: return "ALAssetTypePhoto";
    case media::AssetType::Video: return KvrAssetsCollectionViewCell::kVideoType;
    case media::AssetType::Unknown: break;
    }
    return "ALAssetTypeUnknown";
}

} // namespace

KvrAssetsCollectionViewCell::KvrAssetsCollectionViewCell(std::string reuseIdentifier) : ui::CollectionViewCell(std::move(reuseIdentifier)) {}

void KvrAssetsCollectionViewCell::configWithALAsset(const media::Asset& asset)
{
    image = asset.thumbnail();
    type = assetTypeText(asset.type());
    const double duration = asset.duration();
    // A duration of zero or less leaves no title, so such a video shows the band and mark without
    // a time.
    title = duration > 0 ? std::optional(utility::getTimeDurationStringFromTimeInterval(duration)) : std::nullopt;
    setNeedsDisplay();
}

void KvrAssetsCollectionViewCell::prepareForReuse()
{
    ui::CollectionViewCell::prepareForReuse();
    image = nullptr;
    // An empty type also stops draw from painting the video band.
    type.clear();
    title.reset();
}

void KvrAssetsCollectionViewCell::draw(cairo_t* cairo, ui::Rect) const
{
    // A hair larger than the square on every side, so that no seam shows between the cells.
    const double side = (ui::Screen::main().bounds().width() - 3) / 4;
    // With a screen 375 wide, side is 93 and the image spans -0.5 to 94 across and -1 to 93 down.
    if (image)
        ui::paint::image(cairo, *image, {-0.5, -1, side + 1.5, side + 1}, ui::ContentMode::ScaleToFill);
    if (type != kVideoType)
        return;
    const ui::Rect bounds = this->bounds();
    const double band = bounds.height() - kVideoBandHeight;
    // The clip keeps the gradient inside the cell, and the restore lifts it again before the text
    // and the icon are drawn.
    cairo_save(cairo);
    cairo_rectangle(cairo, 0, 0, bounds.width(), bounds.height());
    cairo_clip(cairo);
    ui::paint::linearGradient(cairo, {bounds.midX(), band}, {bounds.midX(), bounds.height()},
                              {{0, ui::Color::blackColor().withAlpha(0)}, {0.75, ui::Color::blackColor().withAlpha(0.8)}},
                              ui::paint::GradientExtent::BeforeStart);
    cairo_restore(cairo);
    if (title) {
        ui::TextLayoutRequest request;
        request.text = ui::AttributedString(*title);
        request.font = ui::Font::systemFont(kAssetsCellDurationFontSize);
        const ui::Size size = ui::TextMeasurer::shared().measure(request);
        // Rounded up so that the text has room, then placed 2 from the right edge: a width of 24.3
        // becomes 25, and in a cell 93 wide the text starts at 66.
        const double width = std::ceil(size.width);
        ui::paint::text(cairo, request, ui::Color::whiteColor(), {bounds.width() - width - 2, band + 4, width, size.height},
                        ui::TextAlignment::Left);
    }
    if (const auto icon = ui::Image::named(kVideoIcon)) {
        const ui::Size iconSize = icon->size();
        ui::paint::image(cairo, *icon, {2, band + (kVideoBandHeight - iconSize.height) / 2, iconSize.width, iconSize.height},
                         ui::ContentMode::ScaleToFill);
    }
}

} // namespace kvr
