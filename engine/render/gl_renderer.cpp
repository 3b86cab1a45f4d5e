#include "engine/render/gl_renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/frame_data.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_pass.h"
#include "engine/render/render_target.h"
#include "engine/render/screenshot.h"
#include "engine/render/window.h"

namespace engine {

namespace {

// Lighting is worked out per vertex (exact for flat faces under a sun, close enough on curved
// ones), and so is fog without a texture (the track's triangles are a few metres across next to
// a fog of hundreds): on llvmpipe every varying and every fragment instruction counts, and a
// plain mesh's pixel then only passes on its colour. Textured meshes fog per pixel.
// TEXTURED is defined for materials with a texture; FLAT for flat-shaded ones, whose triangles
// each take the colour of their last corner: nothing is interpolated across them, which saves
// llvmpipe about a tenth of a frame on the track's large plain surfaces.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
// Per instance: where it stands, how its normals turn, and the light it gives off (the
// material's emission plus the glow of a light on its object).
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMat;
layout(location = 11) in vec3 aEmission;
uniform mat4 uViewProj;
uniform vec2 uUvScale;
uniform vec4 uColor;
uniform int uLit;          // 0 unlit, 1 lit, 2 lit on both sides
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec2 uFog;         // start, 1 / (end - start); 0, 0 for none
#ifdef FLAT
flat out vec4 vColor;
#else
out vec4 vColor;
#endif
#ifdef TEXTURED
out vec3 vView;
out vec2 vUv;
flat out vec3 vEmission;
#endif
void main() {
    vec4 w = aModel * vec4(aPos, 1.0);
    vec4 c = aColor * uColor;
    if (uLit != 0) {
        vec3 n = normalize(aNormalMat * aNormal);
        float d = dot(n, uToSun);
        float sun = uLit == 2 ? abs(d) : max(d, 0.0);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        c.rgb *= ambient + uSunColor * sun;
    }
#ifdef TEXTURED
    vUv = aUv * uUvScale;
    vEmission = aEmission;
    vView = w.xyz - uCamPos;
#else
    c.rgb += aEmission;  // constant over the triangle, so the same as adding it per pixel
    float f = clamp((length(w.xyz - uCamPos) - uFog.x) * uFog.y, 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor, f * (2.0 - f));
#endif
    vColor = c;
    gl_Position = uViewProj * w;
}
)";

const char* kMeshFs = R"(
#ifdef FLAT
flat in vec4 vColor;
#else
in vec4 vColor;
#endif
out vec4 outColor;
#ifdef TEXTURED
in vec3 vView;
in vec2 vUv;
flat in vec3 vEmission;
uniform sampler2D uTex;
uniform vec3 uFogColor;
uniform vec2 uFog;
void main() {
    vec4 c = texture(uTex, vUv) * vColor;
    c.rgb += vEmission;
    float f = clamp((length(vView) - uFog.x) * uFog.y, 0.0, 1.0);
    outColor = vec4(mix(c.rgb, uFogColor, f * (2.0 - f)), c.a);
}
#else
void main() { outColor = vColor; }
#endif
)";

// Sprites, ribbons, lines and overlays: positioned, textured, coloured vertices. One program
// per use, built from these with defines, since llvmpipe runs both sides of every branch:
//   TEXTURED  times a texture;  PUFF  a soft round puff worked out from the uvs (particles);
//   FOG  towards the fog colour with distance;  FADE  dimmed with distance (additive glow);
//   TOP_LEVEL  the texture's own pixels only, for what is drawn at about one texel a pixel (the
//   screen's overlays: a quarter of the screen, where working out the level and blending two of
//   them is much of what llvmpipe's threads do), and nothing blended where it is clear;
//   ONE_COLOUR  each triangle in the colour of its last corner, for batches whose triangles are
//   each of one colour (the UI's shapes and text): nothing is interpolated across them.
const char* kFlatVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
#if defined(FOG) || defined(FADE)
out vec3 vWorld;
#endif
#if defined(TEXTURED) || defined(PUFF)
out vec2 vUv;
#endif
#ifdef ONE_COLOUR
flat out vec4 vColor;
#else
out vec4 vColor;
#endif
void main() {
#if defined(FOG) || defined(FADE)
    vWorld = aPos;
#endif
#if defined(TEXTURED) || defined(PUFF)
    vUv = aUv;
#endif
    vColor = aColor;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

const char* kFlatFs = R"(
#if defined(FOG) || defined(FADE)
in vec3 vWorld;
uniform vec3 uCamPos;
uniform vec2 uFog;         // start, 1 / (end - start); 0, 0 for none
#endif
#if defined(TEXTURED) || defined(PUFF)
in vec2 vUv;
#endif
#ifdef TEXTURED
uniform sampler2D uTex;
#endif
#ifdef FOG
uniform vec3 uFogColor;
#endif
#ifdef ONE_COLOUR
flat in vec4 vColor;
#else
in vec4 vColor;
#endif
out vec4 outColor;
void main() {
#if defined(PUFF)
    vec2 d = vUv * 2.0 - 1.0;
    float a = clamp(1.0 - dot(d, d), 0.0, 1.0);
    vec4 c = vec4(vColor.rgb, vColor.a * a * a);
#elif defined(TEXTURED) && defined(TOP_LEVEL)
    vec4 c = textureLod(uTex, vUv, 0.0) * vColor;
    if (c.a < 0.002) discard;  // would change no pixel; a block of such skips its blending
#elif defined(TEXTURED)
    vec4 c = texture(uTex, vUv) * vColor;
#else
    vec4 c = vColor;
#endif
#if defined(FOG) || defined(FADE)
    float f = clamp((distance(vWorld, uCamPos) - uFog.x) * uFog.y, 0.0, 1.0);
    f = f * (2.0 - f);
#endif
#ifdef FOG
    c.rgb = mix(c.rgb, uFogColor, f);
#endif
#ifdef FADE
    c.rgb *= c.a * (1.0 - f);  // the puff's alpha shapes the glow
#endif
    outColor = c;
}
)";

// Per instance: the model squashed onto the ground, and the shadow's opacity.
const char* kShadowVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 aModel;
layout(location = 11) in vec3 aAlpha;
uniform mat4 uViewProj;
flat out float vAlpha;
void main() {
    vAlpha = aAlpha.x;
    gl_Position = uViewProj * (aModel * vec4(aPos, 1.0));
}
)";

const char* kShadowFs = R"(#version 330 core
flat in float vAlpha;
uniform vec3 uColor;
out vec4 outColor;
void main() { outColor = vec4(uColor, vAlpha); }
)";

