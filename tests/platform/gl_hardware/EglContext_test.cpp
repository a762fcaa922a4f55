// The hardware backend draws what the software backend draws: one small I420 frame, through the
// same calls the call view makes, read back from both and compared pixel by pixel.
#include "gl/SoftwareContext.h"
#include "gl/SoftwareShaders.h"
#include "gl_hardware/EglContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace gl {
namespace {

// Stands in for the on-screen surface: it reports a fixed 16 x 16 size to the context and keeps
// the presented bytes, so that two backends can be compared without a window. A second present
// replaces the first.
class FramePicture final : public Drawable {
public:
    std::pair<int, int> drawablePixelSize() const override { return {kSide, kSide}; }
    void presentPixels(int width, int height, std::vector<uint8_t> rgba) override
    {
        presentedWidth = width;
        presentedHeight = height;
        pixels = std::move(rgba);
    }

    static constexpr int kSide = 16;
    int presentedWidth = 0;
    int presentedHeight = 0;
    std::vector<uint8_t> pixels;
};

// Uses EXPECT rather than ASSERT because GoogleTest's ASSERT macros return without a value and so
// work only in void functions. After a failed compile the shader name is still returned, and the
// link check in drawSmallFrame ends the drawing.
GLuint compiledShader(Context& context, GLenum type, const char* source)
{
    const GLuint shader = context.createShader(type);
    context.shaderSource(shader, source);
    context.compileShader(shader);
    GLint compiled = 0;
    context.getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    EXPECT_EQ(compiled, 1);
    return shader;
}

/// Draws a 4 x 4 frame of a luminance ramp and two chroma tints over the whole picture, as the call
/// view does, and presents it into `picture`.
void drawSmallFrame(Context& context, FramePicture& picture)
{
    // setCurrent takes shared ownership, but the caller owns the context, in one case on its
    // stack. The empty deleter lets the last reference go without destroying it.
    ASSERT_TRUE(Context::setCurrent(std::shared_ptr<Context>(&context, [](Context*) {})));
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    context.genFramebuffers(1, &framebuffer);
    context.genRenderbuffers(1, &renderbuffer);
    context.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    context.bindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // The storage is requested for the picture, not for a width and height, so what is drawn into
    // this renderbuffer can later be presented to that same picture. The completeness check has to
    // wait until the buffer is attached.
    ASSERT_TRUE(context.renderbufferStorage(GL_RENDERBUFFER, picture));
    context.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    ASSERT_EQ(context.checkFramebufferStatus(GL_FRAMEBUFFER), GL_FRAMEBUFFER_COMPLETE);

    const GLuint program = context.createProgram();
    context.attachShader(program, compiledShader(context, GL_VERTEX_SHADER, kQuadVertexShader));
    context.attachShader(program, compiledShader(context, GL_FRAGMENT_SHADER, kI420FragmentShader));
    // Attribute locations take effect at the next link, so both are bound before linkProgram. The
    // vertexAttribPointer calls below rely on 0 being the position and 1 the texture coordinate.
    context.bindAttribLocation(program, 0, "position");
    context.bindAttribLocation(program, 1, "texcoord");
    context.linkProgram(program);
    GLint linked = 0;
    context.getProgramiv(program, GL_LINK_STATUS, &linked);
    ASSERT_EQ(linked, 1);
    context.useProgram(program);

    const std::array<uint8_t, 16> luma{16, 60, 110, 160, 30, 80, 130, 180, 50, 100, 150, 200, 70, 120, 170, 235};
    const std::array<uint8_t, 4> blueTint{90, 128, 170, 200};
    const std::array<uint8_t, 4> redTint{200, 150, 128, 60};
    const std::array<const uint8_t*, 3> planes{luma.data(), blueTint.data(), redTint.data()};
    std::array<GLuint, 3> textures{};
    // The default alignment of 4 would pad the 2-byte chroma rows: the second row would be read
    // from byte 4 of a 4-byte array instead of byte 2.
    context.pixelStorei(GL_UNPACK_ALIGNMENT, 1);
    context.genTextures(3, textures.data());
    for (int plane = 0; plane < 3; ++plane) {
        // I420 halves chroma both ways: 4 x 4 luminance samples go with 2 x 2 samples in each
        // tint, which is why those arrays hold 4 bytes against 16.
        const int side = plane == 0 ? 4 : 2;
        context.bindTexture(GL_TEXTURE_2D, textures[static_cast<size_t>(plane)]);
        context.texImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(GL_LUMINANCE), side, side, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                           planes[static_cast<size_t>(plane)]);
        context.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GL_LINEAR));
        // The default minifying filter expects mipmaps. With just level 0 uploaded the texture
        // would count as incomplete and would not sample its data.
        context.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GL_LINEAR));
        context.texParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLfloat>(GL_CLAMP_TO_EDGE));
        context.texParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLfloat>(GL_CLAMP_TO_EDGE));
    }
    const std::array<const char*, 3> samplers{"SamplerY", "SamplerU", "SamplerV"};
    // A sampler uniform takes the number of a texture unit, not a texture name, so plane 0 goes to
    // unit 0 and SamplerY is set to 0, and so on. uniform1i writes to the program in use, hence
    // useProgram earlier.
    for (int unit = 0; unit < 3; ++unit) {
        context.activeTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        context.bindTexture(GL_TEXTURE_2D, textures[static_cast<size_t>(unit)]);
        context.uniform1i(context.getUniformLocation(program, samplers[static_cast<size_t>(unit)]), unit);
    }
    // OpenGL reads this column by column: the first three values weigh Y, the next three U, the
    // last three V. Multiplied with a (Y, U, V) column, that gives red = 1.164 Y + 1.793 V and
    // blue = 1.164 Y + 2.112 U. ES 2 accepts no transposing, so the order must be right here.
    const std::array<GLfloat, 9> bt709{1.164F, 1.164F, 1.164F, 0.0F, -0.213F, 2.112F, 1.793F, -0.533F, 0.0F};
    context.uniformMatrix3fv(context.getUniformLocation(program, "colorConversionMatrix"), 1, GL_FALSE, bt709.data());
    const std::array<GLfloat, 16> identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    context.uniformMatrix4fv(context.getUniformLocation(program, "modelViewProjectionMatrix"), 1, GL_FALSE, identity.data());

    // Strip order: bottom left, bottom right, top left, top right. The texture coordinates run the
    // other way vertically, (0, 1) at the bottom left, so the first uploaded row lands at the top
    // of the picture.
    const std::array<GLfloat, 8> corners{-1, -1, 1, -1, -1, 1, 1, 1};
    const std::array<GLfloat, 8> texCoords{0, 1, 1, 1, 0, 0, 1, 0};
    context.viewport(0, 0, FramePicture::kSide, FramePicture::kSide);
    context.clearColor(0, 0, 0, 0);
    context.clear(GL_COLOR_BUFFER_BIT);
    // No vertex buffer is bound, so the pointers refer to these local arrays, which are read when
    // drawArrays runs and must live until then. A stride of 0 means tightly packed pairs.
    context.vertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners.data());
    context.enableVertexAttribArray(0);
    context.vertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, texCoords.data());
    context.enableVertexAttribArray(1);
    context.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ASSERT_TRUE(context.presentRenderbuffer(GL_RENDERBUFFER));
    // Errors are read while the context is still current. One check at the end is enough, since GL
    // keeps an error until it is asked for.
    EXPECT_EQ(context.getError(), GL_NO_ERROR);
    Context::setCurrent(nullptr);
}

