/*
 * Carries out on the CPU the part of GL ES 2 needed to draw a picture held in three luminance
 * planes, without a graphics driver. Objects live in maps under names from one counter; bindings
 * store names, and later calls look them up, so a deleted object is simply not found. Shader text
 * is not run: compileShader() only recognises two known sources, and drawArrays() does their work
 * through vertex(), fillTriangle(), shade() and sample(). A program must be compiled, attached,
 * linked and put in use, in that order, before uniforms or drawing are accepted. Pixels are stored
 * bottom row first in the renderbuffer attached to the bound framebuffer, and
 * presentRenderbuffer() turns them over for the drawable.
 */
#include "gl/SoftwareContext.h"

#include "gl/SoftwareShaders.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gl {
namespace {

// The uniforms of the known programs, by the locations this backend gives them.
constexpr GLint kProjectionUniform = 0;
// The Y, U and V samplers take 1, 2 and 3 in a row, so uniform1i() can turn a location into an
// array index by subtraction. The colour matrix therefore starts at 4.
constexpr GLint kFirstSamplerUniform = 1;
constexpr GLint kColourMatrixUniform = 4;

// An unknown name gives -1, as in GL. The names must match the uniforms in the known shader
// sources.
GLint softwareUniformLocation(const std::string& name)
{
    if (name == "modelViewProjectionMatrix")
        return kProjectionUniform;
    if (name == "SamplerY")
        return kFirstSamplerUniform;
    if (name == "SamplerU")
        return kFirstSamplerUniform + 1;
    if (name == "SamplerV")
        return kFirstSamplerUniform + 2;
    if (name == "colorConversionMatrix")
        return kColourMatrixUniform;
    return -1;
}

// Clamping comes first so the result fits a byte: 1.2 gives 255 and -0.1 gives 0. Rounding is to
// the nearest, with halves going up, so 0.5 becomes 127.5 and then 128.
uint8_t softwareChannel(double value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); }

} // namespace

// Keeps the first error and drops later ones until getError() clears it, so the client learns what
// went wrong first.
void SoftwareContext::fail(GLenum error)
{
    if (error_ == GL_NO_ERROR)
        error_ = error;
}

// Reading clears the stored error. An injected error returns early and leaves the stored one for
// the next call.
GLenum SoftwareContext::getError()
{
    if (Faults::take(Fault::ErrorAfterSetup))
        return GL_INVALID_OPERATION;
    return std::exchange(error_, GL_NO_ERROR);
}

// Buffers -------------------------------------------------------------------------------------------

bool SoftwareContext::renderbufferStorage(GLenum target, Drawable& drawable)
{
    const auto found = renderbuffers_.find(boundRenderbuffer_);
    if (target != GL_RENDERBUFFER || found == renderbuffers_.end()) {
        fail(GL_INVALID_OPERATION);
        return false;
    }
    const auto [width, height] = drawable.drawablePixelSize();
    auto& buffer = found->second;
    buffer.width = std::clamp(width, 0, kMaxRenderbufferSide);
    buffer.height = std::clamp(height, 0, kMaxRenderbufferSide);
    // Replaces any earlier picture with zero bytes, four to a pixel: 4 by 2 pixels take 32 bytes.
    // A zero side gives an empty buffer, which drawTarget() refuses.
    buffer.rgba.assign(static_cast<size_t>(buffer.width) * static_cast<size_t>(buffer.height) * 4, 0);
    // Not owned. The drawable must stay alive until the renderbuffer is deleted or given storage
    // from another one.
    buffer.drawable = &drawable;
    return true;
}

// Works on the bound renderbuffer alone; no framebuffer has to be bound. On failure it returns
// false without recording a GL error.
bool SoftwareContext::presentRenderbuffer(GLenum target)
{
    const auto found = renderbuffers_.find(boundRenderbuffer_);
    if (target != GL_RENDERBUFFER || found == renderbuffers_.end() || !found->second.drawable)
        return false;
    const auto& buffer = found->second;
    const size_t row = static_cast<size_t>(buffer.width) * 4;
    // Rows go to a second buffer, so the renderbuffer keeps its picture after presenting. With a
    // height of 3, row 0 lands in row 2, row 1 stays in place and row 2 lands in row 0.
    std::vector<uint8_t> topFirst(buffer.rgba.size());
    for (int y = 0; y < buffer.height; ++y)
        std::copy_n(buffer.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row), row,
                    topFirst.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(buffer.height - 1 - y) * row));
    buffer.drawable->presentPixels(buffer.width, buffer.height, std::move(topFirst));
    return true;
}

