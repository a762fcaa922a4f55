#pragma once
// The two shader texts the software backend runs: the vertex shader that places a textured quad,
// and the fragment shader that turns three luminance planes (Y, U, V) into RGB with a 3 x 3 colour
// matrix. Any other text fails to compile there.
namespace gl {

inline constexpr const char* kQuadVertexShader =
    "attribute vec4 position; attribute vec2 texcoord; uniform mat4 modelViewProjectionMatrix; varying vec2 v_texcoord; void "
    "main() { gl_Position = modelViewProjectionMatrix * position; v_texcoord = texcoord.xy; }";

inline constexpr const char* kI420FragmentShader =
    "varying highp vec2 v_texcoord; precision mediump float; uniform sampler2D SamplerY; uniform sampler2D SamplerU; uniform "
    "sampler2D SamplerV; uniform mat3 colorConversionMatrix; void main() { mediump vec3 yuv; lowp vec3 rgb; yuv.x = "
    "(texture2D(SamplerY, v_texcoord).r - (16.0/255.0)); yuv.y = (texture2D(SamplerU, v_texcoord).r - 0.5); yuv.z = "
    "(texture2D(SamplerV, v_texcoord).r - 0.5); rgb = colorConversionMatrix * yuv; gl_FragColor = vec4(rgb,1); }";

} // namespace gl
