#pragma once
// The renderer of planar YUV 4:2:0 frames: three luminance textures (Y, U, V), specified anew for
// every frame, turned into RGB by the fragment shader with the BT.709 video-range matrix. Its GL
// calls go to the context current on the calling thread; it deletes its textures when released,
// which the view does with its own context current.
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/View/NTESGLRender.h"

#include <array>

namespace kvr {

class NTESGLRenderI420 final : public NTESGLRender {
public:
    /// BT.709, video range, in column order as the shader takes it.
    static constexpr std::array<float, 9> kColorConversion709 = {1.164F, 1.164F, 1.164F, 0.0F, -0.213F, 2.112F, 1.793F, -0.533F, 0.0F};

    NTESGLRenderI420() = default;
    ~NTESGLRenderI420() override;
    NTESGLRenderI420(const NTESGLRenderI420&) = delete;
    NTESGLRenderI420& operator=(const NTESGLRenderI420&) = delete;

    bool isValid() const override { return textures_[0] != 0; }
    std::string fragmentShader() const override;
    void resolveUniforms(gl::GLuint program) override;
    void render(const NTESGLVoutOverlay& overlay) override;
    bool prepareDisplay() override;

private:
    std::array<gl::GLuint, 3> textures_{};
    std::array<gl::GLint, 3> uniformSamplers_{};
    gl::GLint uniform_ = -1;
    const float* preferredConversion_ = nullptr;
};

} // namespace kvr