int SoftwareContext::makeTextureCache()
{
    // The error a real stack's cache creation reports when it has no memory.
    constexpr int kTextureCacheAllocationFailed = -6662;
    if (Faults::take(Fault::TextureCacheCreation))
        return kTextureCacheAllocationFailed;
    // Set only on success; the fault path above leaves the flag as it was.
    textureCache_ = true;
    return 0;
}

// Each new framebuffer maps to 0, meaning that no renderbuffer is attached. The counter is shared
// with the other kinds of object, so a framebuffer and a texture do not get the same name.
void SoftwareContext::genFramebuffers(GLsizei count, GLuint* names)
{
    for (GLsizei i = 0; i < count; ++i)
        framebuffers_[names[i] = ++lastName_] = 0;
}

void SoftwareContext::genRenderbuffers(GLsizei count, GLuint* names)
{
    for (GLsizei i = 0; i < count; ++i)
        renderbuffers_[names[i] = ++lastName_] = {};
}

void SoftwareContext::bindFramebuffer(GLenum target, GLuint name)
{
    // Name 0 unbinds. Other names must have been generated and not deleted, and a refused call
    // keeps the old binding.
    if (target != GL_FRAMEBUFFER || (name != 0 && !framebuffers_.contains(name)))
        return fail(GL_INVALID_OPERATION);
    boundFramebuffer_ = name;
}

void SoftwareContext::bindRenderbuffer(GLenum target, GLuint name)
{
    if (target != GL_RENDERBUFFER || (name != 0 && !renderbuffers_.contains(name)))
        return fail(GL_INVALID_OPERATION);
    boundRenderbuffer_ = name;
}

void SoftwareContext::framebufferRenderbuffer(GLenum target, GLenum attachment, GLenum renderbufferTarget, GLuint renderbuffer)
{
    const auto found = framebuffers_.find(boundFramebuffer_);
    if (target != GL_FRAMEBUFFER || attachment != GL_COLOR_ATTACHMENT0 || renderbufferTarget != GL_RENDERBUFFER ||
        found == framebuffers_.end() || (renderbuffer != 0 && !renderbuffers_.contains(renderbuffer)))
        return fail(GL_INVALID_OPERATION);
    // The name is stored, not a pointer, so deleting the renderbuffer later cannot leave a
    // dangling reference here. Name 0 detaches.
    found->second = renderbuffer;
}

// On an error the output is left unwritten, so callers should give it a starting value.
void SoftwareContext::getRenderbufferParameteriv(GLenum target, GLenum name, GLint* value)
{
    const auto found = renderbuffers_.find(boundRenderbuffer_);
    if (target != GL_RENDERBUFFER || found == renderbuffers_.end())
        return fail(GL_INVALID_OPERATION);
    if (name == GL_RENDERBUFFER_WIDTH)
        *value = found->second.width;
    else if (name == GL_RENDERBUFFER_HEIGHT)
        *value = found->second.height;
    else
        fail(GL_INVALID_ENUM);
}

GLenum SoftwareContext::checkFramebufferStatus(GLenum target)
{
    // A wrong target returns before the fault is asked for, so it does not use the fault up.
    if (target != GL_FRAMEBUFFER) {
        fail(GL_INVALID_ENUM);
        return 0;
    }
    if (Faults::take(Fault::IncompleteFramebuffer))
        return GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT;
    return drawTarget() ? GL_FRAMEBUFFER_COMPLETE : GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT;
}

