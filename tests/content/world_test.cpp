/*
 * Builds the game's three tracks and its garage in an engine to which the tests add a physics
 * world, and checks the scene objects that come out. The first track tests and the garage test
 * share one world, so each track test first puts its own track on show and steps a frame. The
 * on-demand tests make their own engines, since they watch a track's drawn part being built and
 * dropped, and compare tracks as text through describe and firstDifference. The data folder tests
 * spoil a private copy of the shipped files, and the last test flies a camera round a ring of
 * waypoints.
 */
#include "content/world.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <set>
#include <sstream>
#include <typeinfo>

#include "content/track_decor.h"
#include "content/track_viewer.h"
#include "engine/core/config.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/scratch_dir.h"

using namespace rovanta;
using engine::SceneObject;
using engine::Vector3;

namespace {

// One world for the whole suite: building three tracks takes a moment.
struct Built {
    // Declared first, so it exists before the other members are filled from it and is destroyed
    // after them.
    engine::Engine engine;
    engine::PhysicsWorld* physics = nullptr;
    WorldObjects world;
    Built() {
        physics = &engine.addSystem<engine::PhysicsWorld>();
        world = buildWorld(engine);
    }
};
// The world is made at the first call and lives until the program ends. Tests that use it see each
// other's changes, so what a test switches off it has to switch on again.
Built& built() {
    static Built b;
    return b;
}

class WorldTrack : public ::testing::TestWithParam<int> {
protected:
    // Leaves exactly one track active: with parameter 1 the roots get false, true, false. The
    // frame runs before the test body, so the test looks at a scene that has been stepped with
    // that choice.
    void SetUp() override {
        for (int i = 0; i < 3; ++i) built().world.tracks[static_cast<std::size_t>(i)].root->setActive(i == GetParam());
        built().engine.runFrame(0.02f);
    }
    const TrackObjects& track() const { return built().world.tracks[static_cast<std::size_t>(GetParam())]; }
    const TrackLayout& layout() const { return built().world.layouts[static_cast<std::size_t>(GetParam())]; }
};

TEST_P(WorldTrack, EveryRouteWaypointStandsOnTheStreet) {
    // Vehicles stand on their lanes; take them away so the rays see the road.
    track().janayWaliTraffic->setActive(false);
    track().aanayWaliTraffic->setActive(false);
    // A frame is stepped between the switch and the first ray, so the rays do not meet the state
    // from before it.
    built().engine.runFrame(0.02f);
    for (const SceneObject* r : {track().route, track().sameWayRoute, track().oncomingRoute}) {
        ASSERT_NE(r, nullptr);
        // An empty route would let the loop below pass without casting a single ray.
        ASSERT_GT(r->childCount(), 100u);
        for (std::size_t i = 0; i < r->childCount(); ++i) {
            engine::RaycastHit hit;
            // Waypoints sit exactly on edges of the road's triangles, where a ray can slip
            // between two of them; a centimetre off the edge asks the question we mean.
            const Vector3 from = r->child(i)->position() + Vector3{0.013f, 2, 0.007f};
            // The ray starts 2 above the waypoint and is 5 long, so it finds a surface anywhere
            // from 2 above the waypoint to 3 below it.
            ASSERT_TRUE(built().physics->raycast(from, Vector3::down(), 5, hit)) << r->name() << " " << i;
            ASSERT_EQ(hit.object->tag(), "street") << r->name() << " " << i << " lands on " << hit.object->name();
        }
    }
    // The world is shared, so the traffic goes back on for the tests that follow.
    track().janayWaliTraffic->setActive(true);
    track().aanayWaliTraffic->setActive(true);
    EXPECT_EQ(track().route->childCount(), layout().ridersRoute.size());
    EXPECT_GT(track().sameWayRoute->childCount(), 1027u);
    EXPECT_GT(track().oncomingRoute->childCount(), 1027u);
}

TEST_P(WorldTrack, TriggersAndObstaclesAsTheGameFindsThem) {
    SceneObject& root = *track().root;
    const SceneObject* gates = root.find("checkpoints");
    ASSERT_NE(gates, nullptr);
    ASSERT_EQ(gates->childCount(), layout().checkpoints.size());
    for (std::size_t i = 0; i < gates->childCount(); ++i) {
        const SceneObject* g = gates->child(i);
        // The order of the children is the order of the gates: child 3 needs a name that starts
        // with the number 3. A name that does not start with a number makes stoi throw, which
        // fails the test as well.
        EXPECT_EQ(std::stoi(g->name()), static_cast<int>(i));
        auto* box = g->getComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
    }
    // This check is fatal, and asli lies under lapLine, so the next line can use lapLine without a
    // null check of its own.
    ASSERT_NE(root.find("lapLine/asli"), nullptr);
    EXPECT_TRUE(root.find("lapLine")->getComponent<engine::Collider>()->isTrigger());
    for (const char* group : {"brakeZones", "bumps"}) {
        const SceneObject* g = root.find(group);
        ASSERT_NE(g, nullptr);
        ASSERT_GT(g->childCount(), 0u) << group;
        for (auto* z : g->children()) {
            // The name only has to contain the word that goes with its group. The group is wrapped
            // in a std::string because comparing two const char pointers would compare addresses,
            // not text.
            EXPECT_NE(z->name().find(std::string(group) == "bumps" ? "phudduKhaata" : "brakee"), std::string::npos);
            EXPECT_TRUE(z->getComponent<engine::Collider>()->isTrigger());
        }
    }
    int barriers = 0, blades = 0;
    for (auto* c : root.children()) {
        if (c->name().find("colider") != std::string::npos) {
            // Counts the groups of walls, not the single walls, so the check further down asks for
            // at least 11 groups.
            ++barriers;
            // Solid walls, every one named as a barrier, so a contact with any says what it hit.
            ASSERT_GT(c->childCount(), 0u) << c->name();
            for (auto* wall : c->children()) {
                EXPECT_NE(wall->name().find("colider"), std::string::npos);
                ASSERT_NE(wall->getComponent<engine::BoxCollider>(), nullptr);
                EXPECT_FALSE(wall->getComponent<engine::BoxCollider>()->isTrigger());
            }
        }
        if (c->compareTag("jeeraBlade")) ++blades;
    }
    EXPECT_GT(barriers, 10);
    EXPECT_EQ(blades, layout().settings.blades);
    // Each track has a street of its own, but SetUp left two of the roots inactive, and the search
    // by tag has to pass over what is hidden.
    const auto streets = built().engine.scene().findWithTag("street");
    ASSERT_EQ(streets.size(), 1u);  // only the track on show
    EXPECT_EQ(streets.front(), track().street);
    EXPECT_EQ(track().grid.size(), 8u);
}

TEST_P(WorldTrack, TrafficVehiclesCarryZoneBodyAndWheels) {
    ASSERT_EQ(track().janayWaliTraffic->name(), "janayWaliTraffic");
    ASSERT_EQ(track().aanayWaliTraffic->name(), "aanayWaliTraffic");
    ASSERT_GT(track().janayWaliTraffic->childCount(), 4u);
    ASSERT_GT(track().aanayWaliTraffic->childCount(), 4u);
    std::set<std::string> kinds;
    for (SceneObject* v : track().vehicles) {
        SCOPED_TRACE(v->name());
        const SceneObject* group = v->parent();
        // Ties the flat list of vehicles to the scene: each one hangs directly under one of the
        // two traffic groups.
        ASSERT_TRUE(group == track().janayWaliTraffic || group == track().aanayWaliTraffic);
        EXPECT_EQ(v->name().find("Bike"), std::string::npos);
        EXPECT_EQ(v->tag(), "janta");
        // A vehicle has two boxes with different jobs. Its own is a trigger on an object tagged
        // janta, and the one on its body child is solid and tagged traffic, so a contact can be
        // told apart by the tag of what was met.
        auto* zone = v->getComponent<engine::BoxCollider>();
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(zone->isTrigger());
        ASSERT_NE(v->getComponent<engine::Rigidbody>(), nullptr);
        const SceneObject* body = v->find("body");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->tag(), "traffic");
        ASSERT_NE(body->getComponent<engine::BoxCollider>(), nullptr);
        EXPECT_FALSE(body->getComponent<engine::BoxCollider>()->isTrigger());
        EXPECT_GE(body->childCount(), 4u);
        // Searching from position 0 with rfind matches only at the start of a name, so car1 counts
        // as a car and a name with car further in does not. The set drops repeats, so a size of 5
        // means that each kind appears at least once on this track.
        for (const char* k : {"car", "van", "lolvo", "cementTruck", "doserTruck"})
            if (v->name().rfind(k, 0) == 0) kinds.insert(k);
    }
    EXPECT_EQ(kinds.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Tracks, WorldTrack, ::testing::Values(0, 1, 2));

// A track as the game and the renderer find it, one line per object: its path, tag, active flag
// and pose, and its components (colliders with their trigger flag and size or triangles,
// renderers with their meshes).
void describe(std::ostringstream& out, const SceneObject& o, const std::string& path, bool withDecor) {
    // Returning before the children are visited leaves out the whole subtree, which lets a track
    // without its drawn part be compared with one that has it.
    if (!withDecor && o.name() == "decor") return;
    const Vector3 p = o.localPosition();
    const engine::Quaternion q = o.localRotation();
    // Four fixed decimals keep tiny rounding differences out of the comparison: 1.00001 is written
    // as 1.0000. The format stays set on the stream, so box sizes are written the same way.
    out << path << " [" << o.tag() << "] " << o.activeSelf() << std::fixed << std::setprecision(4) << " at " << p.x
        << "," << p.y << "," << p.z << " " << q.x << "," << q.y << "," << q.z << "," << q.w << ":";
    for (auto* c : o.getComponents<engine::Component>()) {
        // typeid on the dereferenced pointer gives the component's real type, not the base. The
        // spelling depends on the compiler, which does no harm because both texts come from the
        // same program.
        out << " " << typeid(*c).name() << (c->enabled() ? "" : "(off)");
        if (auto* box = dynamic_cast<engine::BoxCollider*>(c))
            out << (box->isTrigger() ? " trigger " : " solid ") << box->size().x << "," << box->size().y << ","
                << box->size().z;
        if (auto* mesh = dynamic_cast<engine::MeshCollider*>(c)) out << " " << mesh->triangleCount();
        if (auto* r = dynamic_cast<engine::MeshRenderer*>(c)) {
            // A missing mesh is written as 0 triangles and a missing material as an empty name, so
            // a renderer that lost one of them shows up as a difference and not as a crash.
            out << " " << (r->mesh ? r->mesh->triangleCount() : 0) << "/"
                << (r->farMesh ? r->farMesh->triangleCount() : 0) << " " << (r->material ? r->material->name : "")
                << " " << r->castShadow;
        }
    }
    out << "\n";
    // Goes depth first in the order in which the children are stored, so the same objects in
    // another order count as a difference.
    for (auto* child : o.children()) describe(out, *child, path + "/" + child->name(), withDecor);
}
std::string describe(const SceneObject& track, bool withDecor = true) {
    std::ostringstream out;
    describe(out, track, track.name(), withDecor);
    return out.str();
}
// The first line where two descriptions differ, empty when they are the same.
std::string firstDifference(const std::string& a, const std::string& b) {
    // The end of each text is compared as well as its lines, so a description that is only the
    // beginning of the other still differs. For "x\n" and "x\ny\n" the second round has more false
    // and other true, and the answer is an empty line against y.
    std::istringstream x(a), y(b);
    for (std::string p, q;;) {
        const bool more = static_cast<bool>(std::getline(x, p)), other = static_cast<bool>(std::getline(y, q));
        if (!more && !other) return {};
        if (p != q || more != other) return p + "\n  against\n" + q;
    }
}

// The object found is dereferenced at once, so the track must have been built and have a decor
// child. That child is there even while nothing is drawn, with no children of its own.
SceneObject& decorOf(const TrackObjects& t) { return *t.root->find("decor"); }

class TrackOnDemand : public ::testing::TestWithParam<int> {
protected:
    std::size_t at() const { return static_cast<std::size_t>(GetParam()); }
    // Wraps round, 0 to 1, 1 to 2 and 2 to 0, so it is never the track under test.
    std::size_t other() const { return (at() + 1) % 3; }
};

TEST_P(TrackOnDemand, ATrackShownForTheFirstTimeIsTheSceneItWasWhenBuiltUpFront) {
    // Built up front, as the whole world once was: the drawn part made while the track is hidden.
    engine::Engine early;
    early.addSystem<engine::PhysicsWorld>();
    const WorldObjects before = buildWorld(early);
    before.tracks[at()].root->getComponent<TrackDecor>()->build();

    engine::Engine engine;
    engine.addSystem<engine::PhysicsWorld>();
    const WorldObjects w = buildWorld(engine);
    const TrackObjects& t = w.tracks[at()];
    // Both roots are still hidden here. The decor is left out because it is the one part that
    // differs at this point: filled in one world and empty in the other.
    EXPECT_EQ(firstDifference(describe(*t.root, false), describe(*before.tracks[at()].root, false)), "")
        << "hidden, it holds all the game's logic finds";
    EXPECT_EQ(decorOf(t).childCount(), 0u) << "and nothing drawn";
    for (SceneObject* root : {t.root, before.tracks[at()].root}) root->setActive(true);
    // Both engines take one step of the same length, so anything that moves has moved equally far
    // when the full descriptions are compared.
    early.runFrame(0.02f);
    engine.runFrame(0.02f);
    EXPECT_EQ(firstDifference(describe(*t.root), describe(*before.tracks[at()].root)), "");
    int batches = 0;
    // Each renderer adds 1 if it is in use and has a mesh, and 0 otherwise, so empty or switched
    // off ones cannot make up the number.
    for (auto* r : decorOf(t).getComponentsInChildren<engine::MeshRenderer>())
        batches += r->isActiveAndEnabled() && r->mesh;
    EXPECT_GT(batches, 4) << "the road, land, scenery and barriers in cells";
}

TEST_P(TrackOnDemand, ShowingAnotherTrackLetsTheHiddenOnesDrawnPartGoAndShowingItAgainBuildsItTheSame) {
    engine::Engine engine;
    engine.addSystem<engine::PhysicsWorld>();
    const WorldObjects w = buildWorld(engine);
    auto show = [&](std::size_t k) {
        // The roots are set in index order, so going from track 1 to 0 shows the new one first,
        // while going from 0 to 2 hides the old one first. The three parameters cover both orders.
        // An index of 3 matches no track and hides them all.
        for (std::size_t i = 0; i < 3; ++i) w.tracks[i].root->setActive(i == k);
        engine.runFrame(0.02f);
    };
    show(at());
    // Kept as text, because the drawn part it describes is gone by the time of the comparison.
    const std::string first = describe(*w.tracks[at()].root);
    show(other());
    EXPECT_EQ(decorOf(w.tracks[at()]).childCount(), 0u) << "one track's drawn part at a time";
    EXPECT_FALSE(w.tracks[at()].root->getComponent<TrackDecor>()->built());
    EXPECT_GT(decorOf(w.tracks[other()]).childCount(), 0u);
    show(at());  // shown before the other is hidden, as a loop over the tracks does
    EXPECT_EQ(firstDifference(describe(*w.tracks[at()].root), first), "");
    EXPECT_EQ(decorOf(w.tracks[other()]).childCount(), 0u);
    show(3);  // the menu: no track shown
    EXPECT_TRUE(w.tracks[at()].root->getComponent<TrackDecor>()->built()) << "kept for the next race on it";
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackOnDemand, ::testing::Values(0, 1, 2));

TEST(TrackOnDemandInARunningView, TheBuildWaitsBehindTheLoadingView) {
    engine::Engine engine;
    engine.addSystem<engine::PhysicsWorld>();
    const WorldObjects w = buildWorld(engine, DecorBuild::behindLoadingView);
    SceneObject& root = *w.tracks[0].root;
    auto& decor = *root.getComponent<TrackDecor>();
    engine.runFrame(0.02f);

    // Shown and hidden again before its build came: nothing built, no loading view left up.
    root.setActive(true);
    // The view is there as soon as setActive returns, before a frame has run. Taking it down is
    // left to the frame after the hiding.
    EXPECT_NE(engine.scene().find("loadingView"), nullptr);
    root.setActive(false);
    engine.runFrame(0.02f);
    EXPECT_EQ(engine.scene().find("loadingView"), nullptr);
    EXPECT_FALSE(decor.built());

    // Shown during a frame, as the menu starts a race: that frame draws the loading view, the
    // next few build behind it, and the loading view is gone after that.
    class ShowOnFrame : public engine::Component {
    public:
        SceneObject* track = nullptr;
        void onFrame() override {
            if (track) track->setActive(true);
            // Fires once for each time track is set. Without the reset it would show the track
            // again on every frame and undo the hiding further down.
            track = nullptr;
        }
    };
    engine.scene().create("menu").addComponent<ShowOnFrame>().track = &root;
    int frames = 1;
    // The first frame runs in the loop's initialiser and is the 1 that frames starts with, so a
    // build that is done after the third frame leaves 3. The limit of 10 ends the loop if the
    // build never finishes.
    for (engine.runFrame(0.02f); !decor.built() && frames < 10; ++frames) {
        EXPECT_NE(engine.scene().find("loadingView"), nullptr) << frames;
        EXPECT_EQ(decorOf(w.tracks[0]).childCount(), 0u) << "nothing drawn before it is whole";
        engine.runFrame(0.02f);
    }
    ASSERT_TRUE(decor.built());
    EXPECT_GT(frames, 2);
    EXPECT_GT(decorOf(w.tracks[0]).childCount(), 0u);
    engine.runFrame(0.02f);  // drawn for the first time, still behind the loading view
    EXPECT_TRUE(decorOf(w.tracks[0]).activeInHierarchy());
    EXPECT_EQ(engine.scene().find("loadingView"), nullptr);

    // Hidden half-way through the build and shown again: built whole, the same as at once.
    const std::string whole = describe(root);
    root.setActive(false);
    w.tracks[1].root->setActive(true);  // another track: this one's drawn part goes
    engine.runFrame(0.02f);
    w.tracks[1].root->setActive(false);
    // Fatal, because with the old drawn part still in place the rest would not test a new build.
    ASSERT_FALSE(decor.built());
    engine.scene().find("menu")->getComponent<ShowOnFrame>()->track = &root;
    // The first of these frames shows the track from inside onFrame, and the next two are left to
    // the build before the track is hidden again.
    engine.runFrame(0.02f);
    engine.runFrame(0.02f);
    engine.runFrame(0.02f);
    root.setActive(false);
    engine.runFrame(0.02f);
    // The component cleared its pointer when it fired, so it has to be given the track again.
    engine.scene().find("menu")->getComponent<ShowOnFrame>()->track = &root;
    for (int i = 0; i < 10 && !decor.built(); ++i) engine.runFrame(0.02f);
    ASSERT_TRUE(decor.built());
    // built() can be true while the loading view is still up, so one more frame runs before the
    // scene is compared.
    engine.runFrame(0.02f);
    EXPECT_EQ(firstDifference(describe(root), whole), "");
    EXPECT_EQ(engine.scene().find("loadingView"), nullptr);

    // Hidden in the frame its batches wait to be shown: shown whole at the next showing.
    root.setActive(false);
    w.tracks[1].root->setActive(true);
    engine.runFrame(0.02f);
    w.tracks[1].root->setActive(false);
    engine.scene().find("menu")->getComponent<ShowOnFrame>()->track = &root;
    for (int i = 0; i < 10 && !decor.built(); ++i) engine.runFrame(0.02f);
    ASSERT_TRUE(decor.built());
    // Hidden straight after built() turned true, before the further frame in which the loading
    // view would have gone.
    root.setActive(false);
    engine.runFrame(0.02f);
    // The finished parts were kept while the track was hidden, so a single frame is enough this
    // time, with no wait for a build.
    root.setActive(true);
    engine.runFrame(0.02f);
    EXPECT_EQ(firstDifference(describe(root), whole), "");
    EXPECT_EQ(engine.scene().find("loadingView"), nullptr);
}

TEST(World, GarageWithTurntable) {
    const GarageObjects& g = built().world.garage;
    ASSERT_NE(g.root, nullptr);
    EXPECT_EQ(g.root->name(), "pappuGarage");
    ASSERT_NE(g.turntable, nullptr);
    // As a direct child of the turntable, the spot for the bike turns with it.
    EXPECT_EQ(g.bikeSpot->parent(), g.turntable);
}

// A copy of the shipped data that a test may break; the game reads it through $ROVANTA_DATA.
class DataFolder : public testsupport::ScratchDirTest {
protected:
    void SetUp() override {
        // The base class goes first, because the path of the copy is made from its dir.
        ScratchDirTest::SetUp();
        data = dir / "data";
        // The folder is looked up before the variable below is set, so the copy is taken from the
        // data in use until then.
        std::filesystem::copy(engine::dataDirectory(), data, std::filesystem::copy_options::recursive);
        setenv("ROVANTA_DATA", data.c_str(), 1);
    }
    void TearDown() override {
        // The variable belongs to the whole process and would otherwise send later tests to this
        // copy.
        unsetenv("ROVANTA_DATA");
        ScratchDirTest::TearDown();
    }
    std::filesystem::path track(int i) const { return data / "tracks" / ("track" + std::to_string(i) + ".txt"); }

