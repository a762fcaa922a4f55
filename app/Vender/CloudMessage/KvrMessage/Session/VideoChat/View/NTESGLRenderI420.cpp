/*
 * Keeps a video frame's Y, U and V planes in three textures and sets up the shader inputs that
 * turn them into RGB. Uniform locations are looked up after linking; from then on a frame goes
 * through render, which uploads, and prepareDisplay, which binds. The view's program must be in
 * use by then, since uniforms are set on the current program. The textures are made by the first
 * render, and without a current context the GL steps are skipped.
 */
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/View/NTESGLRenderI420.h"

#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/View/NTESGLVoutOverlay.h"

#include "gl/Context.h"

namespace kvr {
namespace {

/// Samples the three planes and turns video-range YUV into RGB with the colour matrix.
constexpr const char* kI420FragmentShader =
    "varying highp vec2 v_texcoord; precision mediump float; uniform sampler2D SamplerY; uniform sampler2D SamplerU; uniform "
    "sampler2D SamplerV; uniform mat3 colorConversionMatrix; void main() { mediump vec3 yuv; lowp vec3 rgb; yuv.x = "
    "(texture2D(SamplerY, v_texcoord).r - (16.0/255.0)); yuv.y = (texture2D(SamplerU, v_texcoord).r - 0.5); yuv.z = "
    "(texture2D(SamplerV, v_texcoord).r - 0.5); rgb = colorConversionMatrix * yuv; gl_FragColor = vec4(rgb,1); }";

} // namespace

NTESGLRenderI420::~NTESGLRenderI420()
{
    const auto context = gl::Context::current();
    if (context && isValid())
        context->deleteTextures(3, textures_.data());
}

std::string NTESGLRenderI420::fragmentShader() const { return kI420FragmentShader; }

void NTESGLRenderI420::resolveUniforms(gl::GLuint program)
{
    const auto context = gl::Context::current();
    if (!context)
        return;
    uniformSamplers_[0] = context->getUniformLocation(program, "SamplerY");
    uniformSamplers_[1] = context->getUniformLocation(program, "SamplerU");
    uniformSamplers_[2] = context->getUniformLocation(program, "SamplerV");
    uniform_ = context->getUniformLocation(program, "colorConversionMatrix");
}

void NTESGLRenderI420::render(const NTESGLVoutOverlay& overlay)
{
    const auto context = gl::Context::current();
    if (!context)
        return;
    // Rows are packed bytes of any length. With GL's default alignment of 4, a row of 6 bytes
    // would be read as 8 and the picture would slant.
    context->pixelStorei(gl::GL_UNPACK_ALIGNMENT, 1);
    if (!isValid())
        context->genTextures(3, textures_.data());
    preferredConversion_ = kColorConversion709.data();
    for (int plane = 0; plane < 3; ++plane) {
        context->bindTexture(gl::GL_TEXTURE_2D, textures_[static_cast<size_t>(plane)]);
        // The texture is as wide as the row pitch, padding included; the view cuts the padding off
        // with its texture coordinates.
        context->texImage2D(gl::GL_TEXTURE_2D, 0, static_cast<gl::GLint>(gl::GL_LUMINANCE), overlay.pitch(plane), overlay.rows(plane), 0,
                            gl::GL_LUMINANCE, gl::GL_UNSIGNED_BYTE, overlay.pixel(plane));
        // In OpenGL ES 2, textures whose sides are not powers of two sample as black unless they
        // are clamped and use a filter without mipmaps.
        context->texParameteri(gl::GL_TEXTURE_2D, gl::GL_TEXTURE_MAG_FILTER, static_cast<gl::GLint>(gl::GL_LINEAR));
        context->texParameteri(gl::GL_TEXTURE_2D, gl::GL_TEXTURE_MIN_FILTER, static_cast<gl::GLint>(gl::GL_LINEAR));
        context->texParameterf(gl::GL_TEXTURE_2D, gl::GL_TEXTURE_WRAP_S, static_cast<gl::GLfloat>(gl::GL_CLAMP_TO_EDGE));
        context->texParameterf(gl::GL_TEXTURE_2D, gl::GL_TEXTURE_WRAP_T, static_cast<gl::GLfloat>(gl::GL_CLAMP_TO_EDGE));
    }
}

bool NTESGLRenderI420::prepareDisplay()
{
    const auto context = gl::Context::current();
    if (!context || !isValid())
        return false;
    for (int unit = 0; unit < 3; ++unit) {
        context->activeTexture(gl::GL_TEXTURE0 + static_cast<gl::GLenum>(unit));
        context->bindTexture(gl::GL_TEXTURE_2D, textures_[static_cast<size_t>(unit)]);
        // A sampler takes the number of the texture unit, not the texture's name: 0 for Y, 1 for
        // U, 2 for V.
        context->uniform1i(uniformSamplers_[static_cast<size_t>(unit)], unit);
    }
    // OpenGL ES 2 accepts only GL_FALSE for the transpose, hence the matrix stored by columns:
    // green is 1.164 Y - 0.213 U - 0.533 V.
    context->uniformMatrix3fv(uniform_, 1, gl::GL_FALSE, preferredConversion_ ? preferredConversion_ : kColorConversion709.data());
    return true;
}

} // namespace kvr