// The sky: a grid over the whole view on the far plane (so it shows only where nothing was
// drawn), its colour worked out at the grid's corners from the view ray there: the gradient by
// height and the sun's glow both change slowly across a cell. Shaded per pixel, the sky cost
// llvmpipe about a tenth of a frame's work for the half of the screen it covers; only the sun's
// sharp disc is, on a small square of its own.
const char* kSkyVs = R"(#version 330 core
layout(location = 0) in vec2 aCorner;  // the grid's corners, -1..1 across the view
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec3 vColor;
void main() {
    vec4 w = uInvViewProj * vec4(aCorner, 1.0, 1.0);
    vec3 dir = normalize(w.xyz / w.w - uCamPos);
    vec3 c = dir.y > 0.0 ? mix(uHorizon, uTop, sqrt(dir.y)) : mix(uHorizon, uBottom, clamp(-dir.y * 6.0, 0.0, 1.0));
    float s = max(dot(dir, uToSun), 0.0);
    float s4 = s * s;
    s4 *= s4;
    float s16 = s4 * s4;
    s16 *= s16;
    vColor = c + uSunColor * (s16 * s4 * 0.18);
    gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

const char* kSkyFs = R"(#version 330 core
in vec3 vColor;
out vec4 outColor;
void main() { outColor = vec4(vColor, 1.0); }
)";

// The sun's disc, added to the sky on a square of directions round the sun.
const char* kSunVs = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProj;
uniform vec3 uToSun;
uniform vec3 uRight;
uniform vec3 uUp;
out vec3 vRay;
void main() {
    vRay = uToSun + uRight * aCorner.x + uUp * aCorner.y;
    gl_Position = (uViewProj * vec4(vRay, 0.0)).xyww;  // a direction, on the far plane
}
)";

const char* kSunFs = R"(#version 330 core
in vec3 vRay;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec4 outColor;
void main() {
    float s = dot(normalize(vRay), uToSun);
    outColor = vec4(uSunColor * (smoothstep(0.9994, 0.9997, s) * 0.9), 1.0);
}
)";

// A post pass: a rectangle over its part of the target, its corners made from their numbers (a
// strip of four), and the pass's own fragment shader after this head.
const char* kPassVs = R"(#version 330 core
out vec2 vUv;
void main() {
    vUv = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kPassFsHead = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uSourceSize;
out vec4 outColor;
)";

const char* kPassCopy = "void main() { outColor = texture(uSource, vUv); }\n";

// Cells of the sky's grid across and up the view (about 40 pixels at 1280x720).
constexpr int kSkyColumns = 32, kSkyRows = 18;
// Below this height of the view ray the sky is its bottom colour (the gradient in kSkyVs ends
// there), so the view is cleared to that colour and only the grid's cells that reach above it
// are drawn: the rest lies under the ground all but always, and every pixel of a cell costs
// llvmpipe its depth test, hidden or not.
constexpr float kSkyBottomFrom = -1.0f / 6.0f;
// Half the side of the sun's square, as the tangent of its angle from the sun (about 2.5
// degrees; the disc fades out by 2).
constexpr float kSunReach = 0.044f;

// A mesh's vertex as the GPU reads it: the normal packed into ten bits a component, the
// colour into bytes. Texture coordinates, where a mesh has them, are in a buffer of their own.
struct GpuVertex {
    float position[3];
    std::uint32_t normal;
    std::uint8_t color[4];
};

// A unit vector as signed ten-bit components (GL_INT_2_10_10_10_REV, normalized).
std::uint32_t packNormal(Vector3 n) {
    auto bits = [](float v) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(clamp(v, -1.0f, 1.0f) * 511.0f)) &
                                          0x3ff);
    };
    return bits(n.x) | bits(n.y) << 10 | bits(n.z) << 20;
}

// What an instanced draw reads per instance (attribute locations 4 to 11).
struct GpuInstance {
    float model[16];
    float normal[9];
    float extra[3];  // meshes: emission; shadows: opacity, 0, 0
};

std::uint8_t byteOf(float v) { return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f); }

GLuint compile(GLenum type, const char* source, const char* name) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048];
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        log("render: shader {} does not compile: {}", name, info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// A program built on first use: a scene without shadows or particles never pays for theirs.
struct Program {
    const char* name;
    const char* vs;
    const char* fs;
    const char* defines = "";
    GLuint id = 0;
    bool tried = false;
    std::unordered_map<std::string_view, GLint> locations;  // names are string literals

    GLint at(std::string_view uniform) {
        auto it = locations.find(uniform);
        if (it != locations.end()) return it->second;
        GLint l = glGetUniformLocation(id, std::string(uniform).c_str());
        locations.emplace(uniform, l);
        return l;
    }
    bool build();
};

bool Program::build() {
    tried = true;
    std::string head = std::string("#version 330 core\n") + defines;
    std::string vsText = vs, fsText = fs;
    if (vsText.rfind("#version", 0) != 0) vsText = head + vsText;
    if (fsText.rfind("#version", 0) != 0) fsText = head + fsText;
    GLuint v = compile(GL_VERTEX_SHADER, vsText.c_str(), name), f = compile(GL_FRAGMENT_SHADER, fsText.c_str(), name);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048];
        glGetProgramInfoLog(p, sizeof info, nullptr, info);
        log("render: shader {} does not link: {}", name, info);
        glDeleteProgram(p);
        return false;
    }
    id = p;
    glUseProgram(id);
    GLint tex = glGetUniformLocation(id, "uTex");
    if (tex >= 0) glUniform1i(tex, 0);
    return true;
}

