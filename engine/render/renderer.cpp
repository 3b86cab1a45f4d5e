/*
 * Turns the live scene into one frame's lists of draws and hands them to the backend through
 * submit(). Gathering first settles the sun and the glows, then collects meshes and their ground
 * shadows, then lets each camera cull and sort its own copies, and last adds skid marks, post
 * passes and overlays. Components arrive through the registry, either when they are enabled or by
 * the constructor's walk of the scene. Draw items hold raw mesh and material pointers, so those
 * objects must stay alive until submit() returns.
 */
#include "engine/render/renderer.h"

#include <array>
#include <chrono>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/frame_data.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/post_pass.h"
#include "engine/render/render_target.h"
#include "engine/render/skid_trail.h"

namespace engine {

namespace {

// Picks up components that were enabled before there was a renderer to register with. Skid trails
// are tested first and skip the enabled check, because marks already laid stay visible after their
// component is switched off.
void registerExisting(RenderRegistry& reg, SceneObject& o) {
    for (auto& owned : o.components()) {
        Component* c = owned.get();
        if (auto* s = dynamic_cast<SkidTrail*>(c)) {
            if (o.activeInHierarchy()) reg.add(s);  // created, whether enabled or not
            continue;
        }
        if (!c->isActiveAndEnabled()) continue;
        if (auto* m = dynamic_cast<MeshRenderer*>(c)) reg.add(m);
        else if (auto* cam = dynamic_cast<Camera*>(c)) reg.add(cam);
        else if (auto* l = dynamic_cast<Light*>(c)) reg.add(l);
        else if (auto* p = dynamic_cast<ParticleEffect*>(c)) reg.add(p);
        else if (auto* pass = dynamic_cast<PostPass*>(c)) reg.add(pass);
    }
    for (auto* child : o.children()) registerExisting(reg, *child);
}

// The longest of the three transformed unit axes. For a rotation with scale (1, 2, 3) it is 3, so
// a bounding sphere grown by it still holds the unevenly scaled mesh.
float maxAxisScale(const Matrix4& m) {
    float best = 0;
    for (int c = 0; c < 3; ++c) {
        float l = Vector3{m.at(0, c), m.at(1, c), m.at(2, c)}.length();
        best = std::max(best, l);
    }
    return best;
}

// Lowest world height of a mesh's bounding box under a transform.
float lowestPoint(const Matrix4& m, const Bounds& b) {
    // Only the matrix's height row matters. The absolute values pick the lowest of the box's eight
    // corners without transforming them: an unrotated box with its centre at 1 and a half height
    // of 0.5 gives 0.5.
    Vector3 c = b.center(), e = b.extents();
    float cy = m.at(1, 0) * c.x + m.at(1, 1) * c.y + m.at(1, 2) * c.z + m.at(1, 3);
    float ey = std::fabs(m.at(1, 0)) * e.x + std::fabs(m.at(1, 1)) * e.y + std::fabs(m.at(1, 2)) * e.z;
    return cy - ey;
}

// Squashes geometry onto the plane (normal n through p0) along the direction to the light.
Matrix4 planarShadow(Vector3 n, Vector3 p0, Vector3 toLight) {
    // A point moves against toLight by its height over the plane divided by dot(n, toLight), so
    // the length of toLight cancels out. With the ground at 0 facing up and toLight (1, 1, 0), the
    // point (0, 2, 0) lands on (-2, 0, 0). The caller must rule out a light lying in the plane,
    // where the divisor is zero.
    float d = -dot(n, p0);
    float pl = dot(n, toLight);
    const float plane[4] = {n.x, n.y, n.z, d};
    const float l[4] = {toLight.x, toLight.y, toLight.z, 0};
    Matrix4 m;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) m.at(r, c) = (r == c ? 1.0f : 0.0f) - l[r] * plane[c] / pl;
    }
    return m;
}

struct Plane {
    Vector3 n;
    float d;
};