    std::filesystem::path data;
};

TEST_F(DataFolder, ATrackFileThatCannotBeReadIsLeftOutInOneLine) {
    // One way to spoil a track file: make does it, said is the reason expected after the path, and
    // what names the case in a failure message.
    struct Bad {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* said;
    };
    const std::vector<Bad> bads = {
        {"missing", [](const std::filesystem::path& p) { std::filesystem::remove(p); },
         "track left out: the file is missing"},
        {"a FIFO",  // would block the open for ever
         [](const std::filesystem::path& p) {
             std::filesystem::remove(p);
             // A fatal assertion returns from the function it stands in, so it needs a lambda that
             // returns nothing, and it leaves only the lambda, not the test.
             ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
         },
         "track left out: not a regular file"},
        {"huge",
         [](const std::filesystem::path& p) {
             std::filesystem::remove(p);
             std::ofstream(p) << "0 0 0\n";
             // Grows the file to 64 * 1048576 = 67108864 bytes; the added part reads as zeros.
             std::filesystem::resize_file(p, 64 << 20);
         },
         "track left out: the file is too large"},
    };
    for (const Bad& b : bads) {
        SCOPED_TRACE(b.what);
        // The cases spoil the same file one after another. Removing a file that is already gone is
        // no error, so the FIFO case can follow the missing one.
        b.make(track(1));
        testing::internal::CaptureStderr();
        EXPECT_TRUE(loadTrack(1).points.empty());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(track(1).string() + ": " + b.said), std::string::npos) << said;
    }
}