// Follows the bound framebuffer to its attached renderbuffer, and returns null if either is
// missing or the storage has a zero side. The completeness check, clear() and drawArrays() all use
// it, so they agree on what can be drawn to.
SoftwareContext::Renderbuffer* SoftwareContext::drawTarget()
{
    const auto framebuffer = framebuffers_.find(boundFramebuffer_);
    if (framebuffer == framebuffers_.end())
        return nullptr;
    const auto buffer = renderbuffers_.find(framebuffer->second);
    if (buffer == renderbuffers_.end() || buffer->second.width <= 0 || buffer->second.height <= 0)
        return nullptr;
    return &buffer->second;
}

void SoftwareContext::deleteFramebuffers(GLsizei count, const GLuint* names)
{
    for (GLsizei i = 0; i < count; ++i) {
        framebuffers_.erase(names[i]);
        if (boundFramebuffer_ == names[i])
            boundFramebuffer_ = 0;
    }
}

// A framebuffer that had this renderbuffer attached keeps the dead name; drawTarget() then finds
// nothing and the framebuffer counts as incomplete.
void SoftwareContext::deleteRenderbuffers(GLsizei count, const GLuint* names)
{
    for (GLsizei i = 0; i < count; ++i) {
        renderbuffers_.erase(names[i]);
        if (boundRenderbuffer_ == names[i])
            boundRenderbuffer_ = 0;
    }
}

// Shaders and programs ------------------------------------------------------------------------------

GLuint SoftwareContext::createShader(GLenum type)
{
    if (Faults::take(Fault::ShaderCreation))
        return 0;
    // Hands back the error number 1280 where a shader name is expected. No shader is stored by
    // this call, and the error flag is not set.
    if (Faults::take(Fault::InvalidEnumShader))
        return GL_INVALID_ENUM;
    if (type != GL_VERTEX_SHADER && type != GL_FRAGMENT_SHADER) {
        fail(GL_INVALID_ENUM);
        return 0;
    }
    const GLuint name = ++lastName_;
    shaders_[name] = Shader{.type = type, .source = {}, .compiled = false};
    return name;
}

void SoftwareContext::shaderSource(GLuint shader, const std::string& source)
{
    const auto found = shaders_.find(shader);
    if (found == shaders_.end())
        return fail(GL_INVALID_VALUE);
    // Changing the source does not touch the compiled flag; that is settled again at the next
    // compileShader().
    found->second.source = source;
}

// Compiling means comparing the whole text with the one known source for the shader's type, so
// even a changed space fails. A change to either known source needs a matching change in the C++
// drawing code below.
void SoftwareContext::compileShader(GLuint shader)
{
    const auto found = shaders_.find(shader);
    if (found == shaders_.end())
        return fail(GL_INVALID_VALUE);
    auto& compiled = found->second;
    const char* known = compiled.type == GL_VERTEX_SHADER ? kQuadVertexShader : kI420FragmentShader;
    // The fault is asked for first, so it is used up even when the source would have failed
    // anyway.
    compiled.compiled = !Faults::take(Fault::ShaderCompile) && compiled.source == known;
}

void SoftwareContext::getShaderiv(GLuint shader, GLenum name, GLint* value)
{
    const auto found = shaders_.find(shader);
    if (found == shaders_.end())
        return fail(GL_INVALID_VALUE);
    if (name != GL_COMPILE_STATUS)
        return fail(GL_INVALID_ENUM);
    *value = found->second.compiled ? GL_TRUE : GL_FALSE;
}

// Programs keep the deleted name in their list. One already linked goes on working, but linking
// again skips the missing shader.
void SoftwareContext::deleteShader(GLuint shader) { shaders_.erase(shader); }

GLuint SoftwareContext::createProgram()
{
    const GLuint name = ++lastName_;
    programs_[name] = {};
    return name;
}

void SoftwareContext::attachShader(GLuint program, GLuint shader)
{
    const auto found = programs_.find(program);
    if (found == programs_.end() || !shaders_.contains(shader))
        return fail(GL_INVALID_VALUE);
    found->second.shaders.push_back(shader);
}