// Reads the planes from the clip test -w <= x, y, z <= w: the last row plus or minus row i, in the
// order left, right, bottom, top, near, far. The normals point inwards, and scaling them to unit
// length makes plane distances comparable with a radius in world units.
void frustumPlanes(const Matrix4& m, Plane out[6]) {
    auto row = [&](int r) { return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    auto r3 = row(3);
    for (int i = 0; i < 3; ++i) {
        auto ri = row(i);
        for (int s = 0; s < 2; ++s) {
            float sg = s == 0 ? 1.0f : -1.0f;
            Plane& p = out[i * 2 + s];
            p.n = {r3[0] + sg * ri[0], r3[1] + sg * ri[1], r3[2] + sg * ri[2]};
            p.d = r3[3] + sg * ri[3];
            float len = p.n.length();
            if (len > 0) {
                p.n = p.n / len;
                p.d /= len;
            }
        }
    }
}

// Rejects a sphere only when it lies wholly behind one plane. One just outside a corner of the
// frustum may pass, which costs a draw but loses nothing visible.
bool sphereVisible(const Plane planes[6], Vector3 c, float r) {
    for (int i = 0; i < 6; ++i) {
        if (dot(planes[i].n, c) + planes[i].d < -r) return false;
    }
    return true;
}

float radiusOf(const DrawItem& it) { return it.mesh->bounds().extents().length() * maxAxisScale(it.model); }

void pushQuad(std::vector<OverlayVertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color col) {
    // a b c d around the quad; uvs 0..1 over it.
    OverlayVertex va{a, {0, 0}, col}, vb{b, {1, 0}, col}, vc{c, {1, 1}, col}, vd{d, {0, 1}, col};
    out.insert(out.end(), {va, vb, vc, va, vc, vd});
}

// Joins a batch to the last one only. Joining it to an earlier one would draw it before the
// batches painted in between and change what lies on top.
void appendMerged(std::vector<OverlayBatch>& out, OverlayBatch&& b) {
    if (b.vertices.empty()) return;
    if (!out.empty() && out.back().texture == b.texture && out.back().overScene == b.overScene) {
        auto& v = out.back().vertices;
        v.insert(v.end(), b.vertices.begin(), b.vertices.end());
        return;
    }
    out.push_back(std::move(b));
}

using RunKey = std::pair<const void*, const void*>;

struct RunKeyHash {
    std::size_t operator()(const RunKey& k) const {
        return std::hash<const void*>()(k.first) * 31 + std::hash<const void*>()(k.second);
    }
};

// Brings the items of one key together where the first of them stands, each keeping its place
// among its own, and records the runs.
template <typename Item, typename KeyOf>
void groupRuns(std::vector<Item>& items, std::vector<DrawRun>& runs, KeyOf keyOf) {
    // Items with keys A B A C B become A A B B C with runs (0, 2), (2, 2), (4, 1). The runs list
    // must come in empty, since the starts are counted over the whole of it.
    std::unordered_map<RunKey, std::size_t, RunKeyHash> runIndex;
    std::vector<std::size_t> runOf(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto [it, fresh] = runIndex.try_emplace(keyOf(items[i]), runs.size());
        if (fresh) runs.push_back({});
        runOf[i] = it->second;
        runs[it->second].count++;
    }
    // The counts are complete by now, so a running sum gives each run its start; the second pass
    // over the items then fills the runs in their old order.
    std::size_t at = 0;
    for (DrawRun& r : runs) {
        r.first = at;
        at += r.count;
    }
    std::vector<Item> grouped(items.size());
    std::vector<std::size_t> filled(runs.size(), 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::size_t r = runOf[i];
        grouped[runs[r].first + filled[r]++] = items[i];
    }
    items.swap(grouped);
}

struct Far {
    const Mesh* mesh = nullptr;  // none: the same mesh at any distance
    float distance = 0;
};

// Runs of neighbours only: blending needs the far-to-near order kept.
void neighbourRuns(const std::vector<DrawItem>& items, std::vector<DrawRun>& runs) {
    // Equal items with another between them stay apart: A A B A gives the runs (0, 2), (2, 1) and
    // (3, 1).
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0 && items[i].mesh == items[i - 1].mesh && items[i].material == items[i - 1].material)
            runs.back().count++;
        else runs.push_back({i, 1});
    }
}

