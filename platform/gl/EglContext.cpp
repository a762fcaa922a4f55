/*
 * Wraps an OpenGL ES 2 context made through EGL with no window surface, and passes its GL calls on
 * to the driver. make() takes the shared display and config from machineStack() and creates a
 * context on them; the context must be current on the calling thread before its GL calls mean
 * anything. Beyond forwarding, the class keeps three things: the bound renderbuffer, the drawable
 * behind each renderbuffer, and the shader or program statuses that a fault has failed.
 * renderbufferStorage() fills the drawable map, presentRenderbuffer() uses it to return the
 * pixels, and deleting an object drops its entries. Fault checks sit in front of or behind the
 * real calls, so the driver's own state stays genuine.
 */
#include "gl/EglContext.h"

#include "foundation/Log.h"

// The stack's own headers come after ours: they define the GL names as macros.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstddef>
#include <optional>

namespace gl {
namespace {

/// The largest renderbuffer side asked of the stack.
constexpr int kMaxRenderbufferSide = 8192;

/// The machine's GL ES 2 stack: an initialised surfaceless display and its RGBA8 config.
struct Stack {
    // Owned by the process rather than by a context, so contexts use the display without
    // terminating it.
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
};

// The sizes of 8 are minimums, as EGL matches colour sizes with "at least".
EGLConfig gles2Config(EGLDisplay display)
{
    // A surfaceless display offers off-screen configs only.
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                             EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be checked as well
    // as the result.
    if (eglChooseConfig(display, wanted, &config, 1, &found) != EGL_TRUE || found < 1)
        return nullptr;
    return config;
}

/// Opens the stack; nothing, with one log line, where the machine has none. Loading the driver is
/// most of what the first context costs (half a second on llvmpipe), so it happens once.
std::optional<Stack> openStack()
{
    // The platform is named here, so no environment variable has to choose it.
    const EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    // The short circuit keeps eglInitialize away from a display that was never obtained.
    if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE) {
        KVR_LOGW("gl: no GL ES 2 stack: EGL's surfaceless platform has no display (error 0x{:x}); the call video stays empty",
                 eglGetError());
        return std::nullopt;
    }
    const EGLConfig config = gles2Config(display);
    if (!config) {
        // The error is read before eglTerminate, because each EGL call replaces the one before it.
        // When the search succeeded without a match, the value logged is EGL_SUCCESS, 0x3000.
        KVR_LOGW("gl: no GL ES 2 stack: EGL {}.{} offers no RGBA8 GL ES 2 config (error 0x{:x}); the call video stays empty", major,
                 minor, eglGetError());
        // Undoes eglInitialize, since no Stack is returned that could carry the display further.
        eglTerminate(display);
        return std::nullopt;
    }
    return Stack{display, config};
}

const std::optional<Stack>& machineStack()
{
    // A function-local static is initialised once even when several threads arrive together. An
    // empty result is kept too, so a failed opening is neither retried nor logged again.
    static const std::optional<Stack> stack = openStack();
    return stack;
}

} // namespace