TEST_F(DataFolder, ATrackLeftOutHasNoObjectsAndTheOthersPlay) {
    // Appending keeps the shipped rows, so one bad row at the end is enough to have the whole
    // track left out.
    std::ofstream(track(1), std::ios::app) << "50080 400 0\n";
    engine::Engine engine;
    engine.addSystem<engine::PhysicsWorld>();
    testing::internal::CaptureStderr();
    const WorldObjects w = buildWorld(engine);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("track1.txt:"), std::string::npos) << said;
    // A track left out keeps its place, with a null root and an empty layout, so the others keep
    // their indexes. Code that goes through the tracks has to check the root first.
    EXPECT_EQ(w.tracks[1].root, nullptr);
    EXPECT_TRUE(w.layouts[1].centreline.points.empty());
    for (std::size_t i : {0u, 2u}) {
        ASSERT_NE(w.tracks[i].root, nullptr) << i;
        EXPECT_FALSE(w.layouts[i].ridersRoute.empty()) << i;
    }
}

using DataFolderDeathTest = DataFolder;

TEST_F(DataFolderDeathTest, WithoutGameDataTheGameSaysSoAndStops) {
    // In this style the child process starts the test program afresh and runs this test up to the
    // exit statement, SetUp included.
    testing::GTEST_FLAG(death_test_style) = "threadsafe";
    // The wrong folder: one line, exit status 1, before anything is built on nothing.
    setenv("ROVANTA_DATA", (dir / "nowhere").c_str(), 1);
    EXPECT_EXIT(engine::dataDirectory(), testing::ExitedWithCode(1), "no game data in .*nowhere");
    // A folder whose every track is left out.
    setenv("ROVANTA_DATA", data.c_str(), 1);
    // Opening without the append flag empties the file first, so each track is left with this
    // single row.
    for (int i = 0; i < 3; ++i) std::ofstream(track(i)) << "0 0 0\n";
    EXPECT_EXIT(
        {
            engine::Engine engine;
            buildWorld(engine);
        },
        testing::ExitedWithCode(1), "no track in .* can be played");
}

