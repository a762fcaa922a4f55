/*
 * Keeps the mask's rectangles on the view itself, as an associated object under one key.
 */
#include "ui/LayerMask.h"

namespace ui {
namespace {

constexpr const char* kLayerMaskKey = "ui.layerMask";

} // namespace

void setLayerMask(View& view, std::optional<std::vector<Rect>> rects)
{
    // An empty list is still stored as a mask; only passing nothing clears it.
    if (rects)
        view.setAssociatedObject(kLayerMaskKey, std::move(*rects));
    else
        view.setAssociatedObject(kLayerMaskKey, {});
}

const std::vector<Rect>* layerMask(const View& view)
{
    const std::any* kept = view.associatedObject(kLayerMaskKey);
    // The pointer form of any_cast gives null for an empty value instead of throwing.
    return kept ? std::any_cast<std::vector<Rect>>(kept) : nullptr;
}

} // namespace ui