// Returns a context that is not yet current on any thread. Contexts made here share no textures or
// programs with each other, because the share argument is EGL_NO_CONTEXT.
std::shared_ptr<EglContext> EglContext::make()
{
    const auto& stack = machineStack();
    if (!stack)
        return nullptr;
    // The API is bound per thread, and a context may be made on any.
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    // Starting from EGL_NO_CONTEXT lets one check below cover both a failed eglBindAPI and a
    // failed creation.
    EGLContext context = EGL_NO_CONTEXT;
    if (eglBindAPI(EGL_OPENGL_ES_API) == EGL_TRUE)
        context = eglCreateContext(stack->display, stack->config, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        KVR_LOGW("gl: the GL ES 2 stack makes no context (error 0x{:x})", eglGetError());
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not reach it. From here the object
    // owns the context handle.
    return std::shared_ptr<EglContext>(new EglContext(stack->display, context));
}

// EGL puts off destroying a context while it is current, so it is first released if this thread
// holds it. The display stays open for the other contexts that use it.
EglContext::~EglContext()
{
    if (eglGetCurrentContext() == context_)
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

// Makes the context current with no draw or read surface. On failure it logs and returns false,
// and the caller must not go on to GL calls.
bool EglContext::attachToThisThread()
{
    // Surfaceless: every picture is drawn into the client's own framebuffers.
    if (eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE)
        return true;
    KVR_LOGW("gl: a GL ES 2 context cannot be made current (error 0x{:x})", eglGetError());
    return false;
}

// Leaves the thread with no current context, whichever one was current before.
void EglContext::detachFromThisThread() { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

int EglContext::makeTextureCache()
{
    // The error a stack's cache creation reports when it has no memory.
    constexpr int kTextureCacheAllocationFailed = -6662;
    // With no fault due this reports success without creating anything, which is why
    // releaseTextureCache() has nothing to do.
    return Faults::take(Fault::TextureCacheCreation) ? kTextureCacheAllocationFailed : 0;
}

// Buffers -------------------------------------------------------------------------------------------

// Neither call reads the error flag: it holds the client's errors until the client asks for them.

bool EglContext::renderbufferStorage(GLenum target, Drawable& drawable)
{
    // Storage goes to whichever renderbuffer is bound, so bindRenderbuffer() has to come first.
    if (target != GL_RENDERBUFFER || boundRenderbuffer_ == 0)
        return false;
    // Within the sizes the stack allocates, so that only a lack of memory can leave it without
    // storage (and its framebuffer incomplete).
    GLint largestSide = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largestSide);
    // With a driver limit of 16384 the side is 8192, and a 10000 by 600 drawable gets 8192 by 600.
    // A drawable with a zero side gets empty storage, which leaves its framebuffer incomplete, and
    // presentRenderbuffer() then returns false.
    const int side = std::min(kMaxRenderbufferSide, largestSide);
    const auto [width, height] = drawable.drawablePixelSize();
    glRenderbufferStorage(target, GL_RGBA8_OES, std::clamp(width, 0, side), std::clamp(height, 0, side));
    // Only the address is kept, so the drawable must outlive this entry. Giving the same
    // renderbuffer storage again replaces the entry.
    drawables_[boundRenderbuffer_] = &drawable;
    return true;
}

// Pixels are read from the bound framebuffer, while the size and the drawable come from the bound
// renderbuffer, so the caller must have the two attached to each other. The status is asked of the
// driver directly, so a pending IncompleteFramebuffer fault is not used up here.
bool EglContext::presentRenderbuffer(GLenum target)
{
    const auto found = drawables_.find(boundRenderbuffer_);
    if (target != GL_RENDERBUFFER || found == drawables_.end() || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return false;
    GLint width = 0;
    GLint height = 0;
    // The size is asked of the renderbuffer and not of the drawable, whose size may have been
    // clamped or may have changed since storage was allocated.
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(height));
    // Makes the driver write rows without padding, as the buffer size assumes. At an alignment of
    // 8, a width of 3 would take 16 bytes a row instead of 12. This is the pack setting, so the
    // client's unpack alignment for texture uploads is untouched.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The stack reads rows from the bottom; turned over in place, once a frame.
    for (GLint top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(row) * top, pixels.begin() + static_cast<std::ptrdiff_t>(row) * (top + 1),
                         pixels.begin() + static_cast<std::ptrdiff_t>(row) * bottom);
    // With a height of 5, rows 0 and 4 and rows 1 and 3 have changed places and row 2 has stayed.
    // The vector is moved, so it is not used after this call.
    found->second->presentPixels(width, height, std::move(pixels));
    return true;
}

void EglContext::genFramebuffers(GLsizei count, GLuint* names) { glGenFramebuffers(count, names); }
void EglContext::genRenderbuffers(GLsizei count, GLuint* names) { glGenRenderbuffers(count, names); }
void EglContext::bindFramebuffer(GLenum target, GLuint name) { glBindFramebuffer(target, name); }

// Keeps a copy of the binding so that storage, presenting and deletion need not query the driver.
// It is updated only for GL_RENDERBUFFER, the one target the driver accepts.
void EglContext::bindRenderbuffer(GLenum target, GLuint name)
{
    glBindRenderbuffer(target, name);
    if (target == GL_RENDERBUFFER)
        boundRenderbuffer_ = name;
}

void EglContext::framebufferRenderbuffer(GLenum target, GLenum attachment, GLenum renderbufferTarget, GLuint renderbuffer)
{
    glFramebufferRenderbuffer(target, attachment, renderbufferTarget, renderbuffer);
}

void EglContext::getRenderbufferParameteriv(GLenum target, GLenum name, GLint* value)
{
    glGetRenderbufferParameteriv(target, name, value);
}

GLenum EglContext::checkFramebufferStatus(GLenum target)
{
    // The fault answers in place of the driver, whose framebuffer is not examined or changed.
    if (Faults::take(Fault::IncompleteFramebuffer))
        return GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT;
    return glCheckFramebufferStatus(target);
}
void EglContext::deleteFramebuffers(GLsizei count, const GLuint* names) { glDeleteFramebuffers(count, names); }

void EglContext::deleteRenderbuffers(GLsizei count, const GLuint* names)
{
    for (GLsizei i = 0; i < count; ++i) {
        // The driver may hand a deleted name out again. An entry left behind would then send the
        // new renderbuffer's pixels to the old drawable.
        drawables_.erase(names[i]);
        // GL itself goes back to binding 0 when the bound renderbuffer is deleted; the copy
        // follows it.
        if (names[i] == boundRenderbuffer_)
            boundRenderbuffer_ = 0;
    }
    glDeleteRenderbuffers(count, names);
}

// An injected error skips glGetError, so a real error stays in the driver for the next call.
GLenum EglContext::getError() { return Faults::take(Fault::ErrorAfterSetup) ? GL_INVALID_OPERATION : glGetError(); }

// Shaders and programs ------------------------------------------------------------------------------

// Shaders and programs share one name space, so a name identifies the object a fault failed.

void EglContext::failStatusWhenDue(Fault fault, GLuint object, GLenum status)
{
    if (Faults::take(fault))
        failedStatuses_.emplace(object, status);
}

void EglContext::reportFailedStatus(GLuint object, GLenum status, GLint* value) const
{
    // The pair must match in full, so a failed compile status leaves other queries about the same
    // shader, such as its type, with the driver's answer.
    if (failedStatuses_.contains({object, status}))
        *value = GL_FALSE;
}

void EglContext::forgetFailedStatuses(GLuint object)
{
    // A program can carry both a failed link and a failed validation, so every entry under the
    // name goes.
    std::erase_if(failedStatuses_, [object](const auto& failed) { return failed.first == object; });
}

GLuint EglContext::createShader(GLenum type)
{
    // ShaderCreation is tested first. When it fires, a due InvalidEnumShader is not taken and
    // waits for a later call.
    if (Faults::take(Fault::ShaderCreation))
        return 0;
    if (Faults::take(Fault::InvalidEnumShader))
        return GL_INVALID_ENUM;
    return glCreateShader(type);
}

void EglContext::shaderSource(GLuint shader, const std::string& source)
{
    const GLchar* text = source.c_str();
    const auto length = static_cast<GLint>(source.size());
    // The length is passed explicitly, so GL does not look for a terminating zero. GL copies the
    // text during the call, so the pointer need not outlive it.
    glShaderSource(shader, 1, &text, &length);
}

void EglContext::compileShader(GLuint shader)
{
    // The real compilation still runs; the mark only changes what getShaderiv() reports. The mark
    // lasts until the shader is deleted, even across another compile.
    failStatusWhenDue(Fault::ShaderCompile, shader, GL_COMPILE_STATUS);
    glCompileShader(shader);
}

void EglContext::getShaderiv(GLuint shader, GLenum name, GLint* value)
{
    // The driver writes its answer first and the recorded failure then overwrites it. In the other
    // order the failure would be lost.
    glGetShaderiv(shader, name, value);
    reportFailedStatus(shader, name, value);
}

void EglContext::deleteShader(GLuint shader)
{
    forgetFailedStatuses(shader);
    glDeleteShader(shader);
}

GLuint EglContext::createProgram() { return glCreateProgram(); }
void EglContext::attachShader(GLuint program, GLuint shader) { glAttachShader(program, shader); }

void EglContext::bindAttribLocation(GLuint program, GLuint index, const std::string& name)
{
    // GL applies this binding at the next link, so it has to come before linkProgram().
    glBindAttribLocation(program, index, name.c_str());
}

void EglContext::linkProgram(GLuint program)
{
    failStatusWhenDue(Fault::ProgramLink, program, GL_LINK_STATUS);
    glLinkProgram(program);
}

void EglContext::validateProgram(GLuint program)
{
    failStatusWhenDue(Fault::ProgramValidate, program, GL_VALIDATE_STATUS);
    glValidateProgram(program);
}

void EglContext::getProgramiv(GLuint program, GLenum name, GLint* value)
{
    glGetProgramiv(program, name, value);
    reportFailedStatus(program, name, value);
}

GLint EglContext::getUniformLocation(GLuint program, const std::string& name)
{
    return glGetUniformLocation(program, name.c_str());
}

void EglContext::useProgram(GLuint program) { glUseProgram(program); }
void EglContext::deleteProgram(GLuint program)
{
    forgetFailedStatuses(program);
    glDeleteProgram(program);
}
void EglContext::uniform1i(GLint location, GLint value) { glUniform1i(location, value); }

void EglContext::uniformMatrix3fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* values)
{
    glUniformMatrix3fv(location, count, transpose, values);
}

void EglContext::uniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* values)
{
    glUniformMatrix4fv(location, count, transpose, values);
}

