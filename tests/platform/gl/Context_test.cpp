// Contexts on the machine's GL ES 2 stack: what a context draws reaches its drawable, rows from the
// top; the stack's own compiler judges the shaders; injected faults fail one build and no later one.
#include "gl/Context.h"

#include <gtest/gtest.h>

#include <array>

namespace gl {
namespace {

// A drawable of fixed size without a window: it tells the context how large to make the storage
// and keeps the last pixels presented, so that a test can look at them.
class Picture final : public Drawable {
public:
    Picture(int width, int height) : width_(width), height_(height) {}
    std::pair<int, int> drawablePixelSize() const override { return {width_, height_}; }
    void presentPixels(int width, int height, std::vector<uint8_t> rgba) override
    {
        presentedWidth = width;
        presentedHeight = height;
        pixels = std::move(rgba);
    }

    // The colour at a point, with row 0 first in the buffer and four bytes to a pixel. In a
    // picture 8 wide, (7, 2) starts at byte (2 * 8 + 7) * 4 = 92. The point is not checked, so
    // something must have been presented and the point must lie inside it.
    std::array<int, 4> at(int x, int y) const
    {
        const auto* pixel = pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(presentedWidth) + static_cast<size_t>(x)) * 4;
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }

    int presentedWidth = 0;
    int presentedHeight = 0;
    std::vector<uint8_t> pixels;

private:
    int width_;
    int height_;
};

// Passes the positions through unchanged, so the tests give their points directly in clip space,
// from -1 to 1.
constexpr const char* kPlacingShader = "attribute vec4 position; void main() { gl_Position = position; }";
constexpr const char* kRedShader = "precision mediump float; void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }";

// Gives each test a current GL ES 2 context, and helpers that compile a shader or build a whole
// program through it.
class ContextTest : public testing::Test {
protected:
    void SetUp() override
    {
        context = Context::make(ContextAPI::GLES2);
        ASSERT_NE(context, nullptr) << "the machine's GL ES 2 stack makes no context";
        ASSERT_TRUE(Context::setCurrent(context));
    }

    void TearDown() override
    {
        // The context stops being current before the fixture lets go of it.
        Context::setCurrent(nullptr);
        // Faults are shared by all contexts, so one left unused by a failed test would break the
        // next.
        Faults::clear();
    }

    /// The shader's compile status, 1 or 0.
    GLint compiles(GLenum type, const char* source)
    {
        const GLuint shader = context->createShader(type);
        context->shaderSource(shader, source);
        context->compileShader(shader);
        // A start value that is neither status, so a query that writes nothing fails both kinds of
        // check.
        GLint status = -1;
        context->getShaderiv(shader, GL_COMPILE_STATUS, &status);
        context->deleteShader(shader);
        return status;
    }

    /// Builds the red program as the call view builds its own; the step that failed, or "built".
    std::string buildRedProgram()
    {
        const GLuint program = context->createProgram();
        // Ends the build at any step: the program is deleted, and with it goes its hold on the
        // shaders attached so far.
        const auto failed = [&](const char* step) {
            context->deleteProgram(program);
            return std::string(step);
        };
        for (const auto& [type, source] : {std::pair{GL_VERTEX_SHADER, kPlacingShader}, std::pair{GL_FRAGMENT_SHADER, kRedShader}}) {
            const GLuint shader = context->createShader(type);
            // A failed creation shows either as 0 or as the error code in place of a name, and
            // both injected creation faults end here.
            if (shader == 0 || shader == GL_INVALID_ENUM)
                return failed("create");
            context->shaderSource(shader, source);
            context->compileShader(shader);
            GLint compiled = GL_FALSE;
            context->getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
            context->attachShader(program, shader);
            // GL keeps an attached shader until the program lets go of it, so the name can be
            // given up now, even when the compile failed.
            context->deleteShader(shader);
            if (compiled == GL_FALSE)
                return failed("compile");
        }
        // A location takes effect at the next link, so it has to be bound before. The drawing test
        // feeds its points to location 0.
        context->bindAttribLocation(program, 0, "position");
        context->linkProgram(program);
        GLint status = GL_FALSE;
        context->getProgramiv(program, GL_LINK_STATUS, &status);
        if (status == GL_FALSE)
            return failed("link");
        context->validateProgram(program);
        context->getProgramiv(program, GL_VALIDATE_STATUS, &status);
        if (status == GL_FALSE)
            return failed("validate");
        // The program stays in use after the return, so the caller can draw at once.
        context->useProgram(program);
        return "built";
    }

