/*
 * Keeps the objects of one GL context in ordinary memory, each kind in a map from GL name to
 * record, and stores bindings as names rather than pointers, with 0 for none. State has to be set
 * before the draw that uses it: a linked program with its matrices and sampler units, textures
 * bound to those units, and enabled vertex arrays. Private helpers split drawing into finding the
 * target renderbuffer, producing vertices, filling triangles and shading fragments from three
 * luminance planes.
 */
#pragma once
// The software GL ES 2 context (see gl/Context.h): objects and state of one context, and a
// rasteriser for the triangle strips of the two known programs.
#include "gl/Context.h"

#include <array>
#include <map>

namespace gl {

class SoftwareContext final : public Context {
public:
    /// The largest renderbuffer side it allocates.
    static constexpr int kMaxRenderbufferSide = 8192;

    bool renderbufferStorage(GLenum target, Drawable& drawable) override;
    bool presentRenderbuffer(GLenum target) override;
    int makeTextureCache() override;
    // Only the flag changes; the entries of textures_ and the unit bindings stay as they are.
    void releaseTextureCache() override { textureCache_ = false; }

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

private:
    // Sizes units_, so valid unit indices run from 0 to 7.
    static constexpr int kTextureUnits = 8;
    // Matches the two inputs of the known vertex shader, position and texcoord, so valid attribute
    // indices are 0 and 1.
    static constexpr GLuint kAttributes = 2;

    struct Renderbuffer {
        int width = 0;
        int height = 0;
        // Code that wants the top row first has to walk the rows in reverse.
        std::vector<uint8_t> rgba; ///< rows from the bottom, as GL keeps them
        // Not owned: the drawable must outlive its use through this record. Null until one is
        // attached.
        Drawable* drawable = nullptr;
    };
    struct Shader {
        GLenum type = 0;
        std::string source;
        bool compiled = false;
    };
    struct Program {
        // Shader names, not pointers, so each has to be looked up in shaders_ when needed.
        std::vector<GLuint> shaders;
        std::map<std::string, GLuint> attributes;
        bool linked = false;
        bool validated = false;
        // Starts as all zeros, not as the identity, so a draw needs the matrix uploaded first.
        std::array<GLfloat, 16> projection{};
        std::array<GLfloat, 9> colourMatrix{};
        // Texture unit numbers, not texture names. They start at 0, so samplers left unset all
        // refer to unit 0.
        std::array<GLint, 3> samplers{};
    };
    struct Texture {
        // Each plane has its own size, since I420 chroma planes are half as wide and high as the Y
        // plane; coordinates from 0 to 1 let one (s, t) address all three.
        int width = 0;
        int height = 0;
        std::vector<uint8_t> luminance;
    };
    struct Attribute {
        // Borrowed from the caller: only the address is held, so the array must stay valid until
        // the draws that read it are done.
        const GLfloat* pointer = nullptr;
        GLint size = 0;
        GLsizei stride = 0;
        bool enabled = false;
    };
    // Has no w or depth, so a triangle is filled from flat positions and its texture coordinates
    // cannot be perspective-corrected.
    struct Vertex {
        double x = 0;
        double y = 0;
        double s = 0;
        double t = 0;
    };

    void fail(GLenum error);
    Renderbuffer* drawTarget();
    Program* linkedProgram(GLuint name);
    Vertex vertex(const Program& program, GLint index) const;
    void fillTriangle(Renderbuffer& target, const Program& program, const Vertex& a, const Vertex& b, const Vertex& c);
    /// The Y, U and V textures a draw samples (nothing where a unit has none).
    using Planes = std::array<const Texture*, 3>;
    const Texture* boundTexture(GLint unit) const;
    /// The colour of the fragment at texture coordinates (s, t), RGBA8.
    static std::array<uint8_t, 4> shade(const Program& program, const Planes& planes, double s, double t);
    /// The texture's value at (s, t), 0 to 1; 0 without a texture.
    static double sample(const Texture* texture, double s, double t);

    GLuint lastName_ = 0;
    GLenum error_ = GL_NO_ERROR;
    bool textureCache_ = false;
    // A std::map keeps the addresses of its elements when others are added, so a pointer to a
    // record stays valid until that record itself is erased.
    std::map<GLuint, Renderbuffer> renderbuffers_;
    std::map<GLuint, GLuint> framebuffers_; ///< framebuffer → its colour renderbuffer (0: none)
    std::map<GLuint, Shader> shaders_;
    std::map<GLuint, Program> programs_;
    std::map<GLuint, Texture> textures_;
    GLuint boundFramebuffer_ = 0;
    GLuint boundRenderbuffer_ = 0;
    GLuint program_ = 0;
    std::array<GLuint, kTextureUnits> units_{};
    int activeUnit_ = 0;
    // Uploaded rows start at multiples of this many bytes; at 4, a luminance row 6 pixels wide
    // takes 8 bytes of the source.
    GLint unpackAlignment_ = 4;
    std::array<GLint, 4> viewport_{};
    std::array<GLfloat, 4> clearColour_{};
    std::array<Attribute, kAttributes> attributes_{};
};

} // namespace gl