// Fills one camera's lists. The radii and fars run parallel to the items, and a shadow's caster is
// an index into the same items, so these must be built together and not reordered before this
// call.
void gatherView(CameraView& v, const std::vector<DrawItem>& all, const std::vector<float>& radii,
                const std::vector<Far>& fars, const std::vector<ShadowItem>& shadows) {
    Plane planes[6];
    frustumPlanes(v.viewProjection, planes);
    std::vector<std::pair<float, std::size_t>> far;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const DrawItem& it = all[i];
        Vector3 c = it.model.transformPoint(it.mesh->bounds().center());
        // Culling uses the full mesh's bounds, even where the far mesh is drawn in the end.
        if (!sphereVisible(planes, c, radii[i])) continue;
        if (it.material->transparent) {
            far.push_back({(c - v.position).sqrLength(), i});
        } else {
            v.opaque.push_back(it);
            // Compared as squares to spare a root. The swap touches this view's copy only, so
            // another camera nearby still gets the full mesh.
            if (fars[i].mesh && (c - v.position).sqrLength() > fars[i].distance * fars[i].distance)
                v.opaque.back().mesh = fars[i].mesh;
        }
    }
    // Near to far: on a software renderer hidden pixels cost more than changing materials, and
    // the depth test rejects them early only when the near ones came first.
    std::vector<std::pair<float, std::size_t>> order;
    order.reserve(v.opaque.size());
    for (std::size_t i = 0; i < v.opaque.size(); ++i) {
        const DrawItem& it = v.opaque[i];
        Vector3 c = it.model.transformPoint(it.mesh->bounds().center());
        // By the far edge of the bounds: big pieces (ground, road, batches) go last, behind what
        // stands on them.
        order.push_back({(c - v.position).length() + radiusOf(it), i});
    }
    // Stable, so that pieces at equal distances keep their gathering order and do not swap from
    // frame to frame. The grouping after it places a run where its nearest member stands.
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<DrawItem> sorted;
    sorted.reserve(order.size());
    for (auto& [d, i] : order) sorted.push_back(v.opaque[i]);
    v.opaque.swap(sorted);
    // Draws of the same mesh and material are one instanced call: on llvmpipe each call costs
    // more main-thread time than the few extra hidden pixels of a run drawn early.
    groupRuns(v.opaque, v.opaqueRuns, [](const DrawItem& it) { return RunKey{it.mesh, it.material}; });
    // Farthest first, as blending needs what lies behind to be drawn already.
    std::sort(far.begin(), far.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [d, i] : far) v.transparent.push_back(all[i]);
    neighbourRuns(v.transparent, v.transparentRuns);
    float strength = clamp01(v.environment.shadowStrength);
    if (strength > 0) {
        const float reach = v.environment.shadowDistance;
        for (const ShadowItem& s : shadows) {
            // Shadows fade out towards their reach and fall from the far version of a mesh where
            // it has one: a flat dark shape on the ground shows no more of it.
            const DrawItem& caster = all[s.caster];
            const float away = (caster.model.transformPoint(caster.mesh->bounds().center()) - v.position).length();
            // The fade takes up the last quarter of the reach: with a reach of 40 the shadow is
            // full up to 30, half at 35 and gone at 40. A reach of 0 or less sets no limit.
            const float fade = reach > 0 ? clamp01((reach - away) / (reach * 0.25f)) : 1;
            if (fade <= 0) continue;
            Vector3 c = s.model.transformPoint(s.mesh->bounds().center());
            if (!sphereVisible(planes, c, s.mesh->bounds().extents().length() * maxAxisScale(s.model) + 1)) continue;
            ShadowItem t = s;
            t.alpha *= strength * fade;
            if (fars[s.caster].mesh) t.mesh = fars[s.caster].mesh;
            v.shadows.push_back(t);
        }
        // Shadows group by mesh alone, whatever material their caster has, so shadows of different
        // strengths can share a run.
        groupRuns(v.shadows, v.shadowRuns, [](const ShadowItem& it) { return RunKey{it.mesh, nullptr}; });
    }
}