TEST(EglContextTest, DrawsTheSmallFrameAsTheSoftwareBackendDoes)
{
    // A null context means that the hardware backend cannot be had here, which skips the test
    // instead of failing it.
    const auto hardware = EglContext::make();
    if (!hardware)
        GTEST_SKIP() << "this machine has no GL ES 2 stack";
    SoftwareContext software;
    FramePicture drawnBySoftware;
    FramePicture drawnByHardware;
    drawSmallFrame(software, drawnBySoftware);
    drawSmallFrame(*hardware, drawnByHardware);

    // Sizes come first: the loop below indexes both pixel arrays by the software picture's length,
    // so they must be equally long.
    ASSERT_EQ(drawnByHardware.presentedWidth, FramePicture::kSide);
    ASSERT_EQ(drawnByHardware.presentedHeight, FramePicture::kSide);
    ASSERT_EQ(drawnByHardware.pixels.size(), drawnBySoftware.pixels.size());
    // Both filter linearly; the stacks may round the last bits of a channel apart.
    constexpr int kChannelTolerance = 6;
    for (size_t i = 0; i < drawnBySoftware.pixels.size(); ++i)
        ASSERT_NEAR(drawnByHardware.pixels[i], drawnBySoftware.pixels[i], kChannelTolerance) << "byte " << i;
}

// The choice of backend is read from the process environment, which outlives a test, so the
// variable is cleared before the first check and again at the end. The software half runs on any
// machine; the hardware half needs a context that can be made.
TEST(EglContextTest, ContextsAreMadeOnTheHardwareOnlyWhenTheEnvironmentAsksForIt)
{
    ::unsetenv("KVR_GL_BACKEND");
    EXPECT_NE(std::dynamic_pointer_cast<SoftwareContext>(Context::make(ContextAPI::GLES2)), nullptr);
    if (!EglContext::make())
        GTEST_SKIP() << "this machine has no GL ES 2 stack";
    ::setenv("KVR_GL_BACKEND", "hardware", 1);
    EXPECT_NE(std::dynamic_pointer_cast<EglContext>(Context::make(ContextAPI::GLES2)), nullptr);
    ::unsetenv("KVR_GL_BACKEND");
}

} // namespace
} // namespace gl
