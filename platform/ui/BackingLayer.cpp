/*
 * Keeps a view's size, scale, flags and latest picture behind one mutex, so that one thread can
 * draw while another reads. Getters return copies taken under the lock, so values from two
 * separate calls may straddle a change.
 */
#include "ui/BackingLayer.h"

#include <cmath>

namespace ui {

Size BackingLayer::size() const
{
    const std::lock_guard lock(mutex_);
    return size_;
}

void BackingLayer::setSize(Size size)
{
    const std::lock_guard lock(mutex_);
    size_ = size;
}

double BackingLayer::contentsScale() const
{
    const std::lock_guard lock(mutex_);
    return contentsScale_;
}

void BackingLayer::setContentsScale(double scale)
{
    const std::lock_guard lock(mutex_);
    contentsScale_ = scale;
}

bool BackingLayer::isOpaque() const
{
    const std::lock_guard lock(mutex_);
    return opaque_;
}

void BackingLayer::setOpaque(bool opaque)
{
    const std::lock_guard lock(mutex_);
    opaque_ = opaque;
}

void BackingLayer::setDrawableProperties(bool retainedBacking, std::string colorFormat)
{
    const std::lock_guard lock(mutex_);
    retainedBacking_ = retainedBacking;
    colorFormat_ = std::move(colorFormat);
}

bool BackingLayer::retainsBacking() const
{
    const std::lock_guard lock(mutex_);
    return retainedBacking_;
}

std::pair<int, int> BackingLayer::backingPixelSize() const
{
    const std::lock_guard lock(mutex_);
    // Size and scale are read under the same lock, so they match: 100.5 points at scale 1.5 give
    // 150.75, rounded to 151 pixels.
    return {static_cast<int>(std::lround(size_.width * contentsScale_)), static_cast<int>(std::lround(size_.height * contentsScale_))};
}

void BackingLayer::present(RgbaPicture picture)
{
    // Wrapped before locking, so readers don't wait for the allocation. A reader still holding the
    // previous picture keeps it alive after the swap.
    auto shown = std::make_shared<const RgbaPicture>(std::move(picture));
    const std::lock_guard lock(mutex_);
    contents_ = std::move(shown);
}

std::shared_ptr<const RgbaPicture> BackingLayer::contents() const
{
    const std::lock_guard lock(mutex_);
    return contents_;
}

} // namespace ui
