#pragma once
// The GL ES 2 context on the machine's stack (gl/Context.h), through EGL's surfaceless platform:
// Mesa draws without a window system or a display server, on the GPU where one exists, else with
// llvmpipe. The EGL display is opened once per process, on the first context, and kept until the
// process ends; a machine where it cannot be opened gets no contexts, and one log line says why. A
// renderbuffer takes its storage size from the drawable; presenting reads the pixels back and hands
// them to that drawable, rows from the top. The failures of gl::Faults are reported where the
// stack reports them: a status query, a shader's name, the error flag.
#include "gl/Context.h"

#include <map>
#include <set>
#include <utility>

namespace gl {

class EglContext final : public Context {
public:
    /// A context on the machine's GL ES 2 stack, or nothing (no stack, no ES 2 config).
    static std::shared_ptr<EglContext> make();
    ~EglContext() override;
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    bool renderbufferStorage(GLenum target, Drawable& drawable) override;
    bool presentRenderbuffer(GLenum target) override;
    /// The client never draws through its texture cache, so none is made: 0, or the error of an
    /// injected fault.
    int makeTextureCache() override;
    void releaseTextureCache() override {}

    void genFramebuffers(GLsizei count, GLuint* names) override;
    void genRenderbuffers(GLsizei count, GLuint* names) override;
    void bindFramebuffer(GLenum target, GLuint name) override;
    void bindRenderbuffer(GLenum target, GLuint name) override;
    void framebufferRenderbuffer(GLenum target, GLenum attachment, GLenum renderbufferTarget, GLuint renderbuffer) override;
    void getRenderbufferParameteriv(GLenum target, GLenum name, GLint* value) override;
    GLenum checkFramebufferStatus(GLenum target) override;
    void deleteFramebuffers(GLsizei count, const GLuint* names) override;
    void deleteRenderbuffers(GLsizei count, const GLuint* names) override;
    GLenum getError() override;

    GLuint createShader(GLenum type) override;
    void shaderSource(GLuint shader, const std::string& source) override;
    void compileShader(GLuint shader) override;
    void getShaderiv(GLuint shader, GLenum name, GLint* value) override;
    void deleteShader(GLuint shader) override;
    GLuint createProgram() override;
    void attachShader(GLuint program, GLuint shader) override;
    void bindAttribLocation(GLuint program, GLuint index, const std::string& name) override;
    void linkProgram(GLuint program) override;
    void validateProgram(GLuint program) override;
    void getProgramiv(GLuint program, GLenum name, GLint* value) override;
    GLint getUniformLocation(GLuint program, const std::string& name) override;
    void useProgram(GLuint program) override;
    void deleteProgram(GLuint program) override;
    void uniform1i(GLint location, GLint value) override;
    void uniformMatrix3fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* values) override;
    void uniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* values) override;

    void pixelStorei(GLenum name, GLint value) override;
    void genTextures(GLsizei count, GLuint* names) override;
    void deleteTextures(GLsizei count, const GLuint* names) override;
    void activeTexture(GLenum unit) override;
    void bindTexture(GLenum target, GLuint texture) override;
    void texImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border, GLenum format,
                    GLenum type, const void* pixels) override;
    void texParameteri(GLenum target, GLenum name, GLint value) override;
    void texParameterf(GLenum target, GLenum name, GLfloat value) override;

    void viewport(GLint x, GLint y, GLsizei width, GLsizei height) override;
    void clearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) override;
    void clear(GLbitfield mask) override;
    void vertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                             const void* pointer) override;
    void enableVertexAttribArray(GLuint index) override;
    void drawArrays(GLenum mode, GLint first, GLsizei count) override;

protected:
    bool attachToThisThread() override;
    void detachFromThisThread() override;

private:
    /// EGL's display and context handles (opaque pointers, kept out of this header).
    EglContext(void* display, void* context) : display_(display), context_(context) {}

    /// Marks `status` of a shader or program as failed when `fault` is due.
    void failStatusWhenDue(Fault fault, GLuint object, GLenum status);
    /// Turns the stack's answer to a `status` query into failure where a fault failed it.
    void reportFailedStatus(GLuint object, GLenum status, GLint* value) const;
    /// Forgets the faults of a deleted shader or program, so a new object of that name is sound.
    void forgetFailedStatuses(GLuint object);

    void* display_;
    void* context_;
    GLuint boundRenderbuffer_ = 0;
    /// Each renderbuffer given storage from a drawable, and that drawable.
    std::map<GLuint, Drawable*> drawables_;
    /// The shaders and programs an injected fault failed, with the status that reports it.
    std::set<std::pair<GLuint, GLenum>> failedStatuses_;
};

} // namespace gl