void SoftwareContext::bindAttribLocation(GLuint program, GLuint index, const std::string& name)
{
    const auto found = programs_.find(program);
    if (found == programs_.end() || index >= kAttributes)
        return fail(GL_INVALID_VALUE);
    // Only recorded here; linkProgram() is what checks the positions.
    found->second.attributes[name] = index;
}

// Succeeds when at least one compiled shader of each type is attached and both attributes are
// where drawing expects them. Shaders that are deleted or not compiled are passed over, not
// reported as errors.
void SoftwareContext::linkProgram(GLuint program)
{
    const auto found = programs_.find(program);
    if (found == programs_.end())
        return fail(GL_INVALID_VALUE);
    auto& linked = found->second;
    bool vertex = false;
    bool fragment = false;
    for (const auto name : linked.shaders) {
        const auto shader = shaders_.find(name);
        if (shader == shaders_.end() || !shader->second.compiled)
            continue;
        vertex = vertex || shader->second.type == GL_VERTEX_SHADER;
        fragment = fragment || shader->second.type == GL_FRAGMENT_SHADER;
    }
    // The rasteriser reads the position from attribute 0 and the texture coordinates from 1.
    const bool placed = linked.attributes["position"] == 0 && linked.attributes["texcoord"] == 1;
    // A name that was never bound reads as 0 from the map. The position therefore passes unbound,
    // but texcoord must have been bound to 1.
    linked.linked = !Faults::take(Fault::ProgramLink) && vertex && fragment && placed;
}

void SoftwareContext::validateProgram(GLuint program)
{
    const auto found = programs_.find(program);
    if (found == programs_.end())
        return fail(GL_INVALID_VALUE);
    // Validation adds no check of its own beyond the link result, so it has to follow a successful
    // link.
    found->second.validated = !Faults::take(Fault::ProgramValidate) && found->second.linked;
}

void SoftwareContext::getProgramiv(GLuint program, GLenum name, GLint* value)
{
    const auto found = programs_.find(program);
    if (found == programs_.end())
        return fail(GL_INVALID_VALUE);
    if (name == GL_LINK_STATUS)
        *value = found->second.linked ? GL_TRUE : GL_FALSE;
    else if (name == GL_VALIDATE_STATUS)
        *value = found->second.validated ? GL_TRUE : GL_FALSE;
    else
        fail(GL_INVALID_ENUM);
}

GLint SoftwareContext::getUniformLocation(GLuint program, const std::string& name)
{
    // An unknown or unlinked program also gives -1, with no error recorded.
    return linkedProgram(program) ? softwareUniformLocation(name) : -1;
}

// The common gate for selecting a program, setting uniforms and drawing: null unless the program
// exists and its last link succeeded.
SoftwareContext::Program* SoftwareContext::linkedProgram(GLuint name)
{
    const auto found = programs_.find(name);
    return found != programs_.end() && found->second.linked ? &found->second : nullptr;
}

void SoftwareContext::useProgram(GLuint program)
{
    // Program 0 is accepted and deselects the current one.
    if (program != 0 && !linkedProgram(program))
        return fail(GL_INVALID_OPERATION);
    program_ = program;
}

void SoftwareContext::deleteProgram(GLuint program)
{
    programs_.erase(program);
    // The program leaves use at once, so later uniform and draw calls find no program and record
    // an error.
    if (program_ == program)
        program_ = 0;
}

void SoftwareContext::uniform1i(GLint location, GLint value)
{
    auto* program = linkedProgram(program_);
    if (!program || location < kFirstSamplerUniform || location >= kFirstSamplerUniform + 3)
        return fail(GL_INVALID_OPERATION);
    // Location 2, SamplerU, becomes index 1. The value is a texture unit number and is stored
    // unchecked; boundTexture() tests its range when drawing.
    program->samplers[static_cast<size_t>(location - kFirstSamplerUniform)] = value;
}

void SoftwareContext::uniformMatrix3fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* values)
{
    auto* program = linkedProgram(program_);
    if (!program || location != kColourMatrixUniform || count != 1 || transpose != GL_FALSE)
        return fail(GL_INVALID_OPERATION);
    // The nine values are stored in column order, as shade() reads them. That is why a transposed
    // matrix is refused above.
    std::copy_n(values, 9, program->colourMatrix.begin());
}