// Builds quads spanned by the camera's own right and up axes, so they have to be made anew for
// each view. Soft particles are sorted for blending, while glowing ones and halos go to a separate
// list in the order they come.
void gatherBillboards(CameraView& v, const RenderRegistry& registry) {
    Quaternion rot = v.camera->object().rotation();
    Vector3 right = rot * Vector3::right(), up = rot * Vector3::up();
    struct Sprite {
        float distance;
        Vector3 position;
        float size;
        Color color;
    };
    // Collected from all the soft effects before sorting, so that two overlapping clouds blend by
    // the distance of their particles and not one effect after the other.
    std::vector<Sprite> soft;
    for (ParticleEffect* e : registry.particles) {
        bool additive = e->additive;
        for (const Particle& p : e->particles()) {
            Sprite s{(p.position - v.position).sqrLength(), p.position, e->sizeOf(p), e->colorOf(p)};
            if (s.color.a <= 0.003f) continue;
            if (additive) {
                Vector3 h = right * (s.size * 0.5f), u = up * (s.size * 0.5f);
                // Light that is added has no use for alpha, so the fade goes into the colour: (1,
                // 0.5, 0) at alpha 0.5 becomes (0.5, 0.25, 0). Sums do not depend on order, which
                // is why these skip the sort.
                Color c{s.color.r * s.color.a, s.color.g * s.color.a, s.color.b * s.color.a, 1};
                pushQuad(v.glowParticles, s.position - h - u, s.position + h - u, s.position + h + u,
                         s.position - h + u, c);
            } else {
                soft.push_back(s);
            }
        }
    }
    std::sort(soft.begin(), soft.end(), [](const Sprite& a, const Sprite& b) { return a.distance > b.distance; });
    for (const Sprite& s : soft) {
        Vector3 h = right * (s.size * 0.5f), u = up * (s.size * 0.5f);
        pushQuad(v.particles, s.position - h - u, s.position + h - u, s.position + h + u, s.position - h + u, s.color);
    }
    // Light halos, nudged towards the camera so that their own lamp mesh does not cut them.
    for (Light* l : registry.lights) {
        if (l->type != LightType::Point || !l->isActiveAndEnabled() || l->haloSize <= 0) continue;
        float g = l->glow();
        if (g <= 0.01f) continue;
        Vector3 p = l->object().drawnPosition();
        Vector3 toCam = (v.position - p).normalized();
        p += toCam * (l->haloSize * 0.5f);
        // Brightness changes the size as well as the colour: a halo of 0.4 is 0.3 across at glow
        // 0.5 and 0.4 at glow 1. The nudge above uses the full haloSize, so it does not shift with
        // the glow.
        float size = l->haloSize * (0.5f + 0.5f * g);
        Vector3 h = right * (size * 0.5f), u = up * (size * 0.5f);
        Color c{l->color.r * g, l->color.g * g, l->color.b * g, 1};
        pushQuad(v.glowParticles, p - h - u, p + h - u, p + h + u, p - h + u, c);
    }
}

void gatherSkidMarks(const RenderRegistry& registry, double now, std::vector<OverlayVertex>& out) {
    for (SkidTrail* t : registry.skidTrails) {
        // Expires before the check for an inactive object, so that a hidden trail still sheds its
        // old points.
        t->expire(now);
        if (!t->object().activeInHierarchy()) continue;
        const auto& pts = t->points();
        for (std::size_t i = 1; i < pts.size(); ++i) {
            const auto& a = pts[i - 1];
            const auto& b = pts[i];
            // A point that is not joined starts a new mark, so no quad bridges the gap where the
            // wheel left no trace.
            if (!b.joined) continue;
            Color ca = t->color, cb = t->color;
            ca.a = t->alphaAt(a, now);
            cb.a = t->alphaAt(b, now);
            if (ca.a <= 0 && cb.a <= 0) continue;
            const float lift = 0.015f;
            // The corners depend on one point alone, so neighbouring quads share their edge
            // exactly. Each end has its own alpha, which lets the mark fade smoothly along its
            // length.
            Vector3 a0 = a.position + a.normal * lift - a.side * (a.width * 0.5f);
            Vector3 a1 = a.position + a.normal * lift + a.side * (a.width * 0.5f);
            Vector3 b0 = b.position + b.normal * lift - b.side * (b.width * 0.5f);
            Vector3 b1 = b.position + b.normal * lift + b.side * (b.width * 0.5f);
            OverlayVertex va{a0, {0, 0}, ca}, vb{a1, {1, 0}, ca}, vc{b1, {1, 1}, cb}, vd{b0, {0, 1}, cb};
            out.insert(out.end(), {va, vb, vc, va, vc, vd});
        }
    }
}