TEST(TrackViewer, FliesAlongTheRouteAboveIt) {
    engine::Engine e;
    SceneObject& r = e.scene().create("route");
    for (int i = 0; i < 40; ++i) {
        // Forty points on a circle of radius 100, starting on the z axis and going towards x:
        // point 10 has an angle of a quarter turn and lies at (100, 0, 0).
        const float a = 2 * engine::kPi * static_cast<float>(i) / 40;
        e.scene().create("wp", &r).setPosition({100 * std::sin(a), 0, 100 * std::cos(a)});
    }
    SceneObject& cam = e.scene().create("viewer");
    auto& v = cam.addComponent<TrackViewer>();
    v.route = &r;
    v.height = 5;
    // The first frame runs before the position is noted, so a jump from where the camera was
    // created to the route is not counted as distance travelled.
    e.runFrame(0.02f);
    Vector3 last = cam.position();
    float travelled = 0;
    for (int f = 0; f < 100; ++f) {
        e.runFrame(0.05f);
        const Vector3 p = cam.position();
        // Halfway along a straight line between two waypoints the distance from the centre is 100
        // * cos(pi / 40), about 99.7, well inside the tolerance.
        EXPECT_NEAR(std::hypot(p.x, p.z), 100, 2.5f);
        EXPECT_NEAR(p.y, 5, 0.01f);
        travelled += engine::distance(p, last);
        last = p;
        // Looks ahead along the ring (clockwise from above), a little down.
        EXPECT_GT(engine::dot(cam.forward(), engine::cross(Vector3::up(), p).normalized()), 0.8f);
    }
    // 100 frames of 0.05 s make 5 s of flight, and the tolerance is what the camera covers in half
    // a second.
    EXPECT_NEAR(travelled, v.speed * 5, v.speed * 0.5f);
    // Straight lines between the waypoints add up to 40 * 200 * sin(pi / 40), about 627.7, against
    // 628.3 for the circle, so the tolerance covers both.
    EXPECT_NEAR(v.length(), 2 * engine::kPi * 100, 3);
}

}  // namespace
