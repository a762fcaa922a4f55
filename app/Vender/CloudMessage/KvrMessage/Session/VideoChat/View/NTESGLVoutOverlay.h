#pragma once
// One frame of call video as the view draws it: the caller's planar YUV 4:2:0 buffer (referenced,
// not copied), its size and the layout of its three planes, packed tightly: Y at 0 with rows of w
// bytes, U at w × h and V at (w × h × 5) / 4, both with rows of w / 2 bytes and h / 2 rows (integer
// halves, so odd sizes lose the last chroma column and row). A holder without a buffer at 0 × 0 is
// the empty picture. A frame whose buffer is too short for its size, or that is larger than
// 4096 × 4096, is not drawable: its planes are never read.
#include <cstdint>
#include <memory>
#include <vector>

namespace kvr {

class NTESGLVoutOverlay {
public:
    using Buffer = std::shared_ptr<const std::vector<uint8_t>>;
    static constexpr uint64_t kMaxSide = 4096;

    /// `initWithData:w:h:`.
    NTESGLVoutOverlay(Buffer data, unsigned long w, unsigned long h);

    const Buffer& data() const { return data_; }
    int w() const { return w_; }
    int h() const { return h_; }
    int isPrivate() const { return 0; }
    int sarNum() const { return 0; }
    int sarDen() const { return 0; }
    /// Bytes per row of plane 0 (Y), 1 (U) or 2 (V); 0 for another index.
    uint16_t pitch(int plane) const;
    /// The first byte of a plane inside the buffer; nothing for another index or an undrawable frame.
    const uint8_t* pixel(int plane) const;
    /// Rows of a plane: h, h / 2, h / 2.
    int rows(int plane) const;

    /// The empty picture (no buffer at 0 × 0).
    bool isEmpty() const { return empty_; }
    /// Whether its planes can be read: the empty picture, or a buffer long enough for its size.
    bool isDrawable() const { return drawable_; }
    /// The bytes a frame of w × h needs: up to the end of its V plane.
    static uint64_t requiredLength(uint64_t w, uint64_t h);

private:
    Buffer data_;
    int w_ = 0;
    int h_ = 0;
    bool empty_ = false;
    bool drawable_ = false;
    uint64_t offsets_[3] = {};
};

} // namespace kvr
