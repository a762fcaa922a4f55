/*
 * Keeps a copy of the shadow on the view itself, as an associated object under one key.
 */
#include "ui/LayerShadow.h"

namespace ui {
namespace {

constexpr const char* kLayerShadowKey = "ui.layerShadow";

} // namespace

void setLayerShadow(View& view, std::optional<paint::Shadow> shadow)
{
    // Passing nothing stores an empty value in place of the shadow.
    if (shadow)
        view.setAssociatedObject(kLayerShadowKey, *shadow);
    else
        view.setAssociatedObject(kLayerShadowKey, {});
}

const paint::Shadow* layerShadow(const View& view)
{
    const std::any* kept = view.associatedObject(kLayerShadowKey);
    // An empty value casts to null, so a cleared shadow reads as none.
    return kept ? std::any_cast<paint::Shadow>(kept) : nullptr;
}

} // namespace ui