void SoftwareContext::uniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* values)
{
    auto* program = linkedProgram(program_);
    if (!program || location != kProjectionUniform || count != 1 || transpose != GL_FALSE)
        return fail(GL_INVALID_OPERATION);
    // Column order again: vertex() takes the translation from elements 12 and 13.
    std::copy_n(values, 16, program->projection.begin());
}

// Textures ------------------------------------------------------------------------------------------

void SoftwareContext::pixelStorei(GLenum name, GLint value)
{
    if (name != GL_UNPACK_ALIGNMENT || (value != 1 && value != 2 && value != 4 && value != 8))
        return fail(GL_INVALID_VALUE);
    // Used by the next texImage2D() to find where each source row begins; images already uploaded
    // are unaffected.
    unpackAlignment_ = value;
}

void SoftwareContext::genTextures(GLsizei count, GLuint* names)
{
    for (GLsizei i = 0; i < count; ++i)
        textures_[names[i] = ++lastName_] = {};
}

void SoftwareContext::deleteTextures(GLsizei count, const GLuint* names)
{
    for (GLsizei i = 0; i < count; ++i) {
        textures_.erase(names[i]);
        // A texture may be bound to several units, so its name is replaced by 0 in each of them.
        std::replace(units_.begin(), units_.end(), names[i], GLuint{0});
    }
}

void SoftwareContext::activeTexture(GLenum unit)
{
    if (unit < GL_TEXTURE0 || unit >= GL_TEXTURE0 + kTextureUnits)
        return fail(GL_INVALID_ENUM);
    // Stored counting from zero, so it can index units_ directly: GL_TEXTURE0 + 2 becomes 2.
    activeUnit_ = static_cast<int>(unit - GL_TEXTURE0);
}

void SoftwareContext::bindTexture(GLenum target, GLuint texture)
{
    if (target != GL_TEXTURE_2D || (texture != 0 && !textures_.contains(texture)))
        return fail(GL_INVALID_OPERATION);
    // Affects the active unit only, so activeTexture() has to be called first for each plane.
    units_[static_cast<size_t>(activeUnit_)] = texture;
}

void SoftwareContext::texImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                                 GLenum format, GLenum type, const void* pixels)
{
    // The upload goes to the texture on the active unit. All checks come before the first write,
    // so a refused call leaves the old image whole.
    const auto found = textures_.find(units_[static_cast<size_t>(activeUnit_)]);
    if (target != GL_TEXTURE_2D || found == textures_.end() || level != 0 || border != 0)
        return fail(GL_INVALID_OPERATION);
    if (internalFormat != static_cast<GLint>(GL_LUMINANCE) || format != GL_LUMINANCE || type != GL_UNSIGNED_BYTE)
        return fail(GL_INVALID_ENUM);
    if (width < 0 || height < 0 || width > kMaxRenderbufferSide || height > kMaxRenderbufferSide)
        return fail(GL_INVALID_VALUE);
    auto& texture = found->second;
    texture.width = width;
    texture.height = height;
    // With null pixels the texture keeps this zero-filled image of the requested size.
    texture.luminance.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    if (!pixels)
        return;
    const auto alignment = static_cast<size_t>(unpackAlignment_);
    // Source rows start at multiples of the alignment: a width of 5 gives a stride of 8 at
    // alignment 4, and 5 at alignment 1. The copy drops the padding, so stored rows are exactly
    // width bytes apart, as sample() expects.
    const size_t stride = (static_cast<size_t>(width) + alignment - 1) / alignment * alignment;
    const auto* rows = static_cast<const uint8_t*>(pixels);
    for (GLsizei y = 0; y < height; ++y)
        std::copy_n(rows + static_cast<size_t>(y) * stride, width, texture.luminance.begin() + static_cast<std::ptrdiff_t>(y) * width);
}