// The next smaller level of a picture: each pixel the mean of the 2x2 block above it (a lone
// last row or column folds into its neighbour). Made here rather than with glGenerateMipmap: on
// llvmpipe that draws with blit shaders, and building those cost the first frame some 80 ms.
std::vector<std::uint8_t> halved(const std::vector<std::uint8_t>& above, int w, int h, int channels) {
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    const auto n = static_cast<std::size_t>(channels);
    std::vector<std::uint8_t> below(static_cast<std::size_t>(nw) * nh * n);
    for (int y = 0; y < nh; ++y) {
        const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        for (int x = 0; x < nw; ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            for (std::size_t c = 0; c < n; ++c) {
                auto at = [&](int px, int py) {
                    return static_cast<unsigned>(above[(static_cast<std::size_t>(py) * w + px) * n + c]);
                };
                const unsigned sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                below[(static_cast<std::size_t>(y) * nw + x) * n + c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return below;
}

// How many smaller levels a smooth texture has.
int mipLevelsOf(const Texture& t) {
    int all = 0;
    for (int size = std::max(t.width, t.height); size > 1; size /= 2) ++all;
    return t.mipLevels < 0 ? all : std::min(t.mipLevels, all);
}

bool coverageOnly(const Texture& t) { return t.channels == 1; }
GLint internalFormatOf(const Texture& t) { return coverageOnly(t) ? GL_R8 : GL_RGBA8; }
GLenum formatOf(const Texture& t) { return coverageOnly(t) ? GL_RED : GL_RGBA; }

// The whole picture and its smaller levels.
void uploadWhole(const Texture& t, int levels) {
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormatOf(t), t.width, t.height, 0, formatOf(t), GL_UNSIGNED_BYTE,
                 t.pixels.data());
    std::vector<std::uint8_t> level = t.pixels;
    int w = t.width, h = t.height;
    for (int l = 1; l <= levels; ++l) {
        level = halved(level, w, h, t.channels);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        glTexImage2D(GL_TEXTURE_2D, l, internalFormatOf(t), w, h, 0, formatOf(t), GL_UNSIGNED_BYTE, level.data());
    }
}

// One changed region with its smaller levels: the block of whole 2^levels squares round it is
// halved on its own, which gives the same pixels as halving the whole picture would.
void uploadRegion(const Texture& t, Texture::Region r, int levels) {
    const int align = 1 << levels;
    const int x0 = std::clamp(r.x, 0, t.width) / align * align, y0 = std::clamp(r.y, 0, t.height) / align * align;
    const int x1 = std::min(t.width, (std::clamp(r.x + r.width, 0, t.width) + align - 1) / align * align);
    const int y1 = std::min(t.height, (std::clamp(r.y + r.height, 0, t.height) + align - 1) / align * align);
    int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;
    const auto n = static_cast<std::size_t>(t.channels);
    std::vector<std::uint8_t> block(static_cast<std::size_t>(w) * h * n);
    for (int y = 0; y < h; ++y) {
        const auto* row = t.pixels.data() + (static_cast<std::size_t>(y0 + y) * t.width + x0) * n;
        std::copy_n(row, static_cast<std::size_t>(w) * n, block.data() + static_cast<std::size_t>(y) * w * n);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, w, h, formatOf(t), GL_UNSIGNED_BYTE, block.data());
    for (int l = 1; l <= levels; ++l) {
        block = halved(block, w, h, t.channels);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        glTexSubImage2D(GL_TEXTURE_2D, l, x0 >> l, y0 >> l, w, h, formatOf(t), GL_UNSIGNED_BYTE, block.data());
    }
}

// Sends only the regions changed since version `held`; false when the changes since then are
// not all known, or when the picture's edges do not fall on whole blocks of its levels.
bool uploadChanges(const Texture& t, std::uint64_t held, int levels) {
    if (t.width % (1 << levels) != 0 || t.height % (1 << levels) != 0) return false;
    const auto newer =
        std::count_if(t.changes.begin(), t.changes.end(), [&](const Texture::Change& c) { return c.version > held; });
    if (static_cast<std::uint64_t>(newer) != t.version - held) return false;
    for (const Texture::Change& c : t.changes) {
        if (c.version > held) uploadRegion(t, c.region, levels);
    }
    return true;
}

// The indices of the sky grid's cells that reach above kSkyBottomFrom in this view.
void skyCellsAboveBottom(const Matrix4& invViewProjection, Vector3 camera, std::vector<std::uint32_t>& indices) {
    constexpr int across = kSkyColumns + 1;
    std::array<float, across*(kSkyRows + 1)> height{};
    for (int r = 0; r <= kSkyRows; ++r) {
        for (int c = 0; c <= kSkyColumns; ++c) {
            const float x = -1 + 2 * static_cast<float>(c) / kSkyColumns, y = -1 + 2 * static_cast<float>(r) / kSkyRows;
            float w[4];
            for (int k = 0; k < 4; ++k)
                w[k] = invViewProjection.at(k, 0) * x + invViewProjection.at(k, 1) * y + invViewProjection.at(k, 2) +
                       invViewProjection.at(k, 3);
            const Vector3 ray = Vector3{w[0] / w[3], w[1] / w[3], w[2] / w[3]} - camera;
            height[static_cast<std::size_t>(r * across + c)] = ray.normalized().y;
        }
    }
    indices.clear();
    const auto at = [](int r, int c) { return static_cast<std::uint32_t>(r * across + c); };
    for (int r = 0; r < kSkyRows; ++r) {
        for (int c = 0; c < kSkyColumns; ++c) {
            const float top =
                std::max({height[at(r, c)], height[at(r, c + 1)], height[at(r + 1, c)], height[at(r + 1, c + 1)]});
            if (top < kSkyBottomFrom - 0.02f) continue;
            indices.insert(indices.end(),
                           {at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r, c), at(r + 1, c + 1), at(r + 1, c)});
        }
    }
}

// Whether every triangle of the list has one colour at all three corners.
bool oneColourEach(const std::vector<OverlayVertex>& v) {
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        if (!(v[i].color == v[i + 1].color && v[i].color == v[i + 2].color)) return false;
    }
    return true;
}

// Whether the sun's square lies wholly in front of the camera (its corners then project
// cleanly) and touches the view.
bool sunInView(const Matrix4& viewProjection, Vector3 toSun) {
    const Vector3 side = std::fabs(toSun.y) < 0.99f ? Vector3::up() : Vector3::forward();
    const Vector3 right = cross(side, toSun).normalized(), up = cross(toSun, right);
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (float x : {-kSunReach, kSunReach}) {
        for (float y : {-kSunReach, kSunReach}) {
            const Vector3 d = toSun + right * x + up * y;
            float clip[4];
            for (int r = 0; r < 4; ++r)
                clip[r] = viewProjection.at(r, 0) * d.x + viewProjection.at(r, 1) * d.y + viewProjection.at(r, 2) * d.z;
            if (clip[3] <= 1e-4f) return false;
            for (int k = 0; k < 2; ++k) {
                lo[k] = std::min(lo[k], clip[k] / clip[3]);
                hi[k] = std::max(hi[k], clip[k] / clip[3]);
            }
        }
    }
    return lo[0] <= 1 && hi[0] >= -1 && lo[1] <= 1 && hi[1] >= -1;
}

void setColor3(GLint loc, Color c) { glUniform3f(loc, c.r, c.g, c.b); }
Vector3 toSunOf(const Environment& env) { return -env.sunDirection.normalized(); }
// Start and 1 / (end - start) for the shaders; 0, 0 for none.
Vector2 fogOf(const Environment& env) {
    return env.fog && env.fogEnd > env.fogStart ? Vector2{env.fogStart, 1.0f / (env.fogEnd - env.fogStart)}
                                                : Vector2{0, 0};
}
void setClearColor(Color c) { glClearColor(c.r, c.g, c.b, 1); }

// The upper-left 3x3 of the inverse transpose, for normals under any scale.
void normalMatrix(const Matrix4& m, float out[9]) {
    Matrix4 inv = m.inverse();
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.at(c, r);
    }
}

}  // namespace