// Textures ------------------------------------------------------------------------------------------

void EglContext::pixelStorei(GLenum name, GLint value) { glPixelStorei(name, value); }
void EglContext::genTextures(GLsizei count, GLuint* names) { glGenTextures(count, names); }
void EglContext::deleteTextures(GLsizei count, const GLuint* names) { glDeleteTextures(count, names); }
void EglContext::activeTexture(GLenum unit) { glActiveTexture(unit); }
void EglContext::bindTexture(GLenum target, GLuint texture) { glBindTexture(target, texture); }

void EglContext::texImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                            GLenum format, GLenum type, const void* pixels)
{
    glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
}

void EglContext::texParameteri(GLenum target, GLenum name, GLint value) { glTexParameteri(target, name, value); }
void EglContext::texParameterf(GLenum target, GLenum name, GLfloat value) { glTexParameterf(target, name, value); }

// Drawing -------------------------------------------------------------------------------------------

void EglContext::viewport(GLint x, GLint y, GLsizei width, GLsizei height) { glViewport(x, y, width, height); }

void EglContext::clearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    glClearColor(red, green, blue, alpha);
}

void EglContext::clear(GLbitfield mask) { glClear(mask); }

void EglContext::vertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                     const void* pointer)
{
    // This class binds no vertex buffer object, so the pointer refers to the caller's memory. GL
    // reads it when drawArrays() runs, and the array must live until then.
    glVertexAttribPointer(index, size, type, normalized, stride, pointer);
}

void EglContext::enableVertexAttribArray(GLuint index) { glEnableVertexAttribArray(index); }
void EglContext::drawArrays(GLenum mode, GLint first, GLsizei count) { glDrawArrays(mode, first, count); }

} // namespace gl