// Nothing is stored. A value that asks for what sample() already does is accepted, and others are
// refused.
void SoftwareContext::texParameteri(GLenum target, GLenum name, GLint value)
{
    // Sampling is always linear and clamped: the only parameters the client sets.
    if (target != GL_TEXTURE_2D || (name != GL_TEXTURE_MIN_FILTER && name != GL_TEXTURE_MAG_FILTER) ||
        value != static_cast<GLint>(GL_LINEAR))
        fail(GL_INVALID_ENUM);
}

void SoftwareContext::texParameterf(GLenum target, GLenum name, GLfloat value)
{
    // The float comparison is exact because 33071, the value of GL_CLAMP_TO_EDGE, has an exact
    // float form.
    if (target != GL_TEXTURE_2D || (name != GL_TEXTURE_WRAP_S && name != GL_TEXTURE_WRAP_T) ||
        value != static_cast<GLfloat>(GL_CLAMP_TO_EDGE))
        fail(GL_INVALID_ENUM);
}

// Drawing -------------------------------------------------------------------------------------------

void SoftwareContext::viewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    if (width < 0 || height < 0)
        return fail(GL_INVALID_VALUE);
    viewport_ = {x, y, width, height};
}

void SoftwareContext::clearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    clearColour_ = {red, green, blue, alpha};
}

// Fills the whole target, whatever the viewport is. With no target or without the colour bit it
// does nothing and records no error.
void SoftwareContext::clear(GLbitfield mask)
{
    auto* target = drawTarget();
    if (!target || (mask & GL_COLOR_BUFFER_BIT) == 0)
        return;
    const std::array<uint8_t, 4> colour{softwareChannel(clearColour_[0]), softwareChannel(clearColour_[1]),
                                        softwareChannel(clearColour_[2]), softwareChannel(clearColour_[3])};
    auto* pixels = target->rgba.data();
    // The size is a multiple of four by the way storage is assigned, so the four writes stay
    // inside the buffer.
    for (size_t at = 0; at < target->rgba.size(); at += 4) {
        pixels[at] = colour[0];
        pixels[at + 1] = colour[1];
        pixels[at + 2] = colour[2];
        pixels[at + 3] = colour[3];
    }
}

void SoftwareContext::vertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                          const void* pointer)
{
    if (index >= kAttributes || size < 1 || size > 4 || type != GL_FLOAT || normalized != GL_FALSE || stride < 0)
        return fail(GL_INVALID_VALUE);
    auto& attribute = attributes_[index];
    // The caller's array is not copied. It has to stay alive and in place until drawArrays() has
    // read it.
    attribute.pointer = static_cast<const GLfloat*>(pointer);
    attribute.size = size;
    attribute.stride = stride;
}

void SoftwareContext::enableVertexAttribArray(GLuint index)
{
    if (index >= kAttributes)
        return fail(GL_INVALID_VALUE);
    attributes_[index].enabled = true;
}

// Does the work of the vertex shader for one vertex. It reads both attributes through their
// pointers without testing them; drawArrays() has done that beforehand.
SoftwareContext::Vertex SoftwareContext::vertex(const Program& program, GLint index) const
{
    const auto read = [index](const Attribute& attribute, int component) -> double {
        // Components the array does not supply read as 0, so an attribute of size 1 has a y or t
        // of 0.
        if (component >= attribute.size)
            return 0;
        // Turns the byte stride into a count of floats, so strides must be whole floats. A stride
        // of 16 gives 4, and vertex 3 then starts at float 12. A stride of 0 means packed, so the
        // step is the attribute's size.
        const GLsizei step = attribute.stride ? attribute.stride / static_cast<GLsizei>(sizeof(GLfloat)) : attribute.size;
        return attribute.pointer[index * step + component];
    };
    const auto& position = attributes_[0];
    const auto& texcoord = attributes_[1];
    // gl_Position = modelViewProjectionMatrix * (x, y, 0, 1), the matrix in column order.
    const auto& m = program.projection;
    const double x = read(position, 0);
    const double y = read(position, 1);
    // The z row is left out because there is no depth buffer. With an identity matrix the position
    // passes through unchanged and w is 1.
    const double clipX = m[0] * x + m[4] * y + m[12];
    const double clipY = m[1] * x + m[5] * y + m[13];
    const double clipW = m[3] * x + m[7] * y + m[15];
    // A w of 0 is replaced by 1 to avoid dividing by zero.
    const double w = clipW == 0 ? 1 : clipW;
    return {.x = clipX / w, .y = clipY / w, .s = read(texcoord, 0), .t = read(texcoord, 1)};
}

