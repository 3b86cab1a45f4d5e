// The small scene helpers that move things: the shaking notice, the music switch, the orbiting
// track view, the look-at camera, the yaw-free holder and the child numbering.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/store/memory_store.h"
#include "frontend/ghoomo.h"
#include "game/stored_keys.h"
#include "tests/support/component_fixture.h"
#include "utilities/utilities.h"

namespace rovanta {
namespace {

using engine::SceneObject;
using engine::Vector3;

using SceneHelpers = testsupport::ComponentTest;

// The loop shows the notice twice, so its three seconds must start again with each activation and
// not run on from the first showing. A frame is 0.02 s: 149 of them reach 2.98 s with the notice
// still up, and the next 0.04 s carry it past 3 s.
TEST_F(SceneHelpers, TheShakingNoticeShakesAboutItsForwardAxisAndHidesAfterThreeSecondsEachTimeShown) {
    SceneObject& shaken = engine.scene().create("shaken");
    auto& notice = made<theepayKharkao>([&](theepayKharkao& t) { t.obj = &shaken; });
    float most = 0;
    for (int shown = 0; shown < 2; ++shown) {
        for (int i = 0; i < 149; ++i) {
            engine.runFrame(0.02f);
            const Vector3 e = shaken.localEulerAngles();
            // Euler angles read back between 0 and 360, so a tilt of -15 degrees comes out as 345;
            // taking the smaller of the angle and 360 minus it gives the size of the tilt either
            // way.
            EXPECT_LT(std::min(e.x, 360 - e.x), 0.01f);
            EXPECT_LT(std::min(e.y, 360 - e.y), 0.01f);
            most = std::max(most, std::min(e.z, 360 - e.z));
        }
        EXPECT_TRUE(notice.object().activeSelf()) << shown;
        seconds(0.04f);
        EXPECT_FALSE(notice.object().activeSelf()) << shown;
        EXPECT_LT(std::min(shaken.localEulerAngles().z, 360 - shaken.localEulerAngles().z), 0.01f) << "settled";
        notice.object().setActive(true);
    }
    // Without a lower bound, a notice that never moved would pass everything above.
    EXPECT_GT(most, 3);
    EXPECT_LE(most, 15.01f);
}

// No frame runs between switching the object and reading the volume, so the change has to come
// from the activation itself, not from a per-frame update.
TEST_F(SceneHelpers, TheMusicIsHalvedWhileItsSwitchIsHiddenAndFullAgainWhenShown) {
    auto& music = engine.scene().create("music").addComponent<engine::AudioSource>();
    auto& manager = made<bgMusicManager>([&](bgMusicManager& m) { m.ass = &music; });
    EXPECT_EQ(music.volume, 1);
    manager.object().setActive(false);
    EXPECT_EQ(music.volume, 0.5f);
    manager.object().setActive(true);
    EXPECT_EQ(music.volume, 1);
}

TEST_F(SceneHelpers, TheTrackViewStartsAtItsTracksPlaceOrbitsItsCentreAndClimbs) {
    // Stored before the view is made, since the checks straight after making it expect track 2 to
    // be taken up already.
    keys::write(store, keys::trackk, 2);
    std::array<SceneObject*, 3> centres{};
    for (int t = 0; t < 3; ++t) {
        centres[static_cast<std::size_t>(t)] = &engine.scene().create("centre");
        // The centres stand 100 apart along x, so a view that took the wrong track's entry would
        // miss x = 200.
        centres[static_cast<std::size_t>(t)]->setPosition({100.0f * static_cast<float>(t), 0, 0});
    }
    auto& view = made<ghoomo>([&](ghoomo& g) {
        for (std::size_t t = 0; t < 3; ++t) {
            g.targets[t] = centres[t];
            g.oPos[t] = centres[t]->position() + Vector3{0, 20, -50};
            g.oRot[t] = {15, 0, 0};
        }
    });
    SceneObject& camera = view.object();
    EXPECT_EQ(view.trak, 2);
    EXPECT_EQ(view.target.get(), centres[2]);
    EXPECT_NEAR((camera.position() - Vector3{200, 20, -50}).length(), 0, 1e-3f);

    seconds(10);  // 80 degrees round, 1 m up
    const Vector3 p = camera.position() - centres[2]->position();
    EXPECT_NEAR(p.y, 21, 0.02f);
    EXPECT_NEAR(std::hypot(p.x, p.z), 50, 0.01f) << "on its circle";
    // About the world down axis: from -z towards +x, anticlockwise seen from above.
    const float angle = std::atan2(p.x, p.z) * 180 / engine::kPi;
    // The orbit starts at offset (0, -50), which atan2(x, z) reads as 180 degrees; 80 degrees
    // round leaves 100, roughly x = 49 and z = -9.
    EXPECT_NEAR(angle, 180 - 80, 0.2f);
    EXPECT_NEAR(std::fmod(camera.eulerAngles().y + 360, 360.0f), 360 - 80, 0.2f) << "still facing the centre";
}

TEST_F(SceneHelpers, TheLookAtCameraTheYawFreeHolderAndTheChildNumbers) {
    SceneObject& seen = engine.scene().create("seen");
    seen.setPosition({10, 0, 10});
    auto& camera = made<vidMaking>([&](vidMaking& v) { v.obj = &seen; });
    auto& holder = made<noGYRO>();
    holder.object().setLocalRotation(engine::Quaternion::euler(20, 70, 10));
    engine.runFrame(0.02f);
    EXPECT_NEAR(camera.object().eulerAngles().y, 45, 0.01f);
    const Vector3 e = holder.object().localEulerAngles();
    EXPECT_NEAR(e.x, 20, 0.01f);
    EXPECT_NEAR(std::min(e.y, 360 - e.y), 0, 0.01f);
    EXPECT_NEAR(e.z, 10, 0.01f);

    SceneObject& list = engine.scene().create("list");
    // Kept inactive until the children and the component are in place, so that activation finds
    // all three; they are then renamed by position counting from 1, whatever they were called.
    list.setActive(false);
    for (const char* name : {"b", "a", "c"}) engine.scene().create(name, &list);
    list.addComponent<nameChangingTest>();
    list.setActive(true);
    EXPECT_EQ(list.child(0)->name(), "1");
    EXPECT_EQ(list.child(2)->name(), "3");
}

}  // namespace
}  // namespace rovanta
