// The free ride in a real window (under Xvfb in CI) at a steady 60 frames a second, against
// physics steps of 50 a second: every frame draws the riding bike farther on, evenly, never
// ahead of the latest physics step, and the chase and first-person views move with it (the bike
// holds still in the picture while the world runs by); a bike put back along the road is drawn
// there in the very next frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bike/bike_control.h"
#include "engine/core/scene_object.h"
#include "engine/render/frame_data.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "scene/free_ride.h"
#include "tests/support/window_game.h"

namespace {

using engine::Matrix4;
using engine::SceneObject;
using engine::Vector3;

// Notes where the bike stood before the world step of the latest physics step.
struct StepStart : engine::Component {
    Vector3 at;
    void onPhysicsStep() override { at = object().position(); }
};

Vector3 origin(const Matrix4& m) { return {m.at(0, 3), m.at(1, 3), m.at(2, 3)}; }

struct Ride {
    testsupport::WindowGame game{7, 1.0f / 60};
    SceneObject* bike = nullptr;
    engine::MeshRenderer* mesh = nullptr;  // one of the bike's, which draws in every view of it
    StepStart* stepStart = nullptr;

    bool open() {
        if (!game.open()) return false;
        rovanta::buildFreeRide(game.engine, 0);
        bike = game.engine.scene().find("myBike");
        stepStart = &bike->addComponent<StepStart>();
        for (auto* m : bike->getComponentsInChildren<engine::MeshRenderer>()) {
            if (m->object().name() == "frame") mesh = m;
        }
        if (!mesh) mesh = bike->getComponentsInChildren<engine::MeshRenderer>().at(0);
        return true;
    }

    // Where the last frame drew the bike's body (its rigid body's object) in the world and in
    // the view of the screen's camera that drew it: worked back from the drawn mesh through the
    // mesh's own place on the body, which nothing draws between steps.
    struct Drawn {
        Vector3 world, inView;
    };
    Drawn drawn() const {
        const Matrix4 meshOnBody = bike->worldToLocal() * mesh->object().localToWorld();
        for (const engine::CameraView& v : game.session->renderer().frame().views) {
            if (v.target) continue;
            const engine::DrawItem* best = nullptr;
            for (const engine::DrawItem& it : v.opaque) {
                const bool mine = it.mesh == mesh->mesh.get() || (mesh->farMesh && it.mesh == mesh->farMesh.get());
                if (mine && (!best || (origin(it.model) - bike->position()).sqrLength() <
                                          (origin(best->model) - bike->position()).sqrLength()))
                    best = &it;
            }
            if (!best) continue;
            const Matrix4 body = best->model * meshOnBody.inverse();
            return {origin(body), (v.view * body).transformPoint({0, 0, 0})};
        }
        ADD_FAILURE() << "the bike is not drawn";
        return {};
    }
};

// Over `frames` frames of riding: each frame's advance of the drawn bike, checked to lie between
// the poses before and after the latest physics step; and how far the bike moved in the view.
struct Advance {
    std::vector<float> world, inView;
};

Advance ride(Ride& r, int frames) {
    Advance a;
    Ride::Drawn last = r.drawn();
    for (int i = 0; i < frames; ++i) {
        r.game.frames(1);
        const Ride::Drawn d = r.drawn();
        const Vector3 before = r.stepStart->at, after = r.bike->position();
        const Vector3 step = after - before;
        const float along = engine::dot(d.world - before, step) / step.sqrLength();
        EXPECT_GE(along, -1e-3f) << "frame " << i << ": drawn behind the step before the latest";
        EXPECT_LE(along, 1 + 1e-3f) << "frame " << i << ": drawn ahead of the latest physics step";
        EXPECT_LT((before + step * along - d.world).length(), 0.01f) << "frame " << i << ": off the step's path";
        a.world.push_back((d.world - last.world).length());
        a.inView.push_back((d.inView - last.inView).length());
        last = d;
    }
    return a;
}

float median(std::vector<float> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void expectEvenAndSteadyInView(const Advance& a, const char* view) {
    SCOPED_TRACE(view);
    const float typical = median(a.world);
    ASSERT_GT(typical, 0.1f) << "the bike rides (m a frame)";
    for (std::size_t i = 0; i < a.world.size(); ++i) {
        EXPECT_GT(a.world[i], 0.7f * typical) << "frame " << i << ": the bike drawn (nearly) where it was";
        EXPECT_LT(a.world[i], 1.3f * typical) << "frame " << i;
        EXPECT_LT(a.inView[i], 0.1f * typical) << "frame " << i << ": the bike jumps in the picture";
    }
}

TEST(DrawnMotionWindow, EveryFrameDrawsTheRidingBikeFartherOnAndTheViewsMoveWithIt) {
    Ride r;
    if (!r.open()) GTEST_SKIP() << "no display";
    r.game.input().setKey("up", true);
    r.game.frames(150);
    auto& control = *r.bike->getComponent<rovanta::BikeControl>();
    ASSERT_FALSE(control.riderInput.fpc) << "the free ride starts in the chase view";
    expectEvenAndSteadyInView(ride(r, 30), "chase view");

    r.game.input().tapKey("c");
    r.game.frames(30);
    ASSERT_TRUE(control.riderInput.fpc);
    expectEvenAndSteadyInView(ride(r, 30), "first person");
}

TEST(DrawnMotionWindow, ABikePutBackAlongTheRoadIsDrawnThereInTheNextFrame) {
    Ride r;
    if (!r.open()) GTEST_SKIP() << "no display";
    r.game.input().setKey("up", true);
    r.game.frames(60);
    const Vector3 back = r.bike->position();
    const engine::Quaternion facing = r.bike->rotation();
    r.game.frames(60);
    const Vector3 from = r.drawn().world;
    ASSERT_GT((from - back).length(), 5) << "the bike rode on";
    for (float frame : {1.0f / 60, 0.002f}) {  // with a physics step, and without one
        r.bike->setPositionAndRotation(back, facing);
        r.game.frameTime = frame;
        r.game.frames(1);
        const Vector3 at = r.drawn().world;
        EXPECT_LT((at - back).length(), 0.5f) << "drawn where it was put, frame " << frame << " s";
        EXPECT_LT((at - r.bike->position()).length(), 0.5f);
        r.game.frameTime = 1.0f / 60;
        r.game.frames(30);
    }
}

}  // namespace
