#include "engine/render/gl_renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstddef>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/screenshot.h"
#include "engine/render/window.h"

namespace engine {

namespace {

// Lighting is worked out per vertex (exact for flat faces under a sun, close enough on curved
// ones) and fog per pixel: on llvmpipe every varying and every fragment instruction counts.
// TEXTURED is defined for materials with a texture.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec2 uUvScale;
uniform vec4 uColor;
uniform int uLit;          // 0 unlit, 1 lit, 2 lit on both sides
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCamPos;
out vec4 vColor;
out vec3 vView;
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vec4 c = aColor * uColor;
    if (uLit != 0) {
        vec3 n = normalize(uNormalMat * aNormal);
        float d = dot(n, uToSun);
        float sun = uLit == 2 ? abs(d) : max(d, 0.0);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        c.rgb *= ambient + uSunColor * sun;
    }
    vColor = c;
    vView = w.xyz - uCamPos;
#ifdef TEXTURED
    vUv = aUv * uUvScale;
#endif
    gl_Position = uViewProj * w;
}
)";

const char* kMeshFs = R"(
in vec4 vColor;
in vec3 vView;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
uniform vec3 uEmission;
uniform vec3 uFogColor;
uniform vec2 uFog;         // start, 1 / (end - start); 0, 0 for none
out vec4 outColor;
void main() {
#ifdef TEXTURED
    vec4 c = texture(uTex, vUv) * vColor;
#else
    vec4 c = vColor;
#endif
    float f = clamp((length(vView) - uFog.x) * uFog.y, 0.0, 1.0);
    outColor = vec4(mix(c.rgb + uEmission, uFogColor, f * (2.0 - f)), c.a);
}
)";

// Sprites, ribbons, lines and overlays: positioned, textured, coloured vertices.
const char* kFlatVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPos;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

const char* kFlatFs = R"(#version 330 core
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uFogMode;   // 0 none, 1 blend towards the fog colour, 2 fade out (additive)
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec2 uFog;         // start, 1 / (end - start); 0, 0 for none
out vec4 outColor;
void main() {
    vec4 c = texture(uTex, vUv) * vColor;
    if (uFogMode == 2) c.rgb *= c.a;  // additive: the texture's alpha shapes the glow
    if (uFogMode != 0) {
        float f = clamp((distance(vWorld, uCamPos) - uFog.x) * uFog.y, 0.0, 1.0);
        f = f * (2.0 - f);
        if (uFogMode == 1) c.rgb = mix(c.rgb, uFogColor, f);
        else c.rgb *= 1.0 - f;
    }
    outColor = c;
}
)";

const char* kShadowVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPos, 1.0); }
)";

const char* kShadowFs = R"(#version 330 core
uniform vec4 uColor;
out vec4 outColor;
void main() { outColor = uColor; }
)";

// One triangle over the whole view. The view ray is linear across the screen, so it is
// worked out at the corners and interpolated; the fragment shader stays cheap for llvmpipe
// (no matrix, no pow).
const char* kSkyVs = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 w = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = w.xyz / w.w - uCamPos;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only where nothing was drawn
}
)";

const char* kSkyFs = R"(#version 330 core
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec4 outColor;
void main() {
    vec3 dir = normalize(vRay);
    vec3 c = dir.y > 0.0 ? mix(uHorizon, uTop, sqrt(dir.y))
                         : mix(uHorizon, uBottom, clamp(-dir.y * 6.0, 0.0, 1.0));
    float s = max(dot(dir, uToSun), 0.0);
    float s4 = s * s;
    s4 *= s4;
    float s16 = s4 * s4;
    s16 *= s16;
    c += uSunColor * (smoothstep(0.9994, 0.9997, s) * 0.9 + s16 * s4 * 0.18);
    outColor = vec4(c, 1.0);
}
)";

struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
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

struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;
    GLint at(const char* name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        GLint l = glGetUniformLocation(id, name);
        locations.emplace(name, l);
        return l;
    }
};

bool link(Program& p, const char* vs, const char* fs, const char* name, const char* defines = "") {
    std::string head = std::string("#version 330 core\n") + defines;
    std::string vsText = vs, fsText = fs;
    if (vsText.rfind("#version", 0) != 0) vsText = head + vsText;
    if (fsText.rfind("#version", 0) != 0) fsText = head + fsText;
    GLuint v = compile(GL_VERTEX_SHADER, vsText.c_str(), name), f = compile(GL_FRAGMENT_SHADER, fsText.c_str(), name);
    if (!v || !f) return false;
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048];
        glGetProgramInfoLog(p.id, sizeof info, nullptr, info);
        log("render: shader {} does not link: {}", name, info);
        return false;
    }
    glUseProgram(p.id);
    GLint tex = glGetUniformLocation(p.id, "uTex");
    if (tex >= 0) glUniform1i(tex, 0);
    return true;
}