struct GlRenderer::Gl {
    bool ready = false;
    Program mesh{"mesh", kMeshVs, kMeshFs};
    Program meshTextured{"textured mesh", kMeshVs, kMeshFs, "#define TEXTURED\n"};
    Program meshFlat{"flat mesh", kMeshVs, kMeshFs, "#define FLAT\n"};
    Program shadow{"shadow", kShadowVs, kShadowFs};
    Program sky{"sky", kSkyVs, kSkyFs};
    Program sun{"sun", kSunVs, kSunFs};
    Program overlay{"overlay", kFlatVs, kFlatFs, "#define TEXTURED\n"};  // world overlays
    Program plain{"plain overlay", kFlatVs, kFlatFs};                    // lines and overlays without a texture
    Program screenOverlay{"screen overlay", kFlatVs, kFlatFs, "#define TEXTURED\n#define TOP_LEVEL\n"};
    Program screenOverlayOneColour{"one-colour screen overlay", kFlatVs, kFlatFs,
                                   "#define TEXTURED\n#define TOP_LEVEL\n#define ONE_COLOUR\n"};
    Program screenPlainOneColour{"plain screen overlay", kFlatVs, kFlatFs, "#define ONE_COLOUR\n"};
    Program skid{"skid marks", kFlatVs, kFlatFs, "#define FOG\n"};
    Program smoke{"particles", kFlatVs, kFlatFs, "#define PUFF\n#define FOG\n"};
    Program glow{"glow", kFlatVs, kFlatFs, "#define PUFF\n#define FADE\n"};  // additive sparks and halos
    GLuint skyVao = 0, skyVbo = 0, skyIbo = 0;
    std::vector<std::uint32_t> skyIndices;
    GLuint sunVao = 0, sunVbo = 0;
    GLuint flatVao = 0, flatVbo = 0;
    GLuint instanceVbo = 0;
    std::vector<GpuInstance> instances;
    GLuint white = 0;
    GLuint unfiltered = 0;  // a sampler for overlays drawn a texel to a pixel

    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        std::uint64_t version = 0;
        GLuint vao = 0, vbo = 0, uvVbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        GLenum indexType = GL_UNSIGNED_INT;
        void deleteBuffers() {
            glDeleteVertexArrays(1, &vao);
            glDeleteBuffers(1, &vbo);
            glDeleteBuffers(1, &ibo);
            if (uvVbo) glDeleteBuffers(1, &uvVbo);
        }
    };
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    struct GpuTexture {
        std::weak_ptr<const Texture> owner;
        std::uint64_t version = 0;
        GLuint id = 0;
        int width = 0, height = 0, levels = 0, channels = 4;
        bool smooth = true, repeat = false;
    };
    std::unordered_map<const Texture*, GpuTexture> textures;
    // A render target's colour (a texture passes sample) and depth with stencil (the shadows
    // need it, as on the screen).
    struct GpuTarget {
        std::weak_ptr<const RenderTarget> owner;
        GLuint fbo = 0, colour = 0, depth = 0;
        int width = 0, height = 0;
        bool complete = false;
        void deleteBuffers() {
            glDeleteFramebuffers(1, &fbo);
            glDeleteTextures(1, &colour);
            glDeleteRenderbuffers(1, &depth);
        }
    };
    std::unordered_map<const RenderTarget*, GpuTarget> targets;
    GLuint boundFbo = 0;  // what is drawn into: 0 the screen
    // Post-pass programs by their shader; the fragment source is the head and the pass's own.
    struct PassProgram {
        std::string fragment;
        Program program;
    };
    std::unordered_map<std::string, PassProgram> passPrograms;
    GLuint passVao = 0;  // no attributes: the corners come from their numbers
    int framesSinceSweep = 0;
    // Set by warmUp(): the next frame draws a triangle of no size with each flat shader that
    // it has nothing for, so that llvmpipe compiles its variants for that use then.
    bool warming = false;
    const std::vector<OverlayVertex>& orWarming(const std::vector<OverlayVertex>& v) const;

    std::array<Program*, 14> programs() {
        return {&mesh,
                &meshTextured,
                &meshFlat,
                &shadow,
                &sky,
                &sun,
                &overlay,
                &plain,
                &screenOverlay,
                &screenOverlayOneColour,
                &screenPlainOneColour,
                &skid,
                &smoke,
                &glow};
    }
    void init();
    void initSky();
    void destroy();
    // Makes p current, building it the first time; false when it does not build.
    bool use(Program& p);
    GpuMesh* upload(const Mesh& m);
    GLuint texture(const std::shared_ptr<const Texture>& t);
    // The target's buffers, made or remade to its size; nullptr when it cannot be drawn into.
    GpuTarget* target(const std::shared_ptr<const RenderTarget>& t);
    // Draws into the target from now on (the screen for none); false when it cannot be.
    bool bindSurface(const std::shared_ptr<const RenderTarget>& t);
    Program& passProgram(const std::string& shader);
    void sweep();
    void bindInstances(GLuint vao, std::size_t first);
    // Draws `count` instances of a mesh from instance `first` on: with a base instance where the
    // driver has one (the mesh's instance attributes then never move), else by pointing them
    // at `first` (OpenGL 3.3 has no base instance, and each re-pointing costs the driver a
    // fresh set-up of its vertex fetch).
    bool baseInstance = false;
    void drawInstances(const GpuMesh& m, std::size_t first, std::size_t count);
    void drawFlat(const std::vector<OverlayVertex>& v, GLenum mode);
    void drawFlat(const OverlayVertex* v, std::size_t count, GLenum mode);

    // The phases of a frame, in the order submit() runs them.
    void clear(const FrameData& f);
    void drawView(const CameraView& v, const FrameData& f);
    void drawPasses(const FrameData& f);
    void drawScreenOverlays(const FrameData& f);
    bool readBack(const std::string& path, int width, int height);
    void endFrame();
    void clearSurface(const std::shared_ptr<const RenderTarget>& t, const FrameData& f);
    // The parts of a view.
    void uploadInstances(const CameraView& v);
    void setViewUniforms(Program& p, const CameraView& v);
    bool useFlat(Program& p, const CameraView& v);
    void drawMeshes(const CameraView& v, const std::vector<DrawItem>& items, const std::vector<DrawRun>& runs,
                    std::size_t base);
    void drawSky(const CameraView& v);
    void drawOnTheGround(const CameraView& v, const std::vector<OverlayVertex>& skidMarks);
    void drawBlended(const CameraView& v, const FrameData& f);
};

bool GlRenderer::Gl::use(Program& p) {
    if (!p.tried && !p.build()) return false;
    if (!p.id) return false;
    glUseProgram(p.id);
    return true;
}

