#include "content/track_decor.h"

#include <vector>

#include "content/loading_view.h"
#include "content/track_meshes.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/static_batch.h"

namespace rovanta {

using engine::MeshData;
using engine::SceneObject;

// The drawn track is batched in square cells of this side (m), and a cell farther than
// kFarDecor from the camera (to its middle) shows its far detail.
constexpr float kDecorCell = 140, kFarDecor = 280;

namespace {

// The road and the barriers are drawn in stretches of about 60 m, each whole or from far on its
// own: a stretch's two versions cover the same ground, so where a cell drawn far meets one drawn
// whole the road goes on without a gap. A stretch lies in one cell (the one of its middle).
constexpr std::size_t kRoadStretch = 30, kBarrierStretch = 10;

struct Stretch {
    MeshData full, far;
};

// The drawn part's meshes, worked out a few at a time.
struct DecorMeshes {
    std::vector<Stretch> road, barriers;
    MeshData land, scenery, sceneryFar;
};

using DecorStep = void (*)(DecorMeshes&, const TrackLayout&);

// Steps of about the same length (10 to 20 ms on a slow machine each).
constexpr DecorStep kDecorSteps[] = {
    [](DecorMeshes& m, const TrackLayout& t) {
        for (std::size_t i = 0; i < t.centreline.points.size(); i += kRoadStretch) {
            m.road.push_back({roadMesh(t, i, i + kRoadStretch), roadMesh(t, i, i + kRoadStretch, Detail::far)});
        }
    },
    [](DecorMeshes& m, const TrackLayout& t) { m.land = terrainMesh(t, false); },
    [](DecorMeshes& m, const TrackLayout& t) {
        m.scenery = sceneryMesh(t);
        m.sceneryFar = sceneryMesh(t, Detail::far);
        for (std::size_t i = 0; i < t.barriers.size(); i += kBarrierStretch) {
            m.barriers.push_back(
                {barrierMesh(t, i, i + kBarrierStretch), barrierMesh(t, i, i + kBarrierStretch, Detail::far)});
        }
    },
};

void placeDecor(SceneObject& decor, DecorMeshes m) {
    // Everything that only looks shares one vertex-coloured material and is batched below, with
    // less of the road, scenery and barriers in the cells far from the camera.
    // Flat-shaded: the track is built of flat faces a few metres across, so it looks the same,
    // and its pixels, most of the screen's, are the cheapest to fill.
    auto painted = engine::Material::make("trackPaint", engine::Color::white());
    painted->flatShaded = true;
    auto part = [&](std::string name, MeshData full) -> engine::MeshRenderer& {
        SceneObject& o = decor.scene().create(std::move(name), &decor);
        return o.addComponent<engine::MeshRenderer>(engine::Mesh::make(std::move(full), o.name()), painted);
    };
    auto withFar = [&](std::string name, MeshData full, MeshData far) {
        engine::MeshRenderer& r = part(std::move(name), std::move(full));
        r.farMesh = engine::Mesh::make(std::move(far), r.object().name());
        r.farDistance = kFarDecor;
    };
    for (Stretch& s : m.road) withFar("road", std::move(s.full), std::move(s.far));
    part("land", std::move(m.land));
    withFar("scenery", std::move(m.scenery), std::move(m.sceneryFar));
    for (Stretch& s : m.barriers) withFar("barriers", std::move(s.full), std::move(s.far));
    engine::StaticBatch::combine(decor, kDecorCell);
}

}  // namespace

void buildDecor(SceneObject& decor, const TrackLayout& t) {
    DecorMeshes m;
    for (DecorStep step : kDecorSteps) step(m, t);
    placeDecor(decor, std::move(m));
}

void TrackDecor::build() {
    SceneObject* decor = object().find("decor");
    if (built_ || !decor || !layout) return;
    buildDecor(*decor, *layout);
    decor->setActive(true);  // left hidden by a build behind the loading view cut short
    built_ = true;
    warmUp();
}

// Everything the riding draws, sent to the GPU and compiled for now, in a frame the player
// does not wait on (the first view, or the last under the loading view).
void TrackDecor::warmUp() {
    if (auto* renderer = engine().system<engine::Renderer>()) renderer->warmUp();
}

void TrackDecor::drop() {
    SceneObject* decor = object().find("decor");
    if (!built_ || !decor) return;
    for (SceneObject* part : decor->children()) part->destroy();
    built_ = false;
}

namespace {

std::vector<TrackDecor*> otherTracks(const TrackDecor& self) {
    std::vector<TrackDecor*> others;
    for (SceneObject* root : self.scene().roots()) {
        auto* other = root->getComponent<TrackDecor>();
        if (other && other != &self) others.push_back(other);
    }
    return others;
}

}  // namespace

void TrackDecor::onEnable() {
    // A hidden track's drawn part goes as this one is shown; a track still shown now lets its
    // own go as it is hidden (onDisable), whichever order the two are switched in.
    for (TrackDecor* other : otherTracks(*this)) {
        if (!other->object().activeInHierarchy()) other->drop();
    }
    if (built_) {
        // Left hidden if the track was hidden in the frame its batches waited to be shown.
        if (SceneObject* decor = object().find("decor")) decor->setActive(true);
        return;
    }
    if (!behindLoadingView) {
        build();
        return;
    }
    if (!cover_.get()) cover_ = &buildLoadingView(scene());
    startSequence(buildAfterLoadingView());
}

void TrackDecor::onDisable() {
    // Hidden before its build came: the build waits for the next showing.
    if (auto* cover = cover_.get()) cover->destroy();
    cover_ = {};
    // Hidden for the menu, the drawn part stays for the next race; for another track, it goes.
    for (TrackDecor* other : otherTracks(*this)) {
        if (other->object().activeInHierarchy()) {
            drop();
            break;
        }
    }
}

engine::Sequence TrackDecor::buildAfterLoadingView() {
    co_await engine::nextFrame();  // the loading view is drawn first
    showDrawnLoadingView(engine());
    // A step a frame; hidden meanwhile, the track stops this and starts afresh when shown again.
    const std::shared_ptr<const TrackLayout> track = layout;
    DecorMeshes meshes;
    for (DecorStep step : kDecorSteps) {
        if (!track) break;
        step(meshes, *track);
        co_await engine::nextFrame();
    }
    SceneObject* decor = object().find("decor");
    if (!built_ && decor && track) {
        // Batched hidden in this frame, sent to the GPU with the next: two shorter frames.
        decor->setActive(false);
        placeDecor(*decor, std::move(meshes));
        built_ = true;
        co_await engine::nextFrame();
        decor->setActive(true);
        warmUp();
    }
    // Gone at the end of this frame: drawn once more, over the new cells as they are uploaded.
    if (auto* cover = cover_.get()) cover->destroy();
    cover_ = {};
}

}  // namespace rovanta
