#pragma once
// What the call video view asks of a renderer of one frame format, in the order it asks.
#include "gl/GLTypes.h"

#include <string>

namespace kvr {

class NTESGLVoutOverlay;

class NTESGLRender {
public:
    virtual ~NTESGLRender() = default;
    /// The renderer's textures exist.
    virtual bool isValid() const = 0;
    /// The fragment shader linked with the view's vertex shader.
    virtual std::string fragmentShader() const = 0;
    /// Looks its uniforms up in the linked program.
    virtual void resolveUniforms(gl::GLuint program) = 0;
    /// Uploads the frame's planes.
    virtual void render(const NTESGLVoutOverlay& overlay) = 0;
    /// Binds the textures and sets the uniforms for the next draw; false while no textures exist.
    virtual bool prepareDisplay() = 0;
};

} // namespace kvr