// Three corners in one point: nothing to fill, and all that drawing it sets up.
const std::vector<OverlayVertex>& GlRenderer::Gl::orWarming(const std::vector<OverlayVertex>& v) const {
    static const std::vector<OverlayVertex> nothing(3, OverlayVertex{{}, {}, Color(1, 1, 1, 0)});
    return v.empty() && warming ? nothing : v;
}

void GlRenderer::Gl::init() {
    // The mesh program stands for all of them: the others are built when first drawn with.
    ready = mesh.build();
    baseInstance = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance");
    initSky();
    glGenVertexArrays(1, &passVao);
    glGenVertexArrays(1, &flatVao);
    glGenBuffers(1, &flatVbo);
    glGenBuffers(1, &instanceVbo);
    glBindVertexArray(flatVao);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                          reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                          reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                          reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
    glBindVertexArray(0);

    glGenSamplers(1, &unfiltered);
    glSamplerParameteri(unfiltered, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(unfiltered, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(unfiltered, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(unfiltered, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    const std::uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// The sky's grid and the sun's square.
void GlRenderer::Gl::initSky() {
    std::vector<float> corners;
    for (int r = 0; r <= kSkyRows; ++r) {
        for (int c = 0; c <= kSkyColumns; ++c) {
            corners.push_back(-1 + 2 * static_cast<float>(c) / kSkyColumns);
            corners.push_back(-1 + 2 * static_cast<float>(r) / kSkyRows);
        }
    }
    glGenVertexArrays(1, &skyVao);
    glGenBuffers(1, &skyVbo);
    glGenBuffers(1, &skyIbo);
    glBindVertexArray(skyVao);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo);  // the cells each view draws, sent as it draws
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

    const float square[] = {-kSunReach, -kSunReach, kSunReach, -kSunReach, kSunReach, kSunReach, -kSunReach, kSunReach};
    glGenVertexArrays(1, &sunVao);
    glGenBuffers(1, &sunVbo);
    glBindVertexArray(sunVao);
    glBindBuffer(GL_ARRAY_BUFFER, sunVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof square, square, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

void GlRenderer::Gl::destroy() {
    for (auto& [k, m] : meshes) {
        m.deleteBuffers();
    }
    for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
    meshes.clear();
    textures.clear();
    glDeleteVertexArrays(1, &skyVao);
    glDeleteBuffers(1, &skyVbo);
    glDeleteBuffers(1, &skyIbo);
    glDeleteVertexArrays(1, &sunVao);
    glDeleteBuffers(1, &sunVbo);
    glDeleteVertexArrays(1, &flatVao);
    glDeleteBuffers(1, &flatVbo);
    for (auto& [k, t] : targets) t.deleteBuffers();
    targets.clear();
    glDeleteVertexArrays(1, &passVao);
    for (auto& [k, p] : passPrograms) {
        if (p.program.id) glDeleteProgram(p.program.id);
    }
    glDeleteBuffers(1, &instanceVbo);
    glDeleteTextures(1, &white);
    glDeleteSamplers(1, &unfiltered);
    for (Program* p : programs()) {
        if (p->id) glDeleteProgram(p->id);
    }
}

GlRenderer::Gl::GpuMesh* GlRenderer::Gl::upload(const Mesh& m) {
    auto [it, fresh] = meshes.try_emplace(&m);
    GpuMesh& g = it->second;
    // The same address may come back for a new mesh once the old one is gone.
    if (!fresh && g.owner.expired()) g.version = 0;
    if (g.version == m.version() && g.vao) return &g;
    g.owner = m.weak_from_this();
    g.version = m.version();
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    const MeshData& d = m.data();
    const std::size_t n = d.positions.size();
    std::vector<GpuVertex> verts(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vector3 p = d.positions[i];
        Vector3 nn = i < d.normals.size() ? d.normals[i] : Vector3::up();
        Color c = i < d.colors.size() ? d.colors[i] : Color::white();
        verts[i] = {{p.x, p.y, p.z}, packNormal(nn), {byteOf(c.r), byteOf(c.g), byteOf(c.b), byteOf(c.a)}};
    }
    // Indices past the vertices would read outside the buffer; such triangles are dropped.
    std::vector<std::uint32_t> indices;
    indices.reserve(d.indices.size());
    for (std::size_t t = 0; t + 2 < d.indices.size(); t += 3) {
        if (d.indices[t] < n && d.indices[t + 1] < n && d.indices[t + 2] < n)
            indices.insert(indices.end(), {d.indices[t], d.indices[t + 1], d.indices[t + 2]});
    }
    g.indexCount = static_cast<GLsizei>(indices.size());
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GpuVertex)), verts.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    if (n <= 0x10000) {
        // Sixteen bits an index where they reach: half the memory, half of what is read.
        std::vector<std::uint16_t> narrow(indices.begin(), indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * 2), narrow.data(),
                     GL_STATIC_DRAW);
        g.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                     GL_STATIC_DRAW);
        g.indexType = GL_UNSIGNED_INT;
    }
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, sizeof(GpuVertex),
                          reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                          reinterpret_cast<void*>(offsetof(GpuVertex, color)));
    if (d.uvs.size() >= n && n > 0) {
        if (!g.uvVbo) glGenBuffers(1, &g.uvVbo);
        glBindBuffer(GL_ARRAY_BUFFER, g.uvVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(Vector2)), d.uvs.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vector2), nullptr);
    } else {
        glDisableVertexAttribArray(2);  // reads as (0, 0)
    }
    for (GLuint loc = 4; loc <= 11; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    bindInstances(g.vao, 0);
    glBindVertexArray(0);
    m.taken();
    return &g;
}

// Points a mesh's per-instance attributes at the instances from `first` on (OpenGL 3.3 has no
// base instance for the draw call itself).
void GlRenderer::Gl::bindInstances(GLuint vao, std::size_t first) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const GLsizei stride = sizeof(GpuInstance);
    const std::size_t base = first * sizeof(GpuInstance);
    auto at = [&](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuInstance, model) + c * 16));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuInstance, normal) + c * 12));
    glVertexAttribPointer(11, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuInstance, extra)));
}

void GlRenderer::Gl::drawInstances(const GpuMesh& m, std::size_t first, std::size_t count) {
    if (baseInstance) {
        glBindVertexArray(m.vao);
        glDrawElementsInstancedBaseInstance(GL_TRIANGLES, m.indexCount, m.indexType, nullptr,
                                            static_cast<GLsizei>(count), static_cast<GLuint>(first));
    } else {
        bindInstances(m.vao, first);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, m.indexType, nullptr, static_cast<GLsizei>(count));
    }
}

