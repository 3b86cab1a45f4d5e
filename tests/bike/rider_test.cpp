/*
 * Checks how the rider figure follows the bike, how it is thrown off and seated again, what the
 * telemetry writes and how the scripted test ride runs. The rider tests put the bike into a state
 * through BikeRide, step the physics, and then read the animator's parameters and the poses that
 * result. The telemetry test compares a finished file with the ride that wrote it. The last test
 * sets only the frame time and leaves the riding to the driver until the engine is asked to quit.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bike/bike_animation.h"
#include "bike/rider_animator.h"
#include "bike/telemetry.h"
#include "engine/core/scene.h"
#include "tests/bike/bike_ride.h"

namespace rovanta {
namespace {

// Goes through the bike's own reference to the rider and not through the object tree, so it still
// works while the rider is thrown off and has no parent. The rider must carry a RiderAnimator, as
// the result is not checked.
RiderAnimator& animatorOf(BikeRide& ride) { return *ride.bike->bikeSetting.bikerMan->getComponent<RiderAnimator>(); }

TEST(Rider, LeansCrouchesAndKeepsTheGroundForAFifthOfASecond) {
    BikeRide ride;
    RiderAnimator& anim = animatorOf(ride);
    auto* rider = ride.bike->bikeSetting.bikerMan->getComponent<BikeAnimation>();
    ride.settle();
    ASSERT_TRUE(ride.bike->grounded);
    ride.root->setPosition({0, 40, 0});  // lifted high enough to be in the air for over a second
    ride.step(5);                        // 0.1 s in the air
    EXPECT_FALSE(ride.bike->grounded);
    EXPECT_TRUE(anim.getBool("grounded"));
    // Eleven steps make 0.22 s in the air, just past the fifth of a second for which the animator
    // goes on reporting the ground.
    ride.step(6);
    EXPECT_FALSE(anim.getBool("grounded"));
    ride.seconds(1);
    EXPECT_GT(anim.legsDown(), 0.9f);  // legs off the pegs

    ride.until([&] { return ride.bike->grounded; }, 5);
    ride.input.accel = 1;
    ride.until([&] { return ride.bike->speed > 55; }, 20);
    ride.input.steer = 1;
    ride.seconds(0.5f);
    EXPECT_FLOAT_EQ(anim.getFloat("right"), 1);
    EXPECT_GT(anim.lean(), 0.5f);
    EXPECT_GT(anim.crouch(), 0.3f);
    EXPECT_LT(anim.legsDown(), 0.1f);
    EXPECT_TRUE(ride.root->find("mitti")->activeSelf());
    EXPECT_EQ(rider->restTimer(), 0);  // never thrown off at these speeds

    // From here the animator shows a speed of 60 and takes "right" from steerAmount. The steer
    // input is still 1, so reading -0.4 proves that the source has changed.
    rider->client_bool = true;
    ride.bike->steerAmount = -0.4f;
    ride.step();
    EXPECT_FLOAT_EQ(anim.getFloat("speed"), 60);
    EXPECT_FLOAT_EQ(anim.getFloat("right"), -0.4f);
    EXPECT_TRUE(anim.getBool("grounded"));
}

// Leaning and crouching in a turn with the bars turned, each arm still points at its grip (the
// arms are built along their own z axis, from the shoulder to the grip).
TEST(Rider, HandsStayOnTheBars) {
    BikeRide ride;
    RiderAnimator& anim = animatorOf(ride);
    ride.settle();
    ride.input.accel = 1;
    ride.until([&] { return ride.bike->speed > 80; }, 20);
    ride.input.steer = -1;
    ride.seconds(0.5f);
    // Makes sure the body has really moved. An upright rider's arms could point at the grips
    // without following anything.
    ASSERT_GT(std::abs(anim.lean()), 0.5f);
    ASSERT_GT(anim.crouch(), 0.4f);
    engine::SceneObject* torso = ride.bike->bikeSetting.bikerMan->find("torso");
    const std::pair<const char*, engine::ObjectRef> arms[] = {{"armLeft", anim.handLeftGoal},
                                                              {"armRight", anim.handRightGoal}};
    for (const auto& [name, grip] : arms) {
        engine::SceneObject* arm = torso->find(name);
        ASSERT_TRUE(arm && grip) << name;
        const engine::Vector3 towards = (grip->position() - arm->position()).normalized();
        // The dot product of two unit vectors is the cosine of the angle between them, so 0.9995
        // allows about 1.8 degrees.
        EXPECT_GT(dot(arm->forward(), towards), 0.9995f) << name;
    }
}

TEST(Rider, ThrownOffAndSeatedAgainAfterTheRestTime) {
    BikeRide ride;
    ride.settle();
    engine::SceneObject* riderObject = ride.bike->bikeSetting.bikerMan.get();
    auto* rider = riderObject->getComponent<BikeAnimation>();
    engine::Vector3 seat = riderObject->localPosition();
    // Set before the throw. The one second ridden afterwards is twice this time, which leaves room
    // for the rider to be seated again.
    rider->RestTime = 0.5f;
    rider->throwOff();
    // These three hold straight after the call, before any step has run.
    EXPECT_TRUE(ride.bike->crash);
    EXPECT_EQ(riderObject->parent(), nullptr);
    EXPECT_FALSE(animatorOf(ride).enabled());
    ride.seconds(1);
    EXPECT_FALSE(ride.bike->crash);
    EXPECT_EQ(riderObject->parent(), ride.bike->bikeSetting.MainBody.get());
    EXPECT_EQ(riderObject->localPosition(), seat);
    EXPECT_TRUE(animatorOf(ride).enabled());
}

TEST(Telemetry, OneLinePerPhysicsStep) {
    std::string path = std::string(ROVANTA_BINARY_DIR) + "/bike_telemetry_test.csv";
    {
        // The ride ends with this block, so that its telemetry is finished before the file is read
        // below.
        BikeRide ride;
        ASSERT_TRUE(attachTelemetry(*ride.root, path));
        ride.input.accel = 1;
        ride.step(50);
    }
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, kTelemetryHeader);
    int lines = 0;
    std::string last;
    while (std::getline(in, line)) {
        ++lines;
        last = line;
    }
    EXPECT_EQ(lines, 50);
    // One second in at full throttle on a flat road, both wheels down, nobody rescued, and
    // the inputs at the end of the line.
    EXPECT_EQ(last.rfind("1.00,", 0), 0u) << last;
    EXPECT_NE(last.find(",1,1,"), std::string::npos) << last;
    // The expected tail is 18 characters long, so the two must change together. Its 1.000 is the
    // full throttle set above.
    EXPECT_EQ(last.substr(last.size() - 18), ",0,1.000,0,0,0.000") << last;
    std::remove(path.c_str());
    EXPECT_FALSE(attachTelemetry(*BikeRide().root, "/nonexistent-dir/x.csv"));
}

TEST(TestRide, ThrottleThenBrakeThenQuit) {
    engine::Engine engine{3};
    engine::SceneObject& bike = buildTestRide(engine);
    auto* driver = bike.getComponent<TestRideDriver>();
    float fastest = 0;
    int steps = 0;
    // The cap of 3000 frames is 60 s of riding, so a driver that never quits fails the test
    // instead of hanging it. The last check asks for more than 1000 frames, or 20 s.
    while (!engine.quitRequested() && steps < 60 * 50) {
        engine.runFrame(0.02f);
        // The peak is recorded on the way, because the ride ends with braking and the final speed
        // says nothing about it.
        fastest = std::max(fastest, bike.getComponent<BikeControl>()->speed);
        ++steps;
    }
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(driver->phase(), TestRideDriver::Phase::done);
    EXPECT_GT(fastest, 100);
    EXPECT_GT(steps, 20 * 50);
}

}  // namespace
}  // namespace rovanta
