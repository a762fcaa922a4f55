/*
 * Checks a frame's size against its buffer once, at construction, and keeps the plane offsets, so
 * the plane getters only look up and divide.
 */
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/View/NTESGLVoutOverlay.h"

namespace kvr {

// A 4 × 4 frame needs 20 + 4 = 24 bytes; 5 × 3 needs 18 + 2 = 20, each division rounding down.
uint64_t NTESGLVoutOverlay::requiredLength(uint64_t w, uint64_t h) { return w * h * 5 / 4 + (w / 2) * (h / 2); }

NTESGLVoutOverlay::NTESGLVoutOverlay(Buffer data, unsigned long w, unsigned long h) : data_(std::move(data))
{
    // Sizes and offsets are counted in 64 bits, so no size wraps an offset back into the buffer.
    const uint64_t width = w;
    const uint64_t height = h;
    empty_ = !data_ && width == 0 && height == 0;
    // Returning here leaves the size at 0 × 0 and the frame undrawable, and keeps later sides
    // small enough for pitch's 16 bits.
    if (width > kMaxSide || height > kMaxSide)
        return;
    w_ = static_cast<int>(width);
    h_ = static_cast<int>(height);
    offsets_[1] = width * height;
    offsets_[2] = width * height * 5 / 4;
    drawable_ = empty_ || (data_ && width > 0 && height > 0 && data_->size() >= requiredLength(width, height));
}

uint16_t NTESGLVoutOverlay::pitch(int plane) const
{
    switch (plane) {
    case 0: return static_cast<uint16_t>(w_);
    case 1:
    case 2: return static_cast<uint16_t>(w_ / 2);
    default: return 0;
    }
}

int NTESGLVoutOverlay::rows(int plane) const
{
    if (plane < 0 || plane > 2)
        return 0;
    return plane == 0 ? h_ : h_ / 2;
}

const uint8_t* NTESGLVoutOverlay::pixel(int plane) const
{
    if (plane < 0 || plane > 2 || !drawable_ || !data_)
        return nullptr;
    return data_->data() + offsets_[plane];
}

} // namespace kvr