GLuint GlRenderer::Gl::texture(const std::shared_ptr<const Texture>& t) {
    if (!t || t->width <= 0 || t->height <= 0 || (t->channels != 1 && t->channels != 4) ||
        t->pixels.size() < static_cast<std::size_t>(t->width) * t->height * t->channels) {
        return white;
    }
    auto [it, fresh] = textures.try_emplace(t.get());
    GpuTexture& g = it->second;
    // The same address may come back for a new texture once the old one is gone.
    if (!fresh && g.owner.expired()) g.version = 0;
    if (g.id && g.version == t->version && g.smooth == t->smooth && g.repeat == t->repeat) return g.id;
    const int levels = t->smooth ? mipLevelsOf(*t) : 0;
    const bool sameShape = g.id && g.version > 0 && g.width == t->width && g.height == t->height &&
                           g.levels == levels && g.channels == t->channels;
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!sameShape || !uploadChanges(*t, g.version, levels)) uploadWhole(*t, levels);
    g.owner = t;
    g.version = t->version;
    g.width = t->width;
    g.height = t->height;
    g.levels = levels;
    g.channels = t->channels;
    g.smooth = t->smooth;
    g.repeat = t->repeat;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t->smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t->smooth ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // A coverage reads as white with that alpha, as the shaders take any picture.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED}, plain[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, coverageOnly(*t) ? swizzle : plain);
    return g.id;
}

GlRenderer::Gl::GpuTarget* GlRenderer::Gl::target(const std::shared_ptr<const RenderTarget>& t) {
    if (t->width <= 0 || t->height <= 0) return nullptr;
    auto [it, fresh] = targets.try_emplace(t.get());
    GpuTarget& g = it->second;
    // The same address may come back for a new target once the old one is gone.
    if (!fresh && g.owner.expired()) {
        g.deleteBuffers();
        g = {};
    }
    if (g.fbo && g.width == t->width && g.height == t->height) return g.complete ? &g : nullptr;
    g.owner = t;
    g.width = t->width;
    g.height = t->height;
    if (!g.fbo) {
        glGenFramebuffers(1, &g.fbo);
        glGenTextures(1, &g.colour);
        glGenRenderbuffers(1, &g.depth);
    }
    glBindTexture(GL_TEXTURE_2D, g.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.width, g.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, g.width, g.height);
    glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, g.depth);
    g.complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (g.complete) {
        // Black until drawn into, which a pass may sample before any camera has.
        GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST), depthMask = GL_TRUE;
        GLfloat clearColour[4];
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
        glDepthMask(depthMask);
        if (scissor) glEnable(GL_SCISSOR_TEST);
    } else {
        log("render: target {} ({}x{}) cannot be drawn into", t->name, g.width, g.height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, boundFbo);
    return g.complete ? &g : nullptr;
}

bool GlRenderer::Gl::bindSurface(const std::shared_ptr<const RenderTarget>& t) {
    GLuint fbo = 0;
    if (t) {
        const GpuTarget* g = target(t);
        if (!g) return false;
        fbo = g->fbo;
    }
    if (fbo != boundFbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        boundFbo = fbo;
    }
    return true;
}

Program& GlRenderer::Gl::passProgram(const std::string& shader) {
    auto [it, fresh] = passPrograms.try_emplace(shader);
    PassProgram& p = it->second;
    if (fresh) {
        p.fragment = std::string(kPassFsHead) + (shader.empty() ? kPassCopy : shader.c_str());
        p.program.name = "post pass";
        p.program.vs = kPassVs;
        p.program.fs = p.fragment.c_str();
    }
    return p.program;
}

