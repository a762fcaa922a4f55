#pragma once
// The layer of a view that another thread draws into (a video picture): it keeps the size of its
// view in points, a contents scale and an opaque flag, and the RGBA picture last presented to it,
// whose pixel size is the size times the scale. Every member is safe from any thread.
#include "ui/Geometry.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ui {

/// A picture of 8-bit red, green, blue and alpha, rows from the top, no padding.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

class BackingLayer {
public:
    Size size() const;
    void setSize(Size size);
    double contentsScale() const;
    void setContentsScale(double scale);
    bool isOpaque() const;
    void setOpaque(bool opaque);
    /// The drawable's properties: whether the picture is kept between presents, and its colour
    /// format ("RGBA8").
    void setDrawableProperties(bool retainedBacking, std::string colorFormat);
    bool retainsBacking() const;

    /// The pixel size the backing takes: the size times the contents scale, rounded.
    std::pair<int, int> backingPixelSize() const;
    /// The picture to show from now on.
    void present(RgbaPicture picture);
    /// The picture last presented, if any.
    std::shared_ptr<const RgbaPicture> contents() const;

private:
    mutable std::mutex mutex_;
    Size size_;
    double contentsScale_ = 1;
    bool opaque_ = false;
    bool retainedBacking_ = true;
    std::string colorFormat_ = "RGBA8";
    std::shared_ptr<const RgbaPicture> contents_;
};

} // namespace ui
