#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/capsule_collider.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

TEST(PhysicsWorld, BoxFallsAndRestsOnTheTrackMesh) {
    World w;
    SceneObject& track = w.scene.create("track");
    track.addComponent<MeshCollider>().setMesh(gridMesh(20, 1.0f));
    // Set down on the vertex where four quads meet, where a seam would show; and dropped.
    SceneObject& placed = w.dynamicBox("placed", {0, 0.55f, 0});
    SceneObject& dropped = w.dynamicBox("dropped", {5, 3, 5});
    w.steps(150);
    EXPECT_NEAR(placed.position().x, 0, 2e-3f);
    EXPECT_NEAR(placed.position().z, 0, 2e-3f);
    EXPECT_LT(angle(placed.rotation(), Quaternion()), 0.1f);
    for (SceneObject* box : {&placed, &dropped}) {
        EXPECT_NEAR(box->position().y, 0.5f, 0.01f);
        EXPECT_LT(box->getComponent<Rigidbody>()->velocity().length(), 0.05f);
    }
    // At rest it stays put.
    Vector3 rest = dropped.position();
    w.steps(100);
    EXPECT_LT(distance(dropped.position(), rest), 0.002f);
}

TEST(PhysicsWorld, BodyThroughTriggerEntersAndExitsOnceOnBothObjects) {
    World w;
    w.physics.setGravity(Vector3::zero());
    SceneObject& gate = w.staticBox("gate", {0, 0, 5}, {4, 4, 1}, true);
    auto& gateLog = gate.addComponent<Recorder>();
    SceneObject& ball = w.scene.create("ball");
    ball.addComponent<SphereCollider>().setRadius(0.3f);
    auto& rb = ball.addComponent<Rigidbody>();
    auto& ballLog = ball.addComponent<Recorder>();
    rb.setVelocity({0, 0, 10});
    w.steps(100);  // 20 m: through the gate and well past it
    EXPECT_GT(ball.position().z, 15);
    for (Recorder* r : {&gateLog, &ballLog}) {
        EXPECT_EQ(r->triggerEnters, 1);
        EXPECT_EQ(r->triggerExits, 1);
        EXPECT_EQ(r->collisionEnters, 0);
    }
    EXPECT_EQ(gateLog.others, std::vector<std::string>{"ball"});
    EXPECT_EQ(ballLog.others, std::vector<std::string>{"gate"});
    // A trigger does not push.
    EXPECT_NEAR(rb.velocity().z, 10, 1e-3f);
}

TEST(PhysicsWorld, TriggerOnABodyRidesAlongAndMeetsStaticTriggers) {
    // A rider's small trigger three levels below its body crossing a static checkpoint.
    World w;
    w.physics.setGravity(Vector3::zero());
    SceneObject& checkpoint = w.staticBox("0012", {0, 0, 5}, {4, 4, 0.5f}, true);
    auto& checkLog = checkpoint.addComponent<Recorder>();
    SceneObject& rider = w.scene.create("rider");
    auto& rb = rider.addComponent<Rigidbody>();
    rider.addComponent<BoxCollider>();
    SceneObject& a = w.scene.create("a", &rider);
    SceneObject& b = w.scene.create("b", &a);
    SceneObject& marker = w.scene.create("kokoco", &b);
    marker.setLocalPosition({0, 0, 1});
    marker.addComponent<BoxCollider>().setTrigger(true);
    auto& riderLog = rider.addComponent<Recorder>();
    auto& markerLog = marker.addComponent<Recorder>();
    rb.setVelocity({0, 0, 5});
    w.steps(100);
    EXPECT_EQ(marker.getComponent<BoxCollider>()->attachedRigidbody(), &rb);
    EXPECT_EQ(markerLog.triggerEnters, 1);
    EXPECT_EQ(riderLog.triggerEnters, 2);  // its own box and its marker both pass the checkpoint
    EXPECT_EQ(checkLog.triggerEnters, 2);
    EXPECT_EQ(checkLog.triggerExits, 2);
    EXPECT_NE(std::find(checkLog.others.begin(), checkLog.others.end(), "kokoco"), checkLog.others.end());
}