// Frees what belonged to meshes, textures and targets that are gone.
void GlRenderer::Gl::sweep() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.owner.expired()) {
            it->second.deleteBuffers();
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = targets.begin(); it != targets.end();) {
        if (it->second.owner.expired()) {
            it->second.deleteBuffers();
            it = targets.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderer::Gl::drawFlat(const OverlayVertex* v, std::size_t count, GLenum mode) {
    if (count == 0) return;
    glBindVertexArray(flatVao);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(OverlayVertex)), v, GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
}

void GlRenderer::Gl::drawFlat(const std::vector<OverlayVertex>& v, GLenum mode) { drawFlat(v.data(), v.size(), mode); }

GlRenderer::GlRenderer(Engine& engine, Window& window)
    : Renderer(engine), gl_(std::make_unique<Gl>()), window_(window) {
    gl_->init();
    if (gl_->ready)
        log("render: OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

// The window may close first (it is usually declared after the engine); its context took the
// GL objects with it then.
GlRenderer::~GlRenderer() {
    if (SDL_GL_GetCurrentContext()) gl_->destroy();
}

int GlRenderer::width() const { return window_.width(); }
int GlRenderer::height() const { return window_.height(); }
bool GlRenderer::ready() const { return gl_->ready; }

// A frame: the screen and the targets drawn into cleared, each camera's view drawn (those into
// targets first), the post passes, the screen's overlays over it all, and the screen's pixels
// read back when a screenshot is asked for. The drawing is flushed at the end, and
// shown as the next frame starts.
bool GlRenderer::submit(const std::string& screenshotPath) {
    Gl& g = *gl_;
    const FrameData& f = frame();
    present();  // the last frame, rasterized while the game worked out this one
    if (!g.ready) {
        window_.swap();
        return false;
    }
    g.clear(f);
    for (const CameraView& v : f.views) g.drawView(v, f);
    g.drawPasses(f);
    g.drawScreenOverlays(f);
    const bool written = !screenshotPath.empty() && g.readBack(screenshotPath, f.width, f.height);
    g.endFrame();
    g.warming = false;
    framePending_ = true;
    return written;
}

void GlRenderer::warmUp() {
    Gl& g = *gl_;
    if (!g.ready) return;
    for (Program* p : g.programs()) g.use(*p);
    for (const MeshRenderer* r : registry().meshes) {
        if (r->mesh) g.upload(*r->mesh);
        if (r->farMesh) g.upload(*r->farMesh);
    }
    glBindVertexArray(0);
    g.warming = true;
}

// Each target drawn into this frame, then the screen, before anything is drawn.
void GlRenderer::Gl::clear(const FrameData& f) {
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    std::vector<const RenderTarget*> cleared;
    auto clearOnce = [&](const std::shared_ptr<const RenderTarget>& t) {
        if (!t || std::find(cleared.begin(), cleared.end(), t.get()) != cleared.end()) return;
        cleared.push_back(t.get());
        clearSurface(t, f);
    };
    for (const CameraView& v : f.views) clearOnce(v.target);
    for (const PassItem& p : f.passes) clearOnce(p.target);
    clearSurface(nullptr, f);
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
}

void GlRenderer::Gl::clearSurface(const std::shared_ptr<const RenderTarget>& t, const FrameData& f) {
    if (!bindSurface(t)) return;
    const int width = t ? t->width : f.width, height = t ? t->height : f.height;
    glViewport(0, 0, width, height);
    // A sky over the whole of it paints every pixel that nothing else does: clearing the colour
    // first would only cost llvmpipe a pass over the frame.
    const bool skyEverywhere = std::any_of(f.views.begin(), f.views.end(), [&](const CameraView& v) {
        return v.target == t && v.camera->clear == CameraClear::Sky && v.pixels.x <= 0 && v.pixels.y <= 0 &&
               v.pixels.x + v.pixels.width >= width && v.pixels.y + v.pixels.height >= height;
    });
    glClear((skyEverywhere ? 0 : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// One camera's view, in its rectangle: cleared to its sky (or only its depth), the opaque meshes
// near to far, the sky where they left it showing, what lies on the ground, then what is blended
// over it all.
void GlRenderer::Gl::drawView(const CameraView& v, const FrameData& f) {
    if (!bindSurface(v.target)) return;
    const PixelRect& r = v.pixels;
    glViewport(r.x, r.y, r.width, r.height);
    glScissor(r.x, r.y, r.width, r.height);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    uploadInstances(v);
    const bool sky = v.camera->clear == CameraClear::Sky && use(this->sky);
    if (sky) {
        setClearColor(v.environment.skyBottom);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else if (v.camera->clear != CameraClear::Nothing) {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    drawMeshes(v, v.opaque, v.opaqueRuns, 0);
    // llvmpipe shades nothing until it is flushed, and bins the triangles into screen tiles on
    // this thread meanwhile: flushed here, its threads shade the opaque meshes (most of a
    // view's pixels) while this one goes on. Once a view: every flush starts a new binned
    // scene that llvmpipe keeps for good, so one every few thousand triangles held some 18 MiB
    // more in a race for no steadier frame.
    glFlush();
    // After the opaque meshes, so that llvmpipe shades only the sky that shows.
    if (sky) drawSky(v);
    drawOnTheGround(v, f.skidMarks);
    drawBlended(v, f);
}

// Every instance of the view in one upload: opaque, see-through, then shadows.
void GlRenderer::Gl::uploadInstances(const CameraView& v) {
    instances.clear();
    for (const auto* list : {&v.opaque, &v.transparent}) {
        for (const DrawItem& it : *list) {
            GpuInstance& in = instances.emplace_back();
            std::copy_n(it.model.m, 16, in.model);
            normalMatrix(it.model, in.normal);
            const Color& e = it.material->emission;
            in.extra[0] = e.r + it.glow.r;
            in.extra[1] = e.g + it.glow.g;
            in.extra[2] = e.b + it.glow.b;
        }
    }
    for (const ShadowItem& s : v.shadows) {
        GpuInstance& in = instances.emplace_back();
        std::copy_n(s.model.m, 16, in.model);
        in.extra[0] = s.alpha;
    }
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(GpuInstance)), instances.data(),
                 GL_STREAM_DRAW);
}

void GlRenderer::Gl::setViewUniforms(Program& p, const CameraView& v) {
    const Environment& env = v.environment;
    const Vector3 toSun = toSunOf(env);
    const Vector2 fog = fogOf(env);
    glUniformMatrix4fv(p.at("uViewProj"), 1, GL_FALSE, v.viewProjection.m);
    glUniform3f(p.at("uToSun"), toSun.x, toSun.y, toSun.z);
    setColor3(p.at("uSunColor"), env.sunColor);
    setColor3(p.at("uAmbientSky"), env.ambientSky);
    setColor3(p.at("uAmbientGround"), env.ambientGround);
    glUniform3f(p.at("uCamPos"), v.position.x, v.position.y, v.position.z);
    setColor3(p.at("uFogColor"), env.fogColor);
    glUniform2f(p.at("uFog"), fog.x, fog.y);
}

// The runs of one list of the view; `base` is where its instances start in the view's upload.
void GlRenderer::Gl::drawMeshes(const CameraView& v, const std::vector<DrawItem>& items,
                                const std::vector<DrawRun>& runs, std::size_t base) {
    Program* p = nullptr;
    std::vector<const Program*> viewSet;  // the programs given this view's uniforms
    const Material* current = nullptr;
    for (const DrawRun& run : runs) {
        const DrawItem& it = items[run.first];
        const Material& m = *it.material;
        if (&m != current) {
            current = &m;
            bool textured = m.texture != nullptr;
            Program* want = textured ? &meshTextured : m.flatShaded ? &meshFlat : &mesh;
            if (want != p) {
                if (!use(*want)) {
                    current = nullptr;
                    p = nullptr;
                    continue;
                }
                p = want;
                if (std::find(viewSet.begin(), viewSet.end(), p) == viewSet.end()) {
                    setViewUniforms(*p, v);
                    viewSet.push_back(p);
                }
            }
            Color c = m.color * m.tint;
            glUniform4f(p->at("uColor"), c.r, c.g, c.b, c.a);
            glUniform1i(p->at("uLit"), m.lit ? (m.doubleSided ? 2 : 1) : 0);
            if (textured) {
                glUniform2f(p->at("uUvScale"), m.textureScale.x, m.textureScale.y);
                glBindTexture(GL_TEXTURE_2D, texture(m.texture));
            }
            if (m.doubleSided) glDisable(GL_CULL_FACE);
            else glEnable(GL_CULL_FACE);
        }
        drawInstances(*upload(*it.mesh), base + run.first, run.count);
    }
}

// The sky's cells that reach above its bottom colour, and the sun's disc in it.
void GlRenderer::Gl::drawSky(const CameraView& v) {
    const Matrix4 invViewProjection = v.viewProjection.inverse();
    skyCellsAboveBottom(invViewProjection, v.position, skyIndices);
    if (skyIndices.empty() || !use(sky)) return;
    const Environment& env = v.environment;
    const Vector3 toSun = toSunOf(env);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUniformMatrix4fv(sky.at("uInvViewProj"), 1, GL_FALSE, invViewProjection.m);
    glUniform3f(sky.at("uCamPos"), v.position.x, v.position.y, v.position.z);
    setColor3(sky.at("uTop"), env.skyTop);
    setColor3(sky.at("uHorizon"), env.skyHorizon);
    setColor3(sky.at("uBottom"), env.skyBottom);
    glUniform3f(sky.at("uToSun"), toSun.x, toSun.y, toSun.z);
    setColor3(sky.at("uSunColor"), env.sunColor);
    glBindVertexArray(skyVao);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyIndices.size() * 4), skyIndices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(skyIndices.size()), GL_UNSIGNED_INT, nullptr);
    if (!sunInView(v.viewProjection, toSun) || !use(sun)) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    const Vector3 side = std::fabs(toSun.y) < 0.99f ? Vector3::up() : Vector3::forward();
    const Vector3 right = cross(side, toSun).normalized(), up = cross(toSun, right);
    glUniformMatrix4fv(sun.at("uViewProj"), 1, GL_FALSE, v.viewProjection.m);
    glUniform3f(sun.at("uToSun"), toSun.x, toSun.y, toSun.z);
    glUniform3f(sun.at("uRight"), right.x, right.y, right.z);
    glUniform3f(sun.at("uUp"), up.x, up.y, up.z);
    setColor3(sun.at("uSunColor"), env.sunColor);
    glBindVertexArray(sunVao);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDisable(GL_BLEND);
}

// A flat program with the view's transform and fog; false when it does not build.
bool GlRenderer::Gl::useFlat(Program& p, const CameraView& v) {
    if (!use(p)) return false;
    const Vector2 fog = fogOf(v.environment);
    glUniformMatrix4fv(p.at("uMvp"), 1, GL_FALSE, v.viewProjection.m);
    glUniform3f(p.at("uCamPos"), v.position.x, v.position.y, v.position.z);
    setColor3(p.at("uFogColor"), v.environment.fogColor);
    glUniform2f(p.at("uFog"), fog.x, fog.y);
    return true;
}

// Skid marks, then shadows, pulled towards the camera over the ground they lie on.
void GlRenderer::Gl::drawOnTheGround(const CameraView& v, const std::vector<OverlayVertex>& skidMarks) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -2);
    const std::vector<OverlayVertex>& marks = orWarming(skidMarks);
    if (!marks.empty() && useFlat(skid, v)) drawFlat(marks, GL_TRIANGLES);
    if (!v.shadows.empty() && use(shadow)) {
        // Each pixel darkens once, however many meshes of a vehicle cover it. A closed mesh's
        // faces towards the sun cover its whole shadow, and squashed onto the ground (seen from
        // above) they keep their turn while the faces away from it reverse theirs: culled like
        // back faces, half the shadow's triangles go, and not a pixel of it.
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 0, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        glEnable(GL_CULL_FACE);
        glUniformMatrix4fv(shadow.at("uViewProj"), 1, GL_FALSE, v.viewProjection.m);
        glUniform3f(shadow.at("uColor"), 0.02f, 0.03f, 0.06f);
        const std::size_t shadowBase = v.opaque.size() + v.transparent.size();
        for (const DrawRun& run : v.shadowRuns) {
            drawInstances(*upload(*v.shadows[run.first].mesh), shadowBase + run.first, run.count);
        }
        glDisable(GL_CULL_FACE);
        glDisable(GL_STENCIL_TEST);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// See-through meshes, particles, halos, debug lines and world overlays.
void GlRenderer::Gl::drawBlended(const CameraView& v, const FrameData& f) {
    drawMeshes(v, v.transparent, v.transparentRuns, v.opaque.size());
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    const std::vector<OverlayVertex>& puffs = orWarming(v.particles);
    if (!puffs.empty() && useFlat(smoke, v)) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        drawFlat(puffs, GL_TRIANGLES);
    }
    const std::vector<OverlayVertex>& glows = orWarming(v.glowParticles);
    if (!glows.empty() && useFlat(glow, v)) {
        glBlendFunc(GL_ONE, GL_ONE);
        drawFlat(glows, GL_TRIANGLES);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (!f.lines.empty() && useFlat(plain, v)) {
        std::vector<OverlayVertex> lv;
        lv.reserve(f.lines.size());
        for (const LineVertex& l : f.lines) lv.push_back({l.position, {0, 0}, l.color});
        drawFlat(lv, GL_LINES);
    }
    for (const OverlayBatch& b : f.worldOverlays) {
        if (!useFlat(b.texture ? overlay : plain, v)) continue;
        if (b.texture) glBindTexture(GL_TEXTURE_2D, texture(b.texture));
        (b.overScene ? glDisable : glEnable)(GL_DEPTH_TEST);
        drawFlat(b.vertices, GL_TRIANGLES);
    }
    glEnable(GL_DEPTH_TEST);
}

// Each post pass: its source drawn through its shader over its rectangle.
void GlRenderer::Gl::drawPasses(const FrameData& f) {
    if (f.passes.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindSampler(0, 0);
    for (const PassItem& p : f.passes) {
        GpuTarget* source = target(p.source);
        Program& program = passProgram(p.pass->shader);
        if (!source || !use(program) || !bindSurface(p.target)) continue;
        const PixelRect& r = p.pixels;
        glViewport(r.x, r.y, r.width, r.height);
        glScissor(r.x, r.y, r.width, r.height);
        glBindTexture(GL_TEXTURE_2D, source->colour);
        glUniform2f(program.at("uSourceSize"), static_cast<float>(source->width), static_cast<float>(source->height));
        // Looked up each time: the names belong to the pass. A pass or two a frame.
        for (const PostPass::Param& param : p.pass->params) {
            glUniform4fv(glGetUniformLocation(program.id, param.name.c_str()), 1, param.value.data());
        }
        glBindVertexArray(passVao);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
}

// The UI's canvases, over every view, in pixels of the whole screen.
void GlRenderer::Gl::drawScreenOverlays(const FrameData& f) {
    bindSurface(nullptr);
    glViewport(0, 0, f.width, f.height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Plain shapes (most of the screen's overlays) without a texture to read: on llvmpipe the
    // read is much of what a blended overlay pixel costs.
    const Matrix4 ortho = orthographicPixels(f.width, f.height);
    Program* current = nullptr;
    for (const OverlayBatch& b : f.screenOverlays) {
        const bool one = oneColourEach(b.vertices);
        Program& p = b.texture ? (one ? screenOverlayOneColour : screenOverlay) : (one ? screenPlainOneColour : plain);
        if (&p != current) {
            if (!use(p)) continue;
            current = &p;
            glUniformMatrix4fv(p.at("uMvp"), 1, GL_FALSE, ortho.m);
        }
        if (b.texture) glBindTexture(GL_TEXTURE_2D, texture(b.texture));
        // A texel to a pixel, filtering would only cost llvmpipe four reads where one does.
        glBindSampler(0, b.texelPerPixel ? unfiltered : 0);
        drawFlat(b.vertices, GL_TRIANGLES);
    }
    glBindSampler(0, 0);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// The screen's pixels as a PNG.
bool GlRenderer::Gl::readBack(const std::string& path, int width, int height) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // OpenGL's rows run from the bottom; PNG rows from the top.
    std::vector<std::uint8_t> flipped(px.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::copy_n(px.data() + static_cast<std::size_t>(height - 1 - y) * row, row,
                    flipped.data() + static_cast<std::size_t>(y) * row);
    }
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return writePng(path, width, height, flipped);
}

void GlRenderer::Gl::endFrame() {
    if (++framesSinceSweep >= 120) {
        framesSinceSweep = 0;
        sweep();
    }
    glFlush();  // the rasterizer starts on it now
}

void GlRenderer::present() {
    if (!framePending_) return;
    framePending_ = false;
    window_.swap();
}

}  // namespace engine