    std::shared_ptr<Context> context;
};

TEST_F(ContextTest, WhatItDrawsReachesTheDrawableTopRowFirst)
{
    Picture picture(8, 6);
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    context->genFramebuffers(1, &framebuffer);
    context->genRenderbuffers(1, &renderbuffer);
    context->bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    context->bindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // The storage takes its size from the drawable and belongs to the bound renderbuffer, so the
    // binding has to come first.
    ASSERT_TRUE(context->renderbufferStorage(GL_RENDERBUFFER, picture));
    GLint width = 0;
    GLint height = 0;
    context->getRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    context->getRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 6);
    context->framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    // Drawing needs a complete framebuffer, which it becomes by attaching the renderbuffer once
    // that has storage.
    ASSERT_EQ(context->checkFramebufferStatus(GL_FRAMEBUFFER), GL_FRAMEBUFFER_COMPLETE);
    ASSERT_EQ(buildRedProgram(), "built");

    // Red over the upper half of a picture cleared to blue.
    const std::array<GLfloat, 8> upperHalf{-1, 0, 1, 0, -1, 1, 1, 1};
    context->viewport(0, 0, width, height);
    context->clearColor(0, 0, 1, 1);
    context->clear(GL_COLOR_BUFFER_BIT);
    // No vertex buffer is bound, so GL reads the points straight from this array during the draw,
    // and the array must live until then. Each point gives x and y, and GL fills in z = 0 and w =
    // 1.
    context->vertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, upperHalf.data());
    context->enableVertexAttribArray(0);
    context->drawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ASSERT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));
    EXPECT_EQ(context->getError(), GL_NO_ERROR);

    ASSERT_EQ(picture.presentedWidth, 8);
    ASSERT_EQ(picture.presentedHeight, 6);
    // The strip covers y from 0 to 1 in clip space, the upper three of six rows. GL counts rows
    // from the bottom, so red in rows 0 to 2 shows that presenting turned the picture over.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{7, 2}})
        EXPECT_EQ(picture.at(x, y), (std::array<int, 4>{255, 0, 0, 255})) << x << "," << y;
    // Rows 3 and 5 are the first and last of the lower half, where the clear colour must remain.
    for (const auto& [x, y] : {std::pair{0, 3}, std::pair{7, 5}})
        EXPECT_EQ(picture.at(x, y), (std::array<int, 4>{0, 0, 255, 255})) << x << "," << y;
}

TEST_F(ContextTest, TheStacksCompilerJudgesTheShaders)
{
    EXPECT_EQ(compiles(GL_VERTEX_SHADER, kPlacingShader), GL_TRUE);
    EXPECT_EQ(compiles(GL_FRAGMENT_SHADER, kRedShader), GL_TRUE);
    EXPECT_EQ(compiles(GL_VERTEX_SHADER, "void main() { gl_Position = undeclared; }"), GL_FALSE);
    // GL ES 2 gives a fragment shader no default float precision.
    EXPECT_EQ(compiles(GL_FRAGMENT_SHADER, "void main() { float red = 1.0; gl_FragColor = vec4(red); }"), GL_FALSE);
}

TEST_F(ContextTest, AnInjectedFaultFailsOneBuildAndTheStackBuildsTheNext)
{
    // Each fault is paired with the step at which the build must stop. Two different faults stop
    // at "create".
    for (const auto& [fault, step] : {std::pair{Fault::ShaderCreation, "create"}, std::pair{Fault::InvalidEnumShader, "create"},
                                      std::pair{Fault::ShaderCompile, "compile"}, std::pair{Fault::ProgramLink, "link"},
                                      std::pair{Fault::ProgramValidate, "validate"}}) {
        SCOPED_TRACE(step);
        Faults::inject(fault);
        EXPECT_EQ(buildRedProgram(), step);
        // The fault was used up by the first build, so the same context must now get through all
        // the steps.
        EXPECT_EQ(buildRedProgram(), "built");
    }
    Faults::inject(Fault::IncompleteFramebuffer);
    EXPECT_EQ(context->checkFramebufferStatus(GL_FRAMEBUFFER), GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT);
    Faults::inject(Fault::ErrorAfterSetup);
    EXPECT_EQ(context->getError(), GL_INVALID_OPERATION);
    // Reading the error clears it, so the second call finds none.
    EXPECT_EQ(context->getError(), GL_NO_ERROR);
    Faults::inject(Fault::TextureCacheCreation);
    // The result is an error code: anything but 0 means that no cache was made.
    EXPECT_NE(context->makeTextureCache(), 0);
    EXPECT_EQ(context->makeTextureCache(), 0);
    Faults::inject(Fault::ContextCreation);
    // A failed creation gives a null pointer, once, and the next call makes a context again.
    EXPECT_EQ(Context::make(ContextAPI::GLES2), nullptr);
    EXPECT_NE(Context::make(ContextAPI::GLES2), nullptr);
}

} // namespace
} // namespace gl