void gatherPasses(const RenderRegistry& registry, int screenWidth, int screenHeight, std::vector<PassItem>& out) {
    for (PostPass* p : registry.passes) {
        // A pass cannot read the picture it is writing, so one whose source is also its target is
        // dropped, as is one without a source.
        if (!p->isActiveAndEnabled() || !p->source || p->source == p->target) continue;
        if (p->source->width <= 0 || p->source->height <= 0) continue;
        PassItem item{p, p->source, p->target, {}};
        item.pixels = p->target ? pixelsOf(p->viewport, p->target->width, p->target->height)
                                : pixelsOf(p->viewport, screenWidth, screenHeight);
        if (item.pixels.width > 0 && item.pixels.height > 0) out.push_back(std::move(item));
    }
    // Stable, so that passes of equal order keep their place in the registry; a pass that samples
    // another's target needs the higher order to be sure of coming after it.
    std::stable_sort(out.begin(), out.end(),
                     [](const PassItem& a, const PassItem& b) { return a.pass->order < b.pass->order; });
}

// The draw calls a backend makes for the gathered frame, as GlRenderer draws them (the sky counts
// as one draw of one triangle, whatever it is made of, and the sun in it as none).
RenderStats countStats(const FrameData& frame) {
    RenderStats s;
    s.cameras = static_cast<int>(frame.views.size());
    auto batchTris = [](std::size_t vertices) { return static_cast<std::int64_t>(vertices / 3); };
    for (const CameraView& v : frame.views) {
        if (v.camera->clear == CameraClear::Sky) {
            s.drawCalls++;
            s.triangles++;
        }
        // Calls are counted by run but triangles by item: three copies of a 100-triangle mesh in
        // one run make one call and 300 triangles.
        s.drawCalls += static_cast<int>(v.opaqueRuns.size() + v.shadowRuns.size() + v.transparentRuns.size());
        for (const auto& it : v.opaque) s.triangles += static_cast<std::int64_t>(it.mesh->triangleCount());
        for (const auto& it : v.shadows) s.triangles += static_cast<std::int64_t>(it.mesh->triangleCount());
        for (const auto& it : v.transparent) s.triangles += static_cast<std::int64_t>(it.mesh->triangleCount());
        // The skid marks are gathered once but drawn in every view, so they count again for each
        // camera, as do the lines and world overlays below.
        for (const std::vector<OverlayVertex>* batch :
             {&std::as_const(frame.skidMarks), &v.particles, &v.glowParticles}) {
            if (batch->empty()) continue;
            s.drawCalls++;
            s.triangles += batchTris(batch->size());
        }
        if (!frame.lines.empty()) s.drawCalls++;
        for (const auto& b : frame.worldOverlays) {
            s.drawCalls++;
            s.triangles += batchTris(b.vertices.size());
        }
    }
    s.drawCalls += static_cast<int>(frame.passes.size());
    s.triangles += 2 * static_cast<std::int64_t>(frame.passes.size());
    for (const auto& b : frame.screenOverlays) {
        s.drawCalls++;
        s.triangles += batchTris(b.vertices.size());
    }
    return s;
}

}  // namespace

Renderer::Renderer(Engine& engine) : engine_(engine), frame_(std::make_unique<FrameData>()) {
    for (auto* root : engine.scene().roots()) registerExisting(registry_, *root);
}

// Defined here, where FrameData is a complete type, because the unique_ptr needs that to delete
// it.
Renderer::~Renderer() = default;

// Null and repeated painters are ignored. The pointers are not owned, so a painter must be removed
// before it is destroyed; painters are called in the order they were added.
void Renderer::addOverlayPainter(OverlayPainter* painter) {
    if (painter && std::find(painters_.begin(), painters_.end(), painter) == painters_.end())
        painters_.push_back(painter);
}

void Renderer::removeOverlayPainter(OverlayPainter* painter) { std::erase(painters_, painter); }

// Two vertices make one line. A line lasts for a single frame, so it has to be asked for again
// each time.
void Renderer::drawLine(Vector3 from, Vector3 to, Color color) {
    pendingLines_.push_back({from, color});
    pendingLines_.push_back({to, color});
}

// One path is kept: a second request before the next render replaces the first.
void Renderer::requestScreenshot(std::string path) { screenshotPath_ = std::move(path); }