void SoftwareContext::drawArrays(GLenum mode, GLint first, GLsizei count)
{
    auto* target = drawTarget();
    auto* program = linkedProgram(program_);
    if (mode != GL_TRIANGLE_STRIP || first < 0 || count < 0)
        return fail(GL_INVALID_ENUM);
    // Both attributes must be enabled and have a pointer, since vertex() reads both for each
    // vertex.
    if (!target || !program || !attributes_[0].enabled || !attributes_[1].enabled || !attributes_[0].pointer ||
        !attributes_[1].pointer)
        return fail(GL_INVALID_OPERATION);
    // Each vertex from the third on forms a triangle with the two before it. A count of 4 gives
    // vertices 0, 1, 2 and then 1, 2, 3; a count below 3 draws nothing.
    for (GLsizei i = 0; i + 2 < count; ++i) {
        const auto a = vertex(*program, first + i);
        const auto b = vertex(*program, first + i + 1);
        const auto c = vertex(*program, first + i + 2);
        fillTriangle(*target, *program, a, b, c);
    }
}

// Visits the pixels of the triangle's bounding box and paints those whose centre lies inside,
// using three weights that sum to 1. The same weights blend the texture coordinates.
void SoftwareContext::fillTriangle(Renderbuffer& target, const Program& program, const Vertex& a, const Vertex& b, const Vertex& c)
{
    // Maps the range -1 to 1 onto the viewport. With a viewport 640 wide at x 0, -1 becomes 0, 0
    // becomes 320 and 1 becomes 640. y grows upwards, matching the bottom-first rows.
    const auto toWindow = [this](const Vertex& v) {
        return Vertex{.x = viewport_[0] + (v.x + 1) / 2 * viewport_[2], .y = viewport_[1] + (v.y + 1) / 2 * viewport_[3], .s = v.s, .t = v.t};
    };
    const auto p0 = toWindow(a);
    const auto p1 = toWindow(b);
    const auto p2 = toWindow(c);
    // Twice the signed area. Corners (0,0), (4,0) and (0,2) give 8, and the opposite winding gives
    // -8. Dividing the weights by it cancels the sign, which matters because winding alternates
    // along a strip.
    const double area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    // A degenerate triangle, or one placed at no finite position, covers nothing.
    if (area == 0 || !std::isfinite(area) || !std::isfinite(p0.x + p1.x + p2.x + p0.y + p1.y + p2.y))
        return;
    // The box is the overlap of the triangle, the viewport and the target, so pixel writes need no
    // further bounds check. Where they do not overlap, the loops do not run.
    const int left = std::max({0, viewport_[0], static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x})))});
    const int right = std::min({target.width, viewport_[0] + viewport_[2], static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x})))});
    const int bottom = std::max({0, viewport_[1], static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y})))});
    const int top = std::min({target.height, viewport_[1] + viewport_[3], static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y})))});
    // Rounding can make a centre on the edge shared by two triangles fall just outside both,
    // leaving a gap. The slack lets both paint it; without blending the later one simply replaces
    // the earlier.
    constexpr double kEdgeSlack = 1e-9;
    // Looked up once for each triangle, not for each pixel. A missing plane is null and samples as
    // 0.
    const Planes planes{boundTexture(program.samplers[0]), boundTexture(program.samplers[1]), boundTexture(program.samplers[2])};
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            const double cx = x + 0.5;
            const double cy = y + 0.5;
            // For the corners (0,0), (4,0) and (0,2) and the centre (0.5,0.5), the weights are
            // 5/8, 1/8 and 2/8. A negative weight means the centre lies beyond the edge opposite
            // that corner.
            const double w0 = ((p1.x - cx) * (p2.y - cy) - (p2.x - cx) * (p1.y - cy)) / area;
            const double w1 = ((p2.x - cx) * (p0.y - cy) - (p0.x - cx) * (p2.y - cy)) / area;
            const double w2 = 1 - w0 - w1;
            if (w0 < -kEdgeSlack || w1 < -kEdgeSlack || w2 < -kEdgeSlack)
                continue;
            // The weights are linear in window space, and w is gone after vertex(), so texture
            // coordinates get no perspective correction.
            const auto colour = shade(program, planes, w0 * p0.s + w1 * p1.s + w2 * p2.s, w0 * p0.t + w1 * p1.t + w2 * p2.t);
            auto* pixel = target.rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(target.width) + static_cast<size_t>(x)) * 4;
            pixel[0] = colour[0];
            pixel[1] = colour[1];
            pixel[2] = colour[2];
            pixel[3] = colour[3];
        }
    }
}

