#pragma once
// A GL ES 2 rendering context and the calls the client makes in it. A thread has one current
// context at a time (saved and restored by the caller), and the client calls a context only while
// it is current on the calling thread, from one thread at a time. Contexts are made on the
// machine's GL ES 2 stack (gl/EglContext.h: Mesa through EGL's surfaceless platform, llvmpipe
// where there is no GPU); a renderbuffer takes its storage from a drawable, and presenting hands
// the finished picture to that drawable. Where the machine has no stack no context is made. Tests
// inject the failures a real stack reports (see Faults) around the real calls.
#include "gl/GLTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gl {

/// Where a renderbuffer's storage comes from, and where a presented picture goes (a view's layer).
class Drawable {
public:
    virtual ~Drawable() = default;
    /// The storage size in pixels.
    virtual std::pair<int, int> drawablePixelSize() const = 0;
    /// The finished picture: RGBA8, rows from the top.
    virtual void presentPixels(int width, int height, std::vector<uint8_t> rgba) = 0;
};

/// Failures of the GL stack that tests can make happen, each for the next `count` times.
enum class Fault {
    ContextCreation,       ///< no context is made
    IncompleteFramebuffer, ///< the framebuffer's status is not complete
    TextureCacheCreation,  ///< the texture cache reports an error
    ErrorAfterSetup,       ///< the error flag is set after the set-up calls
    ShaderCreation,        ///< a shader's name is 0
    InvalidEnumShader,     ///< a shader's name is GL_INVALID_ENUM (as some drivers answer)
    ShaderCompile,         ///< compiling fails
    ProgramLink,           ///< linking fails
    ProgramValidate,       ///< validation fails
};

class Faults {
public:
    static void inject(Fault fault, int count = 1);
    /// Whether `fault` is due now; counts it down.
    static bool take(Fault fault);
    static void clear();
};

class Context {
public:
    /// A new context on the machine's stack, or nothing when it cannot make one.
    static std::shared_ptr<Context> make(ContextAPI api);
    virtual ~Context() = default;

    /// The calling thread's current context (saved by the caller, restored afterwards).
    static std::shared_ptr<Context> current();
    /// Makes `context` (or none) current on the calling thread; false when the stack refuses it,
    /// and then the thread has no current context.
    static bool setCurrent(std::shared_ptr<Context> context);

    /// The bound renderbuffer takes its storage from `drawable`, which must outlive the context's
    /// use of that renderbuffer.
    virtual bool renderbufferStorage(GLenum target, Drawable& drawable) = 0;
    /// Shows the bound renderbuffer in the drawable it got its storage from.
    virtual bool presentRenderbuffer(GLenum target) = 0;
    /// A texture cache on this context: 0, or an error code (the cache is never used to draw).
    virtual int makeTextureCache() = 0;
    virtual void releaseTextureCache() = 0;

    // Frame and render buffers.
    virtual void genFramebuffers(GLsizei count, GLuint* names) = 0;
    virtual void genRenderbuffers(GLsizei count, GLuint* names) = 0;
    virtual void bindFramebuffer(GLenum target, GLuint name) = 0;
    virtual void bindRenderbuffer(GLenum target, GLuint name) = 0;
    virtual void framebufferRenderbuffer(GLenum target, GLenum attachment, GLenum renderbufferTarget, GLuint renderbuffer) = 0;
    virtual void getRenderbufferParameteriv(GLenum target, GLenum name, GLint* value) = 0;
    virtual GLenum checkFramebufferStatus(GLenum target) = 0;
    virtual void deleteFramebuffers(GLsizei count, const GLuint* names) = 0;
    virtual void deleteRenderbuffers(GLsizei count, const GLuint* names) = 0;
    virtual GLenum getError() = 0;

    // Shaders and programs.
    virtual GLuint createShader(GLenum type) = 0;
    virtual void shaderSource(GLuint shader, const std::string& source) = 0;
    virtual void compileShader(GLuint shader) = 0;
    virtual void getShaderiv(GLuint shader, GLenum name, GLint* value) = 0;
    virtual void deleteShader(GLuint shader) = 0;
    virtual GLuint createProgram() = 0;
    virtual void attachShader(GLuint program, GLuint shader) = 0;
    virtual void bindAttribLocation(GLuint program, GLuint index, const std::string& name) = 0;
    virtual void linkProgram(GLuint program) = 0;
    virtual void validateProgram(GLuint program) = 0;
    virtual void getProgramiv(GLuint program, GLenum name, GLint* value) = 0;
    virtual GLint getUniformLocation(GLuint program, const std::string& name) = 0;
    virtual void useProgram(GLuint program) = 0;
    virtual void deleteProgram(GLuint program) = 0;
    virtual void uniform1i(GLint location, GLint value) = 0;
    virtual void uniformMatrix3fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* values) = 0;
    virtual void uniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* values) = 0;

    // Textures.
    virtual void pixelStorei(GLenum name, GLint value) = 0;
    virtual void genTextures(GLsizei count, GLuint* names) = 0;
    virtual void deleteTextures(GLsizei count, const GLuint* names) = 0;
    virtual void activeTexture(GLenum unit) = 0;
    virtual void bindTexture(GLenum target, GLuint texture) = 0;
    virtual void texImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                            GLenum format, GLenum type, const void* pixels) = 0;
    virtual void texParameteri(GLenum target, GLenum name, GLint value) = 0;
    virtual void texParameterf(GLenum target, GLenum name, GLfloat value) = 0;

    // Drawing.
    virtual void viewport(GLint x, GLint y, GLsizei width, GLsizei height) = 0;
    virtual void clearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) = 0;
    virtual void clear(GLbitfield mask) = 0;
    virtual void vertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                     const void* pointer) = 0;
    virtual void enableVertexAttribArray(GLuint index) = 0;
    virtual void drawArrays(GLenum mode, GLint first, GLsizei count) = 0;

protected:
    /// What a backend does when its context becomes, or stops being, the thread's current one.
    virtual bool attachToThisThread() { return true; }
    virtual void detachFromThisThread() {}
};

} // namespace gl