void setColor3(GLint loc, Color c) { glUniform3f(loc, c.r, c.g, c.b); }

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
    Program mesh, meshTextured, flat, shadow, sky;
    GLuint skyVao = 0;
    GLuint flatVao = 0, flatVbo = 0;
    GLuint white = 0;
    std::shared_ptr<Texture> particleTexture;

    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        std::uint64_t version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    struct GpuTexture {
        std::weak_ptr<const Texture> owner;
        std::uint64_t version = 0;
        GLuint id = 0;
        bool smooth = true, repeat = false;
    };
    std::unordered_map<const Texture*, GpuTexture> textures;
    int framesSinceSweep = 0;

    void init();
    void destroy();
    GpuMesh* upload(const Mesh& m);
    GLuint texture(const Texture* t);
    void sweep();
    void drawFlat(const std::vector<OverlayVertex>& v, GLenum mode);
    void drawFlat(const OverlayVertex* v, std::size_t count, GLenum mode);
};

void GlRenderer::Gl::init() {
    ready = link(mesh, kMeshVs, kMeshFs, "mesh") && link(meshTextured, kMeshVs, kMeshFs, "textured mesh", "#define TEXTURED\n") && link(flat, kFlatVs, kFlatFs, "flat") &&
            link(shadow, kShadowVs, kShadowFs, "shadow") && link(sky, kSkyVs, kSkyFs, "sky");
    glGenVertexArrays(1, &skyVao);
    glGenVertexArrays(1, &flatVao);
    glGenBuffers(1, &flatVbo);
    glBindVertexArray(flatVao);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
    glBindVertexArray(0);

    const std::uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // A soft round puff for particles and halos.
    const int n = 64;
    particleTexture = Texture::make("particle", n, n, Color::clear());
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            float a = clamp01(1 - (dx * dx + dy * dy));
            particleTexture->setPixel(x, y, {1, 1, 1, a * a});
        }
    }
}

void GlRenderer::Gl::destroy() {
    for (auto& [k, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
    meshes.clear();
    textures.clear();
    glDeleteVertexArrays(1, &skyVao);
    glDeleteVertexArrays(1, &flatVao);
    glDeleteBuffers(1, &flatVbo);
    glDeleteTextures(1, &white);
    for (Program* p : {&mesh, &meshTextured, &flat, &shadow, &sky}) {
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
        GpuVertex& v = verts[i];
        Vector3 p = d.positions[i];
        Vector3 nn = i < d.normals.size() ? d.normals[i] : Vector3::up();
        Vector2 uv = i < d.uvs.size() ? d.uvs[i] : Vector2{0, 0};
        Color c = i < d.colors.size() ? d.colors[i] : Color::white();
        v = {{p.x, p.y, p.z}, {nn.x, nn.y, nn.z}, {uv.x, uv.y}, {byteOf(c.r), byteOf(c.g), byteOf(c.b), byteOf(c.a)}};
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
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GpuVertex)), verts.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, color)));
    glBindVertexArray(0);
    return &g;
}

GLuint GlRenderer::Gl::texture(const Texture* t) {
    if (!t || t->width <= 0 || t->height <= 0 || t->rgba.size() < static_cast<std::size_t>(t->width) * t->height * 4) return white;
    auto [it, fresh] = textures.try_emplace(t);
    GpuTexture& g = it->second;
    if (!fresh && g.owner.expired() && t != particleTexture.get()) g.version = 0;
    if (g.id && g.version == t->version && g.smooth == t->smooth && g.repeat == t->repeat) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    g.version = t->version;
    g.smooth = t->smooth;
    g.repeat = t->repeat;
    glBindTexture(GL_TEXTURE_2D, g.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->rgba.data());
    if (t->smooth) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return g.id;
}

// Frees what belonged to meshes and textures that are gone.
void GlRenderer::Gl::sweep() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.owner.expired() && it->first != particleTexture.get()) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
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