const SoftwareContext::Texture* SoftwareContext::boundTexture(GLint unit) const
{
    // The unit comes straight from uniform1i() and can be any integer, so it is tested before it
    // indexes units_.
    if (unit < 0 || unit >= kTextureUnits)
        return nullptr;
    const auto found = textures_.find(units_[static_cast<size_t>(unit)]);
    // Rejecting empty images here lets sample() clamp to width - 1 and height - 1 without those
    // going below zero.
    if (found == textures_.end() || found->second.width <= 0 || found->second.height <= 0)
        return nullptr;
    return &found->second;
}

double SoftwareContext::sample(const Texture* texture, double s, double t)
{
    if (!texture)
        return 0;
    // Linear filtering with clamp-to-edge: the four nearest texel centres, weighted.
    const double u = s * texture->width - 0.5;
    const double v = t * texture->height - 0.5;
    const double u0 = std::floor(u);
    const double v0 = std::floor(v);
    const double fu = u - u0;
    const double fv = v - v0;
    const auto column = [texture](double at) { return static_cast<size_t>(std::clamp(static_cast<int>(at), 0, texture->width - 1)); };
    // Returns the offset of the row's first texel, already multiplied by the width, so a column
    // can be added to it directly.
    const auto row = [texture](double at) {
        return static_cast<size_t>(std::clamp(static_cast<int>(at), 0, texture->height - 1)) * static_cast<size_t>(texture->width);
    };
    const auto* texels = texture->luminance.data();
    const size_t left = column(u0);
    const size_t right = column(u0 + 1);
    const size_t upperRow = row(v0);
    const size_t lowerRow = row(v0 + 1);
    const double upper = texels[upperRow + left] * (1 - fu) + texels[upperRow + right] * fu;
    const double lower = texels[lowerRow + left] * (1 - fu) + texels[lowerRow + right] * fu;
    // Blends the two rows by fv, then scales the byte range to 0 to 1 as a GL luminance texture
    // would.
    return (upper * (1 - fv) + lower * fv) / 255.0;
}

// Does the work of the fragment shader: samples the three planes at one point, removes their
// offsets and applies the colour matrix. Results outside 0 to 1 are clamped by softwareChannel(),
// and alpha is always opaque.
std::array<uint8_t, 4> SoftwareContext::shade(const Program& program, const Planes& planes, double s, double t)
{
    // Luma 16 is black in limited-range video, so it maps to 0. Luma 235 gives 219/255, about
    // 0.859, which the matrix has to scale by about 1.164 to reach full white.
    const double y = sample(planes[0], s, t) - 16.0 / 255.0;
    // Chroma is centred on the middle of its range; subtracting 0.5 makes it signed, so that
    // neutral grey lies close to 0.
    const double u = sample(planes[1], s, t) - 0.5;
    const double v = sample(planes[2], s, t) - 0.5;
    const auto& m = program.colourMatrix;
    // rgb = colorConversionMatrix * yuv, the matrix in column order.
    return {softwareChannel(m[0] * y + m[3] * u + m[6] * v), softwareChannel(m[1] * y + m[4] * u + m[7] * v),
            softwareChannel(m[2] * y + m[5] * u + m[8] * v), 255};
}

} // namespace gl
