// What the renderer draws between physics steps: a moving body (and what rides on it) at its pose
// between the last two steps by the share of a step the clock has run past the latest one, so
// that every frame moves it evenly whatever the frame rate; never ahead of the latest step; and a
// body moved by anything but the step drawn at its new place at once.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/frame_data.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

namespace {

using namespace engine;

constexpr float kSpeed = 10;  // m/s along +x

// Notes where the body stood before the world step of each physics step (its pose after the
// step before), and drives it there itself when kinematic. A jump asked for is made in the next
// step, before the world step, as a rescue does.
struct Mover : Component {
    bool kinematic = false;
    float before = 0;
    std::optional<Vector3> jumpTo;
    void onPhysicsStep() override {
        if (jumpTo) {
            object().setPosition(*jumpTo);
            jumpTo.reset();
        }
        before = object().position().x;
        if (kinematic) {
            const float dt = engine().time().fixedDeltaTime;
            object().getComponent<Rigidbody>()->movePosition(object().position() + Vector3{kSpeed * dt, 0, 0});
        }
    }
};

struct Motion {
    Engine e;
    PhysicsWorld& physics = e.addSystem<PhysicsWorld>();
    NullRenderer& renderer = e.addSystem<NullRenderer>(e, 640, 360);
    std::shared_ptr<Mesh> bodyMesh = Mesh::make(buildBox({1, 1, 1}), "body");
    std::shared_ptr<Mesh> riderMesh = Mesh::make(buildBox({0.5f, 0.5f, 0.5f}), "rider");
    std::shared_ptr<Material> red = Material::make("red", {1, 0, 0});
    SceneObject& body = e.scene().create("body");
    SceneObject& rider = e.scene().create("rider", &body);
    Mover& mover = body.addComponent<Mover>();
    SceneObject& eye = e.scene().create("camera");

    explicit Motion(bool kinematic = false) {
        eye.setPosition({10, 3, -60});
        eye.addComponent<Camera>().farClip = 500;
        body.addComponent<BoxCollider>();
        auto& rb = body.addComponent<Rigidbody>();
        rb.setUseGravity(false);
        rb.setAngularDrag(0);
        rb.setKinematic(kinematic);
        if (!kinematic) rb.setVelocity({kSpeed, 0, 0});
        mover.kinematic = kinematic;
        body.addComponent<MeshRenderer>(bodyMesh, red);
        rider.setLocalPosition({0, 1, 0});
        rider.addComponent<MeshRenderer>(riderMesh, red);
    }

    // Where the last gathered frame draws a mesh (its model's origin), in the world or in the
    // camera's view.
    Vector3 drawn(const Mesh& mesh, bool inView = false) const {
        const CameraView& v = renderer.frame().views.at(0);
        for (const DrawItem& it : v.opaque) {
            if (it.mesh != &mesh) continue;
            const Matrix4 m = inView ? v.view * it.model : it.model;
            return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
        }
        ADD_FAILURE() << "not drawn";
        return {};
    }
    float drawnX() const { return drawn(*bodyMesh).x; }
};

TEST(MotionBetweenSteps, EveryFrameMovesTheBodyEvenlyAndNeverAheadOfTheLatestStep) {
    struct Case {
        float frameTime;
        bool kinematic;
    };
    // 60 Hz: one frame in six runs no step; 144 Hz: most run none; 30 Hz: one or two steps.
    for (const Case c :
         {Case{1.0f / 60, false}, Case{1.0f / 144, false}, Case{1.0f / 30, false}, Case{1.0f / 60, true}}) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frameTime * 1000 << " ms, kinematic " << c.kinematic);
        Motion m(c.kinematic);
        for (int i = 0; i < 10; ++i) m.e.runFrame(c.frameTime);
        float last = m.drawnX();
        for (int i = 0; i < 60; ++i) {
            m.e.runFrame(c.frameTime);
            const float x = m.drawnX();
            EXPECT_NEAR(x - last, kSpeed * c.frameTime, 2e-3f) << "frame " << i;
            EXPECT_GE(x, m.mover.before - 1e-4f) << "frame " << i << ": behind the step before the latest";
            EXPECT_LE(x, m.body.position().x + 1e-4f) << "frame " << i << ": ahead of the latest step";
            const Vector3 rider = m.drawn(*m.riderMesh);
            EXPECT_NEAR(rider.x, x, 1e-4f) << "the rider is drawn on the drawn body";
            EXPECT_NEAR(rider.y, 1, 1e-4f);
            last = x;
        }
    }
}

TEST(MotionBetweenSteps, ABodyMovedOutsideTheStepIsDrawnAtItsNewPlaceAtOnce) {
    const Vector3 away{40, 0, 0};  // still in the camera's view
    struct Case {
        const char* how;
        float nextFrame;  // s
        bool inTheStep;   // moved in a component's physics step, before the world step
    };
    for (const Case c :
         {Case{"between frames", 1.0f / 60, false}, Case{"between frames, then a frame with no step", 0.001f, false},
          Case{"in a physics step", 1.0f / 40, true}}) {
        SCOPED_TRACE(c.how);
        Motion m;
        for (int i = 0; i < 16; ++i) m.e.runFrame(1.0f / 60);
        ASSERT_GT(m.e.stepShare(), 0.2f) << "the body is drawn well behind its latest step";
        if (c.inTheStep) m.mover.jumpTo = away;
        else m.body.setPosition(away);
        m.e.runFrame(c.nextFrame);
        const float x = m.drawnX();
        // Drawn as everything is, up to a step's travel behind where it is, but never on the way
        // from where it was.
        EXPECT_NEAR(x, m.body.position().x, kSpeed * m.e.time().fixedDeltaTime + 1e-3f)
            << "not smeared from where it was";
        if (c.inTheStep) {
            EXPECT_GE(x, away.x - 1e-3f) << "the step started from its new place";
        }
        EXPECT_NEAR(m.drawn(*m.riderMesh).x, x, 1e-4f);
    }
}

TEST(MotionBetweenSteps, ACameraOnTheBodySeesItStillWhileTheWorldMovesInEveryFrame) {
    Motion m;
    m.eye.setParent(&m.body, false);
    m.eye.setLocalPosition({0, 1.5f, -4});
    std::vector<float> worldX;
    for (int i = 0; i < 30; ++i) {
        m.e.runFrame(1.0f / 60);
        if (i < 5) continue;
        const Vector3 seen = m.drawn(*m.bodyMesh, true);
        EXPECT_NEAR(seen.x, 0, 1e-3f);
        EXPECT_NEAR(seen.z, 4, 1e-3f);
        // A fixed point of the world moves in the view in every frame.
        const Matrix4& view = m.renderer.frame().views.at(0).view;
        worldX.push_back(view.transformPoint({0, 0, 0}).x);
    }
    for (std::size_t i = 1; i < worldX.size(); ++i)
        EXPECT_NEAR(worldX[i - 1] - worldX[i], kSpeed / 60, 2e-3f) << "frame " << i;
}

}  // namespace