GlRenderer::GlRenderer(Engine& engine, Window& window) : Renderer(engine), gl_(std::make_unique<Gl>()), window_(window) {
    gl_->init();
    if (gl_->ready) log("render: OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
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

bool GlRenderer::submit(const std::string& screenshotPath) {
    Gl& g = *gl_;
    const FrameData& f = frame();
    if (!g.ready) {
        if (swapAfterRender_) window_.swap();
        return false;
    }
    glViewport(0, 0, f.width, f.height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);

    for (const CameraView& v : f.views) {
        const Environment& env = v.environment;
        Vector3 toSun = -env.sunDirection.normalized();
        const PixelRect& r = v.pixels;
        glViewport(r.x, r.y, r.width, r.height);
        glScissor(r.x, r.y, r.width, r.height);
        glDisable(GL_BLEND);
        glDisable(GL_STENCIL_TEST);
        glDepthMask(GL_TRUE);

        if (v.camera->clear != CameraClear::Nothing) glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        else glClear(GL_STENCIL_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);

        // --- meshes -----------------------------------------------------------------------------
        Vector2 meshFog = env.fog && env.fogEnd > env.fogStart ? Vector2{env.fogStart, 1.0f / (env.fogEnd - env.fogStart)} : Vector2{0, 0};
        auto setFrameUniforms = [&](Program& p) {
            glUseProgram(p.id);
            glUniformMatrix4fv(p.at("uViewProj"), 1, GL_FALSE, v.viewProjection.m);
            glUniform3f(p.at("uToSun"), toSun.x, toSun.y, toSun.z);
            setColor3(p.at("uSunColor"), env.sunColor);
            setColor3(p.at("uAmbientSky"), env.ambientSky);
            setColor3(p.at("uAmbientGround"), env.ambientGround);
            glUniform3f(p.at("uCamPos"), v.position.x, v.position.y, v.position.z);
            setColor3(p.at("uFogColor"), env.fogColor);
            glUniform2f(p.at("uFog"), meshFog.x, meshFog.y);
        };
        auto meshPass = [&](const std::vector<DrawItem>& items) {
            if (items.empty()) return;
            setFrameUniforms(g.mesh);
            setFrameUniforms(g.meshTextured);
            Program* p = nullptr;
            const Material* current = nullptr;
            Color currentEmission{-1, -1, -1, -1};
            for (const DrawItem& it : items) {
                const Material& m = *it.material;
                if (&m != current) {
                    current = &m;
                    Program* want = m.texture ? &g.meshTextured : &g.mesh;
                    if (want != p) {
                        p = want;
                        glUseProgram(p->id);
                    }
                    Color c = m.color * m.tint;
                    glUniform4f(p->at("uColor"), c.r, c.g, c.b, c.a);
                    glUniform1i(p->at("uLit"), m.lit ? (m.doubleSided ? 2 : 1) : 0);
                    if (m.texture) {
                        glUniform2f(p->at("uUvScale"), m.textureScale.x, m.textureScale.y);
                        glBindTexture(GL_TEXTURE_2D, g.texture(m.texture.get()));
                    }
                    if (m.doubleSided) glDisable(GL_CULL_FACE);
                    else glEnable(GL_CULL_FACE);
                    currentEmission = {-1, -1, -1, -1};
                }
                Color e{m.emission.r + it.glow.r, m.emission.g + it.glow.g, m.emission.b + it.glow.b, 1};
                if (!(e == currentEmission)) {
                    setColor3(p->at("uEmission"), e);
                    currentEmission = e;
                }
                auto* gm = g.upload(*it.mesh);
                float nm[9];
                normalMatrix(it.model, nm);
                glUniformMatrix4fv(p->at("uModel"), 1, GL_FALSE, it.model.m);
                glUniformMatrix3fv(p->at("uNormalMat"), 1, GL_FALSE, nm);
                glBindVertexArray(gm->vao);
                glDrawElements(GL_TRIANGLES, gm->indexCount, GL_UNSIGNED_INT, nullptr);
            }
        };
        glDisable(GL_BLEND);
        meshPass(v.opaque);
        if (v.camera->clear == CameraClear::Sky) {
            // After the opaque meshes, so that llvmpipe shades only the sky that shows.
            glDisable(GL_CULL_FACE);
            glDepthMask(GL_FALSE);
            glUseProgram(g.sky.id);
            Matrix4 inv = v.viewProjection.inverse();
            glUniformMatrix4fv(g.sky.at("uInvViewProj"), 1, GL_FALSE, inv.m);
            glUniform3f(g.sky.at("uCamPos"), v.position.x, v.position.y, v.position.z);
            setColor3(g.sky.at("uTop"), env.skyTop);
            setColor3(g.sky.at("uHorizon"), env.skyHorizon);
            setColor3(g.sky.at("uBottom"), env.skyBottom);
            glUniform3f(g.sky.at("uToSun"), toSun.x, toSun.y, toSun.z);
            setColor3(g.sky.at("uSunColor"), env.sunColor);
            glBindVertexArray(g.skyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }

        // --- on the ground: skid marks, then shadows --------------------------------------------
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1, -2);
        auto useFlat = [&](const Matrix4& mvp, int fogMode, GLuint tex) {
            Program& p = g.flat;
            glUseProgram(p.id);
            glUniformMatrix4fv(p.at("uMvp"), 1, GL_FALSE, mvp.m);
            glUniform1i(p.at("uFogMode"), fogMode);
            glUniform3f(p.at("uCamPos"), v.position.x, v.position.y, v.position.z);
            setColor3(p.at("uFogColor"), env.fogColor);
            glUniform2f(p.at("uFog"), meshFog.x, meshFog.y);
            glBindTexture(GL_TEXTURE_2D, tex);
        };
        if (!f.skidMarks.empty()) {
            useFlat(v.viewProjection, 1, g.white);
            g.drawFlat(f.skidMarks, GL_TRIANGLES);
        }
        if (!v.shadows.empty()) {
            // Each pixel darkens once, however many meshes of a vehicle cover it.
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_EQUAL, 0, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
            glUseProgram(g.shadow.id);
            for (const ShadowItem& s : v.shadows) {
                Matrix4 mvp = v.viewProjection * s.model;
                glUniformMatrix4fv(g.shadow.at("uMvp"), 1, GL_FALSE, mvp.m);
                glUniform4f(g.shadow.at("uColor"), 0.02f, 0.03f, 0.06f, s.alpha);
                auto* gm = g.upload(*s.mesh);
                glBindVertexArray(gm->vao);
                glDrawElements(GL_TRIANGLES, gm->indexCount, GL_UNSIGNED_INT, nullptr);
            }
            glDisable(GL_STENCIL_TEST);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);

        // --- see-through meshes, particles, halos, lines, world overlays ------------------------
        meshPass(v.transparent);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        if (!v.particles.empty()) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            useFlat(v.viewProjection, 1, g.texture(g.particleTexture.get()));
            g.drawFlat(v.particles, GL_TRIANGLES);
        }
        if (!v.glowParticles.empty()) {
            glBlendFunc(GL_ONE, GL_ONE);
            useFlat(v.viewProjection, 2, g.texture(g.particleTexture.get()));
            g.drawFlat(v.glowParticles, GL_TRIANGLES);
        }
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        if (!f.lines.empty()) {
            useFlat(v.viewProjection, 0, g.white);
            std::vector<OverlayVertex> lv;
            lv.reserve(f.lines.size());
            for (const LineVertex& l : f.lines) lv.push_back({l.position, {0, 0}, l.color});
            g.drawFlat(lv, GL_LINES);
        }
        for (const OverlayBatch& b : f.worldOverlays) {
            useFlat(v.viewProjection, 0, g.texture(b.texture.get()));
            g.drawFlat(b.vertices, GL_TRIANGLES);
        }
    }

    // --- screen overlays, over every view -----------------------------------------------------
    glViewport(0, 0, f.width, f.height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (!f.screenOverlays.empty()) {
        Matrix4 ortho = orthographicPixels(f.width, f.height);
        Program& p = g.flat;
        glUseProgram(p.id);
        glUniformMatrix4fv(p.at("uMvp"), 1, GL_FALSE, ortho.m);
        glUniform1i(p.at("uFogMode"), 0);
        for (const OverlayBatch& b : f.screenOverlays) {
            glBindTexture(GL_TEXTURE_2D, g.texture(b.texture.get()));
            g.drawFlat(b.vertices, GL_TRIANGLES);
        }
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);

    bool written = false;
    if (!screenshotPath.empty()) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(f.width) * f.height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, f.width, f.height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        // OpenGL's rows run from the bottom; PNG rows from the top.
        std::vector<std::uint8_t> flipped(px.size());
        const std::size_t row = static_cast<std::size_t>(f.width) * 4;
        for (int y = 0; y < f.height; ++y) {
            std::copy_n(px.data() + static_cast<std::size_t>(f.height - 1 - y) * row, row, flipped.data() + static_cast<std::size_t>(y) * row);
        }
        for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
        written = writePng(screenshotPath, f.width, f.height, flipped);
    }
    if (++g.framesSinceSweep >= 120) {
        g.framesSinceSweep = 0;
        g.sweep();
    }
    if (swapAfterRender_) window_.swap();
    return written;
}

}  // namespace engine