TEST(PhysicsWorld, CompoundChildCollisionsReachTheBodyObject) {
    World w;
    SceneObject& ground = w.staticBox("ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& groundLog = ground.addComponent<Recorder>();
    SceneObject& root = w.scene.create("root");
    root.setPosition({0, 2, 0});
    root.addComponent<Rigidbody>();
    auto& rootLog = root.addComponent<Recorder>();
    SceneObject& part = w.scene.create("part", &root);
    part.setLocalPosition({0, -0.5f, 0});
    part.addComponent<BoxCollider>().setSize({1, 0.2f, 1});
    auto& partLog = part.addComponent<Recorder>();
    w.steps(100);
    EXPECT_EQ(partLog.collisionEnters, 1);
    EXPECT_EQ(rootLog.collisionEnters, 1);
    EXPECT_EQ(groundLog.collisionEnters, 1);
    EXPECT_EQ(groundLog.lastEnter.object.get(), &part);
    EXPECT_EQ(groundLog.lastEnter.body.get(), &root);
    // The part rests on the ground: its bottom at 0.
    EXPECT_NEAR(part.position().y, 0.1f, 0.03f);
    // Seen from the part: the ground pushes up, and was approaching from below.
    const Collision& hit = partLog.lastEnter;
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_GT(hit.contacts[0].normal.y, 0.9f);
    EXPECT_GT(hit.relativeVelocity.y, 1.0f);
}

TEST(PhysicsWorld, StayRepeatsWhileTouchingAndStopsAfterExit) {
    World w;
    w.staticBox("ground", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& box = w.dynamicBox("box", {0, 0.6f, 0});
    auto& log = box.addComponent<Recorder>();
    w.steps(60);
    ASSERT_EQ(log.collisionEnters, 1);
    int stays = log.collisionStays;
    EXPECT_GT(stays, 40);
    w.steps(10);
    EXPECT_EQ(log.collisionStays, stays + 10);
    // Lifted away by game code: one exit, then silence.
    box.setPosition({0, 50, 0});
    box.getComponent<Rigidbody>()->setUseGravity(false);
    w.steps(10);
    EXPECT_EQ(log.collisionExits, 1);
    EXPECT_EQ(log.collisionStays, stays + 10);
    EXPECT_NEAR(box.position().y, 50, 0.5f);
}

TEST(PhysicsWorld, RaycastFindsTheNearestAndSkipsTriggersAndIgnoredObjects) {
    World w;
    SceneObject& zone = w.staticBox("zone", {0, 0, 3}, {2, 2, 2}, true);
    SceneObject& nearBox = w.staticBox("near", {0, 0, 6}, {1, 1, 1});
    w.staticBox("far", {0, 0, 10}, {1, 1, 1});
    w.frame();
    struct Case {
        bool hitTriggers;
        const SceneObject* ignore;
        const char* expect;
        float distance;
    };
    for (const Case& c : {Case{false, nullptr, "near", 5.5f}, Case{true, nullptr, "zone", 2.0f},
                          Case{false, &nearBox, "far", 9.5f}, Case{true, &zone, "near", 5.5f}}) {
        RaycastHit hit;
        ASSERT_TRUE(w.physics.raycast({0, 0, 0}, {0, 0, 1}, 100, hit, c.hitTriggers, c.ignore)) << c.expect;
        EXPECT_EQ(hit.object->name(), c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    }
    RaycastHit hit;
    EXPECT_FALSE(w.physics.raycast({0, 0, 0}, {0, 0, 1}, 5, hit));  // too short
    EXPECT_FALSE(w.physics.raycast({0, 0, 0}, {0, 0, -1}, 100, hit));
    EXPECT_FALSE(w.physics.raycast({0, 0, 0}, {0, 0, 0}, 100, hit));  // no direction
}

// Straight down onto a mesh exactly along edges and through vertices shared by triangles
// (waypoints and wheels sit on them), and onto a road box kilometres long far from its centre:
// each ray lands on the surface itself, not on what lies below, with the surface's normal.
TEST(PhysicsWorld, RaycastDownHitsSharedMeshEdgesAndLongBoxesExactly) {
    World w;
    SceneObject& track = w.scene.create("track");
    track.addComponent<MeshCollider>().setMesh(gridMesh(4, 2));  // cells of 2 m from -4 to 4
    w.staticBox("below", {0, -5, 0}, {20, 1, 20});
    SceneObject& road = w.staticBox("road", {100, -0.5f, 0}, {14, 1, 6000});
    w.frame();
    struct Case {
        Vector3 at;
        const SceneObject* expect;
    };
    for (const Case& c : {Case{{1, 0, 1}, &track},   // the diagonal shared by a cell's two triangles
                          Case{{0, 0, 1}, &track},   // an edge between two cells
                          Case{{2, 0, 2}, &track},   // a vertex of six triangles
                          Case{{-4, 0, 1}, &track},  // the outer border
                          Case{{100, 0, 2900}, &road}, Case{{106.9f, 0, -2000}, &road}}) {
        RaycastHit hit;
        ASSERT_TRUE(w.physics.raycast(c.at + Vector3{0, 1, 0}, Vector3::down(), 3, hit)) << c.at.x << " " << c.at.z;
        EXPECT_EQ(hit.object.get(), c.expect) << c.at.x << " " << c.at.z;
        EXPECT_NEAR(hit.point.y, 0, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
        EXPECT_NEAR(hit.distance, 1, 1e-4f);
    }
}

TEST(PhysicsWorld, RaycastReportsTheBodyOfACompoundChild) {
    World w;
    SceneObject& car = w.scene.create("car");
    car.setPosition({0, 0, 8});
    auto& rb = car.addComponent<Rigidbody>();
    rb.setKinematic(true);
    SceneObject& shell = w.scene.create("shell", &car);
    shell.addComponent<BoxCollider>();
    w.frame();
    RaycastHit hit;
    ASSERT_TRUE(w.physics.raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.object.get(), &shell);
    EXPECT_EQ(hit.rigidbody, &rb);
    // Ignoring the body's object skips its children too.
    EXPECT_FALSE(w.physics.raycast({0, 0, 0}, {0, 0, 1}, 100, hit, false, &car));
}

TEST(PhysicsWorld, DeactivatingRemovesCollidersAndReactivatingRestoresThem) {
    World w;
    SceneObject& wall = w.staticBox("wall", {0, 0, 5}, {4, 4, 1});
    w.frame();
    RaycastHit hit;
    EXPECT_TRUE(w.physics.raycast({0, 0, 0}, {0, 0, 1}, 20, hit));
    wall.setActive(false);
    EXPECT_FALSE(w.physics.raycast({0, 0, 0}, {0, 0, 1}, 20, hit));
    wall.setActive(true);
    w.frame();
    EXPECT_TRUE(w.physics.raycast({0, 0, 0}, {0, 0, 1}, 20, hit));
    wall.getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(w.physics.raycast({0, 0, 0}, {0, 0, 1}, 20, hit));

    // A body switched off stops falling and is back where it was when switched on.
    SceneObject& box = w.dynamicBox("box", {10, 10, 0});
    w.steps(10);
    box.setActive(false);
    float y = box.position().y;
    w.steps(10);
    EXPECT_EQ(box.position().y, y);
    box.setActive(true);
    w.steps(5);
    EXPECT_LT(box.position().y, y);
}

// A track is hidden and shown again at every race: its mesh, made when first shown, comes back
// as it was, without building its triangle tree again; a new mesh, or a mesh under another scale, is built anew.
TEST(PhysicsWorld, AMeshColliderShownAgainKeepsItsShape) {
    World w;
    SceneObject& track = w.scene.create("track");
    track.setActive(false);  // built hidden, as the world builds its tracks
    auto& mesh = track.addComponent<MeshCollider>();
    int made = 0;  // the mesh is made on the first showing, once
    mesh.setMesh([&made] {
        ++made;
        return gridMesh(4, 2);
    });
    RaycastHit hit;
    EXPECT_FALSE(w.physics.raycast({1, 1, 1}, Vector3::down(), 3, hit));
    EXPECT_EQ(mesh.shapeBuilds(), 0);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(mesh.triangleCount(), 0u);
    for (int showing = 0; showing < 3; ++showing) {
        track.setActive(true);
        w.frame();
        ASSERT_TRUE(w.physics.raycast({1, 1, 1}, Vector3::down(), 3, hit)) << showing;
        EXPECT_EQ(hit.object.get(), &track);
        EXPECT_NEAR(hit.point.y, 0, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
        track.setActive(false);
        EXPECT_FALSE(w.physics.raycast({1, 1, 1}, Vector3::down(), 3, hit)) << showing;
    }
    EXPECT_EQ(mesh.shapeBuilds(), 1);
    EXPECT_EQ(made, 1);

    track.setActive(true);
    mesh.setMesh(gridMesh(4, 1));  // cells of 1 m from -2 to 2
    w.frame();
    EXPECT_TRUE(w.physics.raycast({1.5f, 1, 1.5f}, Vector3::down(), 3, hit));
    EXPECT_FALSE(w.physics.raycast({3, 1, 3}, Vector3::down(), 3, hit));
    EXPECT_EQ(mesh.shapeBuilds(), 2);

    // Scaled after its mesh was set and before it is first shown.
    SceneObject& big = w.scene.create("big");
    big.setActive(false);
    auto& bigMesh = big.addComponent<MeshCollider>();
    bigMesh.setMesh(gridMesh(4, 1));
    big.setLocalScale({10, 1, 10});
    big.setPosition({0, -1, 0});
    big.setActive(true);
    w.frame();
    ASSERT_TRUE(w.physics.raycast({15, 1, 15}, Vector3::down(), 3, hit));
    EXPECT_EQ(hit.object.get(), &big);
    EXPECT_NEAR(hit.point.y, -1, 1e-4f);
}

TEST(PhysicsWorld, CollidersFollowTheirObjectsAndOffsets) {
    World w;
    w.physics.setGravity(Vector3::zero());
    // A static collider moved by game code, and a body child whose offset changes at run time.
    SceneObject& mover = w.staticBox("mover", {0, 0, 5}, {1, 1, 1});
    SceneObject& car = w.scene.create("car");
    car.addComponent<Rigidbody>();
    car.setPosition({20, 0, 0});
    SceneObject& shell = w.scene.create("shell", &car);
    auto& shellBox = shell.addComponent<BoxCollider>();
    w.steps(1);
    mover.setPosition({3, 0, 5});
    shell.setLocalPosition({0, 0, 4});
    shellBox.setCenter({1, 0, 0});
    w.steps(1);
    RaycastHit hit;
    EXPECT_FALSE(w.physics.raycast({0, 0, 0}, {0, 0, 1}, 20, hit));
    ASSERT_TRUE(w.physics.raycast({3, 0, 0}, {0, 0, 1}, 20, hit));
    EXPECT_EQ(hit.object.get(), &mover);
    ASSERT_TRUE(w.physics.raycast({21, 0, 0}, {0, 0, 1}, 20, hit));
    EXPECT_EQ(hit.object.get(), &shell);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    // Resizing a box takes effect too.
    shellBox.setSize({1, 1, 3});
    w.steps(1);
    ASSERT_TRUE(w.physics.raycast({21, 0, 0}, {0, 0, 1}, 20, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST(PhysicsWorld, TransformWritesTeleportBodiesAndKeepTheirVelocity) {
    World w;
    w.physics.setGravity(Vector3::zero());
    SceneObject& box = w.dynamicBox("box", {0, 0, 0});
    auto* rb = box.getComponent<Rigidbody>();
    rb->setVelocity({1, 0, 0});
    w.steps(5);
    EXPECT_NEAR(box.position().x, 0.1f, 1e-4f);
    box.setPosition({0, 10, 0});
    w.steps(1);
    EXPECT_NEAR(box.position().y, 10, 1e-4f);
    EXPECT_NEAR(box.position().x, 0.02f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
    // movePosition on a kinematic body moves it at the next step and pushes what is in the way.
    SceneObject& pusher = w.dynamicBox("pusher", {-3, 10, 0});
    auto* prb = pusher.getComponent<Rigidbody>();
    prb->setKinematic(true);
    for (int i = 0; i < 50; ++i) {
        prb->movePosition(pusher.position() + Vector3(0.05f, 0, 0));
        w.steps(1);
    }
    EXPECT_NEAR(pusher.position().x, -0.5f, 1e-3f);
    EXPECT_GT(box.position().x, 0.5f);
}

TEST(PhysicsWorld, ParkedKinematicBodyKeepsItsOverlapsAndMeetsWhatComesNearIt) {
    // A traffic car: a kinematic body with a trigger zone round it and a solid shell, standing on
    // the road mesh. It parks for a while, then drives through a checkpoint.
    World w;
    SceneObject& road = w.scene.create("road");
    road.addComponent<MeshCollider>().setMesh(gridMesh(40, 2.0f));
    SceneObject& gate = w.staticBox("gate", {0, 1, 12}, {6, 2, 0.5f}, true);
    auto& gateLog = gate.addComponent<Recorder>();
    SceneObject& car = w.scene.create("car");
    auto& rb = car.addComponent<Rigidbody>();
    rb.setKinematic(true);
    auto& zone = car.addComponent<BoxCollider>();
    zone.setTrigger(true);
    zone.setSize({2.8f, 1.5f, 5});
    zone.setCenter({0, 0.5f, 0});  // a little into the road
    SceneObject& shell = w.scene.create("shell", &car);
    auto& box = shell.addComponent<BoxCollider>();
    box.setSize({2, 1.5f, 4});
    box.setCenter({0, 0.75f, 0});
    auto& carLog = car.addComponent<Recorder>();
    auto& roadLog = road.addComponent<Recorder>();

    // Parked: its zone touches the road once and stays touching; the shell on the road is no
    // contact to report (nothing there can move).
    w.steps(100);
    EXPECT_EQ(carLog.triggerEnters, 1);
    EXPECT_EQ(roadLog.triggerEnters, 1);
    EXPECT_EQ(carLog.triggerExits, 0);
    EXPECT_EQ(carLog.collisionEnters, 0);

    // What comes to a parked car still meets it: a box dropped on its roof, a checkpoint
    // switched on round it, another moved onto it by game code.
    SceneObject& parcel = w.dynamicBox("parcel", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    SceneObject& late = w.staticBox("late", {0, 0.5f, 0}, {6, 1, 1}, true);
    auto& lateLog = late.addComponent<Recorder>();
    SceneObject& moved = w.staticBox("moved", {30, 0.5f, 0}, {6, 1, 1}, true);
    auto& movedLog = moved.addComponent<Recorder>();
    w.steps(100);
    EXPECT_NEAR(parcel.position().y, 1.75f, 0.02f);  // resting on the roof
    EXPECT_EQ(carLog.collisionEnters, 1);
    EXPECT_EQ(lateLog.triggerEnters, 2);  // the zone and the shell
    EXPECT_EQ(movedLog.triggerEnters, 0);
    moved.setPosition({0, 0.5f, -1.5f});
    w.steps(1);
    EXPECT_EQ(movedLog.triggerEnters, 2);

    // Driving on: the zone stays on the road, and the car crosses the checkpoint.
    parcel.setActive(false);
    for (int i = 0; i < 200; ++i) {
        rb.movePosition(car.position() + Vector3(0, 0, 0.1f));
        w.steps(1);
    }
    EXPECT_GT(car.position().z, 19);
    EXPECT_EQ(roadLog.triggerExits, 0);
    EXPECT_EQ(carLog.triggerExits, 6);  // late, moved and the gate, each by the zone and the shell
    EXPECT_EQ(gateLog.triggerEnters, 2);
    EXPECT_EQ(gateLog.triggerExits, 2);
}

TEST(PhysicsWorld, AMovingKinematicBodyCarriesWhatRestsOnItAndPushesWhatItMeets) {
    // A flatbed driven at 1 m/s with a parcel on it: friction carries the parcel along at the
    // bed's speed. Driven into a box on the ground, it pushes the box ahead at its own speed
    // (not faster: the contact gives no more speed than the two had).
    World w;
    SceneObject& ground = w.scene.create("ground");
    ground.addComponent<MeshCollider>().setMesh(gridMesh(60, 2.0f));
    SceneObject& bed = w.scene.create("bed");
    bed.setPosition({0, 0.5f, -20});
    auto& rb = bed.addComponent<Rigidbody>();
    rb.setKinematic(true);
    bed.addComponent<BoxCollider>().setSize({3, 1, 6});
    SceneObject& parcel = w.dynamicBox("parcel", {0, 1.3f, -20}, {0.5f, 0.5f, 0.5f});
    SceneObject& crate = w.dynamicBox("crate", {0, 0.5f, 0}, {1, 1, 1}, 50);
    w.steps(50);
    const float speed = 1.0f;  // m/s
    const float dt = 0.02f;
    for (int i = 0; i < 500; ++i) {
        rb.movePosition(bed.position() + Vector3(0, 0, speed * dt));
        w.steps(1);
    }
    // Ten seconds at 1 m/s: the parcel rode along, the crate was pushed.
    EXPECT_NEAR(bed.position().z, -10, 0.1f);
    EXPECT_NEAR(parcel.position().z, bed.position().z, 0.5f) << "the parcel stayed behind";
    const float pushed = crate.position().z;
    EXPECT_GT(pushed, -0.5f);
    for (int i = 0; i < 1000; ++i) {
        rb.movePosition(bed.position() + Vector3(0, 0, speed * dt));
        w.steps(1);
    }
    EXPECT_GT(crate.position().z, 8.0f) << "pushed ahead by the bed";
    EXPECT_LT(crate.getComponent<Rigidbody>()->velocity().length(), speed * 1.5f) << "no launch";
}

TEST(PhysicsWorld, TriggerOnASleepingBodyKeepsItsOverlapsAndMeetsWhatComes) {
    // A crate resting on the road with a trigger round it: the crate falls asleep, and so does
    // the trigger that rides on it.
    World w;
    SceneObject& road = w.scene.create("road");
    road.addComponent<MeshCollider>().setMesh(gridMesh(20, 2.0f));
    SceneObject& crate = w.dynamicBox("crate", {0, 0.5f, 0});
    SceneObject& halo = w.scene.create("halo", &crate);
    auto& zone = halo.addComponent<BoxCollider>();
    zone.setTrigger(true);
    zone.setSize({3, 1.2f, 3});
    auto& haloLog = halo.addComponent<Recorder>();
    w.steps(300);
    EXPECT_LT(crate.getComponent<Rigidbody>()->velocity().length(), 1e-3f);
    EXPECT_EQ(haloLog.triggerEnters, 1);  // the road
    EXPECT_EQ(haloLog.triggerExits, 0);

    // A ball rolled into the halo is met, and so is a post put up inside it.
    SceneObject& ball = w.scene.create("ball");
    ball.setPosition({-3.6f, 0.3f, 0});
    ball.addComponent<SphereCollider>().setRadius(0.3f);
    auto& rb = ball.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setVelocity({4, 0, 0});
    w.steps(30);  // 2.4 m: into the halo, short of the crate
    w.staticBox("post", {1, 0.5f, 1}, {0.2f, 1, 0.2f});
    w.steps(1);
    EXPECT_EQ(haloLog.others, (std::vector<std::string>{"road", "ball", "post"}));
}

// A road and a wall that meet only dynamic bodies: a car's zone drives through both unreported
// and still meets the checkpoint beyond; a ball still lands on the road; a wall told in the
// race to meet everything meets the zone again.
TEST(PhysicsWorld, CollidersThatDoNotMeetRaiseNoEvents) {
    World w;
    SceneObject& road = w.scene.create("road");
    auto& mesh = road.addComponent<MeshCollider>();
    mesh.setMesh(gridMesh(40, 2.0f));
    mesh.setMeets(meets::dynamicBodies);
    SceneObject& wall = w.staticBox("wall", {0, 1, 6}, {6, 2, 0.5f});
    auto& wallBox = *wall.getComponent<BoxCollider>();
    wallBox.setMeets(meets::dynamicBodies);
    SceneObject& gate = w.staticBox("gate", {0, 1, 12}, {6, 2, 0.5f}, true);
    auto& gateLog = gate.addComponent<Recorder>();
    SceneObject& car = w.scene.create("car");
    car.addComponent<Rigidbody>().setKinematic(true);
    auto& zone = car.addComponent<BoxCollider>();
    zone.setTrigger(true);
    zone.setSize({2.8f, 1.5f, 5});
    zone.setCenter({0, 0.5f, 0});  // a little into the road
    auto& carLog = car.addComponent<Recorder>();
    auto& roadLog = road.addComponent<Recorder>();
    SceneObject& ball = w.scene.create("ball");
    ball.setPosition({5, 1, 0});
    ball.addComponent<SphereCollider>().setRadius(0.3f);
    ball.addComponent<Rigidbody>();

    auto drive = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            car.getComponent<Rigidbody>()->movePosition(car.position() + Vector3(0, 0, 0.1f));
            w.steps(1);
        }
    };
    drive(150);  // 15 m: through the wall and the gate
    EXPECT_EQ(carLog.others, std::vector<std::string>{"gate"});
    EXPECT_EQ(gateLog.triggerEnters, 1);
    EXPECT_EQ(gateLog.triggerExits, 1);
    EXPECT_EQ(roadLog.others, std::vector<std::string>{"ball"});
    EXPECT_NEAR(ball.position().y, 0.3f, 0.01f);

    wallBox.setMeets(meets::all);
    wall.setPosition(car.position());
    w.steps(1);
    EXPECT_EQ(carLog.others, (std::vector<std::string>{"gate", "wall"}));
}

// Pairs left out change nothing of how the bodies move, to the last bit: the solver takes
// contacts in the order Bullet keeps their manifolds, which pairs coming and going without one
// would shuffle. A stack of crates rests on the ground while a trigger sweeps to and fro
// through walls round it, met by the walls in one world and not in the other.
TEST(PhysicsWorld, PairsLeftOutLeaveTheMotionBitForBit) {
    auto run = [](unsigned wallsMeet) {
        World w;
        SceneObject& ground = w.scene.create("ground");
        ground.addComponent<MeshCollider>().setMesh(gridMesh(20, 2.0f));
        for (int i = 0; i < 12; ++i) {
            const float x = static_cast<float>(i % 4) * 1.5f - 2.25f, z = static_cast<float>(i / 4) * 1.5f - 1.5f;
            w.staticBox("wall", {x * 2, 1, z * 3 + 0.7f}, {0.4f, 2, 0.4f})
                .getComponent<BoxCollider>()
                ->setMeets(wallsMeet);
        }
        std::vector<SceneObject*> crates;
        for (int i = 0; i < 6; ++i) {
            crates.push_back(&w.dynamicBox(
                "crate", {static_cast<float>(i % 2) * 0.6f, 0.5f + static_cast<float>(i / 2) * 1.02f, 0}));
        }
        SceneObject& sweeper = w.scene.create("sweeper");
        sweeper.addComponent<Rigidbody>().setKinematic(true);
        auto& zone = sweeper.addComponent<BoxCollider>();
        zone.setTrigger(true);
        zone.setSize({1, 1, 1});
        for (int i = 0; i < 300; ++i) {
            const float t = static_cast<float>(i) * 0.05f;
            sweeper.getComponent<Rigidbody>()->movePosition({std::sin(t) * 6, 1, std::sin(t * 1.7f) * 6});
            w.steps(1);
        }
        std::vector<float> poses;
        for (SceneObject* c : crates) {
            for (float v :
                 {c->position().x, c->position().y, c->position().z, c->rotation().x, c->rotation().y, c->rotation().z})
                poses.push_back(v);
        }
        return poses;
    };
    EXPECT_EQ(run(meets::all), run(meets::dynamicBodies));
}

// A body's parts inside a volume they do not meet (the bikes in the traffic recycler's volume):
// nothing is reported, and the bodies move to the last bit as where the volume meets them.
// Crates of two parts (a box, a capsule below it) tumble onto the ground while a kinematic
// volume swings through them.
TEST(PhysicsWorld, BodyPartsInAVolumeTheyDoNotMeetMoveBitForBit) {
    struct Run {
        std::vector<float> poses;
        int volumeEnters = 0;
    };
    auto run = [](unsigned volumeMeets) {
        World w;
        w.scene.create("ground").addComponent<MeshCollider>().setMesh(gridMesh(20, 2.0f));
        std::vector<SceneObject*> crates;
        for (int i = 0; i < 8; ++i) {
            SceneObject& crate =
                w.dynamicBox("crate", {static_cast<float>(i % 3) * 0.7f - 0.7f, 0.8f + static_cast<float>(i / 3) * 1.3f,
                                       static_cast<float>(i % 2) * 0.3f});
            SceneObject& keel = w.scene.create("keel", &crate);
            keel.setLocalPosition({0, -0.5f, 0});
            keel.addComponent<CapsuleCollider>().setRadius(0.2f);
            crates.push_back(&crate);
        }
        SceneObject& volume = w.scene.create("volume");
        volume.addComponent<Rigidbody>().setKinematic(true);
        auto& box = volume.addComponent<BoxCollider>();
        box.setTrigger(true);
        box.setSize({3, 2, 3});
        box.setMeets(volumeMeets);
        auto& log = volume.addComponent<Recorder>();
        for (int i = 0; i < 300; ++i) {
            const float t = static_cast<float>(i) * 0.04f;
            volume.getComponent<Rigidbody>()->movePosition({std::sin(t) * 5, 1, std::sin(t * 1.3f) * 3});
            w.steps(1);
        }
        Run r;
        r.volumeEnters = log.triggerEnters;
        for (SceneObject* c : crates) {
            for (float v :
                 {c->position().x, c->position().y, c->position().z, c->rotation().x, c->rotation().y, c->rotation().z})
                r.poses.push_back(v);
        }
        return r;
    };
    const Run met = run(meets::all), unmet = run(meets::kinematicBodies);
    EXPECT_GT(met.volumeEnters, 0);
    EXPECT_EQ(unmet.volumeEnters, 0);
    EXPECT_EQ(met.poses, unmet.poses);
}

// Rays only read: a world looked at between all its steps (as cameras, telemetry and shadows
// do) moves to the last bit as one never looked at. Crates tumble onto a pile; game code adds
// one more, a ray passes before the crate is put where it belongs, and rays follow every step.
TEST(PhysicsWorld, RaysBetweenStepsLeaveTheMotionBitForBit) {
    auto run = [](bool looking) {
        World w;
        w.scene.create("ground").addComponent<MeshCollider>().setMesh(gridMesh(20, 2.0f));
        std::vector<SceneObject*> crates;
        for (int i = 0; i < 12; ++i) {
            const float x = static_cast<float>(i % 4) * 0.9f - 1.35f, z = static_cast<float>(i % 3) * 0.3f;
            crates.push_back(&w.dynamicBox("crate", {x, 1 + static_cast<float>(i / 4) * 1.1f, z}));
        }
        auto look = [&] {
            RaycastHit hit;
            for (SceneObject* c : crates) {
                if (looking) w.physics.raycast(c->position() + Vector3{0.1f, 5, 0}, Vector3::down(), 20, hit);
            }
        };
        for (int i = 0; i < 150; ++i) {
            if (i == 40) {
                SceneObject& late = w.dynamicBox("late", {0, 9, 0});
                crates.push_back(&late);
                look();
                late.setPosition({0.2f, 6, 0.1f});
            }
            w.steps(1);
            look();
        }
        std::vector<float> poses;
        for (SceneObject* c : crates) {
            for (float v :
                 {c->position().x, c->position().y, c->position().z, c->rotation().x, c->rotation().y, c->rotation().z})
                poses.push_back(v);
        }
        return poses;
    };
    EXPECT_EQ(run(false), run(true));
}

TEST(PhysicsWorld, FrozenRollStaysZeroUnderASidePush) {
    for (bool frozen : {true, false}) {
        World w;
        w.staticBox("ground", {0, -0.5f, 0}, {50, 1, 50});
        SceneObject& post = w.dynamicBox("post", {0, 1, 0}, {0.4f, 2, 1}, 50);
        auto* rb = post.getComponent<Rigidbody>();
        rb->setConstraints(frozen ? constraints::freezeRotationZ : constraints::none);
        w.steps(20);
        for (int i = 0; i < 50; ++i) {
            rb->addForceAtPosition({800, 0, 0}, post.transformPoint({0, 0.9f, 0}));
            w.steps(1);
        }
        float roll = deltaAngle(0, post.eulerAngles().z);
        if (frozen) {
            EXPECT_NEAR(roll, 0, 0.01f);
            EXPECT_NEAR(rb->angularVelocity().z, 0, 1e-5f);
        } else {
            EXPECT_GT(std::fabs(roll), 20);  // the same push tips it over when free
        }
    }
}

// The rotation from q0 to q1 as a rotation vector in q0's own axes, in degrees.
Vector3 localTurn(Quaternion q0, Quaternion q1) {
    Quaternion r = q0.inverse() * q1;
    if (r.w < 0) r = {-r.x, -r.y, -r.z, -r.w};
    Vector3 v{r.x, r.y, r.z};
    float s = v.length();
    if (s < 1e-9f) return Vector3::zero();
    return v * (2 * std::atan2(s, r.w) / s * 57.29578f);
}

TEST(PhysicsWorld, FrozenRollStaysFrozenUnderAnyPitchAndYawRates) {
    // Start rates in the body's own axes (rad/s). Bullet's gyroscopic term once rolled the first
    // row by about 40 degrees in one step.
    const Vector3 rates[] = {{0.5f, 1, 0}, {1, 0.5f, 0}, {3, 3, 0}, {0, 8, 0}, {6, -2, 0}, {2, 2, 5}};
    for (bool ground : {false, true}) {
        for (Vector3 rate : rates) {
            SCOPED_TRACE(testing::Message()
                         << "rate " << rate.x << "," << rate.y << "," << rate.z << " ground " << ground);
            World w;
            if (!ground) w.physics.setGravity(Vector3::zero());
            if (ground) w.staticBox("ground", {0, -0.5f, 0}, {50, 1, 50});
            SceneObject& box = w.dynamicBox("bike", {0, 0.6f, 0}, {0.4f, 1, 1.8f}, 200);
            box.setRotation(Quaternion::euler(10, 30, 0));
            auto* rb = box.getComponent<Rigidbody>();
            rb->setConstraints(constraints::freezeRotationZ);
            w.steps(1);
            rb->setAngularVelocity(box.rotation() * rate);
            float worstRoll = 0;
            for (int i = 0; i < 50; ++i) {
                Quaternion before = box.rotation();
                w.steps(1);
                worstRoll = std::max(worstRoll, std::fabs(localTurn(before, box.rotation()).z));
                Vector3 local = box.rotation().inverse() * rb->angularVelocity();
                ASSERT_NEAR(local.z, 0, 1e-4f) << "step " << i;
            }
            EXPECT_LT(worstRoll, 0.01f);
        }
    }
}

TEST(PhysicsWorld, ForceModesChangeVelocityAsNamed) {
    World w;
    w.physics.setGravity(Vector3::zero());
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step for a push of 10 on 2 kg
    };
    for (const Case& c : {Case{ForceMode::force, 0.1f}, Case{ForceMode::acceleration, 0.2f},
                          Case{ForceMode::impulse, 5.0f}, Case{ForceMode::velocityChange, 10.0f}}) {
        SceneObject& box = w.dynamicBox("box", {0, 0, 0}, Vector3::one(), 2);
        auto* rb = box.getComponent<Rigidbody>();
        rb->addForce({10, 0, 0}, c.mode);
        w.steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        box.setActive(false);
    }
}

struct LineCounter : PhysicsDebugDraw {
    int lines = 0;
    void line(Vector3, Vector3, Color) override { ++lines; }
};

TEST(PhysicsWorld, DebugDrawingOutlinesCollidersAndWheelRays) {
    World w;
    w.staticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
    makeRig(w, {0, 0.5f, 0});
    w.steps(2);
    LineCounter wheels, outlines;
    w.physics.debugDraw(wheels, debugdraw::wheels);
    w.physics.debugDraw(outlines, debugdraw::colliders);
    EXPECT_EQ(wheels.lines, 2 * 4);     // a ray and a contact frame per grounded wheel
    EXPECT_GE(outlines.lines, 2 * 12);  // two boxes
}

}  // namespace
}  // namespace physics_test