void Renderer::render() {
    auto start = std::chrono::steady_clock::now();
    gather(width(), height());
    // Times the gathering alone, without submit(). It is stored afterwards because gather()
    // rebuilds the stats.
    stats_.cpuSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string shot;
    // Taken out before submitting, so that the callback below can ask for another screenshot
    // without its request being wiped.
    shot.swap(screenshotPath_);
    bool written = submit(shot);
    if (!shot.empty()) {
        if (written) log("screenshot written to {}", shot);
        else log("screenshot {} not written ({})", shot, drawsPixels() ? "write failed" : "nothing is drawn");
        if (onScreenshot) onScreenshot(shot, written);
    }
}

// Does the upkeep that gathering would have done. Without it lines would pile up and trails would
// keep their expired points as long as frames are skipped.
void Renderer::skipFrame() {
    pendingLines_.clear();
    for (SkidTrail* t : registry_.skidTrails) t->expire(engine_.time().time);
}

void NullRenderer::render() {
    // With no condition set, frames are gathered every time. A pending screenshot forces a full
    // render, so that its request is answered through the callback even though nothing is drawn.
    if (!gatherWhen || screenshotPending() || gatherWhen()) {
        Renderer::render();
    } else {
        skipFrame();
    }
}

void Renderer::gather(int screenWidth, int screenHeight) {
    FrameData& f = *frame_;
    f.width = screenWidth;
    f.height = screenHeight;
    f.views.clear();
    f.skidMarks.clear();
    // The swap hands over this frame's lines and brings back last frame's to be cleared, so both
    // buffers keep their storage. A line asked for from here on, say by an overlay painter, waits
    // for the next frame.
    f.lines.swap(pendingLines_);
    pendingLines_.clear();
    f.worldOverlays.clear();
    f.passes.clear();
    f.screenOverlays.clear();

    // Lights: a directional one is the sun; point lights make their own meshes glow.
    Environment global = environment;
    std::unordered_map<const SceneObject*, Color> glows;
    bool sunSet = false;
    for (Light* l : registry_.lights) {
        if (!l->isActiveAndEnabled()) continue;
        if (l->type == LightType::Directional) {
            // The first active directional light in the registry is the sun; further ones are
            // ignored.
            if (sunSet) continue;
            sunSet = true;
            global.sunDirection = l->object().forward();
            Color c = l->color;
            global.sunColor = {c.r * l->intensity, c.g * l->intensity, c.b * l->intensity, 1};
        } else if (l->glow() > 0) {
            float g = l->glow();
            // Keyed by the light's own object: a mesh glows only if its renderer sits on that same
            // object, not on a child.
            glows[&l->object()] = {l->color.r * g, l->color.g * g, l->color.b * g, 1};
        }
    }

    // Every mesh once, with its world bounds; shadows grouped by the vehicle they belong to.
    std::vector<DrawItem> items;
    std::vector<float> radii;
    std::vector<Far> fars;
    items.reserve(registry_.meshes.size());
    radii.reserve(registry_.meshes.size());
    fars.reserve(registry_.meshes.size());
    struct Caster {
        std::size_t item;
        SceneObject* root;
    };
    std::vector<Caster> casters;
    std::unordered_map<SceneObject*, float> lowest;
    for (MeshRenderer* r : registry_.meshes) {
        // Skips before anything is pushed, which keeps items, radii and fars at matching indices.
        if (!r->mesh || !r->material || r->mesh->triangleCount() == 0) continue;
        DrawItem it;
        it.mesh = r->mesh.get();
        it.material = r->material.get();
        it.model = r->object().drawnLocalToWorld();
        if (!glows.empty()) {
            auto g = glows.find(&r->object());
            if (g != glows.end()) it.glow = g->second;
        }
        const Bounds& b = r->mesh->bounds();
        radii.push_back(b.extents().length() * maxAxisScale(it.model));
        const bool far = r->farMesh && r->farMesh->triangleCount() > 0;
        fars.push_back({far ? r->farMesh.get() : nullptr, r->farDistance});
        if (r->castShadow) {
            SceneObject* root = r->object().root();
            // The lowest point is taken over all the shadow-casting meshes under one root, so the
            // parts of a vehicle share one height above the ground.
            float y = lowestPoint(it.model, b);
            auto [pos, fresh] = lowest.try_emplace(root, y);
            if (!fresh) pos->second = std::min(pos->second, y);
            casters.push_back({items.size(), root});
        }
        items.push_back(it);
    }

    // Shadows fall along the global sun; a camera's own environment only changes its strength.
    std::vector<ShadowItem> shadows;
    Vector3 toSun = -global.sunDirection.normalized();
    // The ground below each vehicle, asked once for all of its meshes.
    struct Ground {
        float height;
        Vector3 normal;
    };
    std::unordered_map<SceneObject*, Ground> grounds;
    for (const Caster& c : casters) {
        Vector3 rootPos = c.root->drawnPosition();
        // Without a ground query, or when it finds nothing, the vehicle is taken to stand on level
        // ground at its own lowest point, which gives a full shadow.
        auto [at, fresh] = grounds.try_emplace(c.root, Ground{lowest[c.root], Vector3::up()});
        if (fresh && groundQuery_) {
            float queried = 0;
            Vector3 queriedNormal;
            if (groundQuery_(rootPos + Vector3::up() * 0.5f, queried, queriedNormal))
                at->second = {queried, queriedNormal.normalized()};
        }
        const float ground = at->second.height;
        const Vector3 normal = at->second.normal;
        // Drops shadows when the sun is near or below the ground's plane. At the limit of 0.1 a
        // point 1 m up already lands about 10 m away, and nearer to zero the projection's divisor
        // would blow up.
        if (dot(normal, toSun) < 0.1f) continue;
        float above = lowest[c.root] - ground;
        // Full strength on the ground, half at 3 m above it and none from 6 m, so a jumping
        // vehicle's shadow fades as it rises.
        float alpha = clamp01(1 - above / 6);
        if (alpha <= 0) continue;
        Vector3 p0{rootPos.x, ground, rootPos.z};
        p0 += normal * 0.02f;  // lifted off the ground against depth fighting
        ShadowItem s;
        s.mesh = items[c.item].mesh;
        // The mesh's own transform applies first and takes it into the world, where the ground
        // plane is given; the flattening follows.
        s.model = planarShadow(normal, p0, toSun) * items[c.item].model;
        s.alpha = alpha;
        s.caster = c.item;
        shadows.push_back(s);
    }

    // Cameras in draw order.
    std::vector<Camera*> cams;
    for (Camera* c : registry_.cameras) {
        if (c->isActiveAndEnabled()) cams.push_back(c);
    }
    // Cameras drawing into targets come before those drawing to the screen, whatever their depth;
    // within each kind the lower depth goes first and ties keep registry order.
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
        const bool intoA = a->target != nullptr, intoB = b->target != nullptr;
        return intoA != intoB ? intoA : a->depth < b->depth;
    });
    for (Camera* cam : cams) {
        CameraView v;
        v.camera = cam;
        v.target = cam->target;
        v.pixels = cam->target ? cam->pixelRect(cam->target->width, cam->target->height)
                               : cam->pixelRect(screenWidth, screenHeight);
        // Also keeps a zero height out of the aspect ratio's division.
        if (v.pixels.width <= 0 || v.pixels.height <= 0) continue;
        float aspect = static_cast<float>(v.pixels.width) / static_cast<float>(v.pixels.height);
        v.view = cam->view();
        v.projection = cam->projection(aspect);
        v.viewProjection = v.projection * v.view;
        v.position = cam->object().drawnPosition();
        v.environment = cam->environment ? *cam->environment : global;
        gatherView(v, items, radii, fars, shadows);
        gatherBillboards(v, registry_);
        f.views.push_back(std::move(v));
    }

    gatherSkidMarks(registry_, engine_.time().time, f.skidMarks);
    gatherPasses(registry_, screenWidth, screenHeight, f.passes);

    std::vector<OverlayBatch> painted;
    for (OverlayPainter* p : painters_) p->paint(painted, screenWidth, screenHeight);
    for (auto& b : painted) appendMerged(b.worldSpace ? f.worldOverlays : f.screenOverlays, std::move(b));

    // The new stats start from zero, so the last measured time is carried across until render()
    // stores this frame's.
    const double cpuSeconds = stats_.cpuSeconds;
    stats_ = countStats(f);
    stats_.cpuSeconds = cpuSeconds;
}

}  // namespace engine
