// Scene objects, transforms, the hierarchy, finding, deferred destruction and prefabs.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/prefab.h"

namespace engine {
namespace {

// Compares the axes one by one within an absolute tolerance. EXPECT does not stop the test, so one
// failure still reports all three axes. Angle checks pass a wider tolerance, because degrees
// worked back from a rotation lose more precision than positions do.
void expectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Each test gets a fresh engine, which is why the tests can count objects and roots from zero. The
// scene is a reference into the engine, so the engine has to be declared first: members are
// initialised in the order of declaration.
class SceneTest : public testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.scene();
};

TEST_F(SceneTest, WorldPoseIsDerivedFromTheParents) {
    SceneObject& parent = scene.create("parent");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    SceneObject& child = scene.create("child", &parent);
    EXPECT_EQ(child.localPosition(), Vector3::zero());
    expectNear(child.position(), {10, 0, 0});  // created at the parent's origin
    child.setLocalPosition({0, 0, 1});
    // The parent's yaw of 90 turns the child's forward offset to +X, its scale doubles it.
    expectNear(child.position(), {12, 0, 0});
    expectNear(child.forward(), Vector3::right());
    expectNear(child.lossyScale(), {2, 2, 2});

    // Setting the world position solves for the local one: 5 up from the parent, divided by its
    // scale of 2, gives 2.5. The parent's yaw leaves the vertical offset alone.
    child.setPosition({10, 5, 0});
    expectNear(child.localPosition(), {0, 2.5f, 0});
    // To face identity in the world under a parent yawed by 90, the child needs a local yaw of
    // -90, which reads back as 270.
    child.setRotation(Quaternion::identity());
    expectNear(child.localEulerAngles(), {0, 270, 0}, 2e-3f);
    expectNear(child.inverseTransformPoint(child.transformPoint({1, 2, 3})), {1, 2, 3});

    // The target is 10 straight along +Z from the child, so its world forward must be +Z although
    // its parent is yawed.
    child.lookAt({10, 5, 10});
    expectNear(child.forward(), Vector3::forward());
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    SceneObject& a = scene.create("a");
    a.setLocalPosition({5, 0, 0});
    a.setLocalEulerAngles({0, 90, 0});
    a.setLocalScale({2, 2, 2});
    SceneObject& b = scene.create("b");
    b.setLocalPosition({1, 2, 3});
    b.setLocalEulerAngles({0, 45, 0});

    b.setParent(&a);  // keeps the world pose by default
    EXPECT_EQ(b.parent(), &a);
    expectNear(b.position(), {1, 2, 3});
    expectNear(b.eulerAngles(), {0, 45, 0}, 2e-3f);
    expectNear(b.lossyScale(), {1, 1, 1});
    // World scale 1 under a parent of scale 2 needs a local scale of 0.5.
    expectNear(b.localScale(), {0.5f, 0.5f, 0.5f});

    SceneObject& c = scene.create("c");
    c.setLocalPosition({0, 0, 1});
    c.setParent(&a, false);  // keeps the local pose: it moves with its new parent
    expectNear(c.localPosition(), {0, 0, 1});
    // The kept local offset of 1 forward is doubled by the scale and turned to +X by the yaw, so
    // the object lands at 5 + 2 = 7.
    expectNear(c.position(), {7, 0, 0});

    // Leaving a parent also keeps the world pose by default, so the object stays at 7 rather than
    // dropping back to its local offset.
    c.setParent(nullptr);
    EXPECT_EQ(c.parent(), nullptr);
    expectNear(c.position(), {7, 0, 0});

    // An object never becomes its own descendant.
    a.setParent(&b);
    // Here b is already a child of a, so accepting the call would close a loop that no walk up the
    // parents could leave. The call is refused and a stays a root.
    EXPECT_EQ(a.parent(), nullptr);
    a.setParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
}

// Worked out from the root at every ask, as a kept world pose must give to the bit.
Matrix4 worldFromRoot(const SceneObject& o) {
    Matrix4 local = Matrix4::trs(o.localPosition(), o.localRotation(), o.localScale());
    return o.parent() ? worldFromRoot(*o.parent()) * local : local;
}

Quaternion rotationFromRoot(const SceneObject& o) {
    return o.parent() ? (rotationFromRoot(*o.parent()) * o.localRotation()).normalized() : o.localRotation();
}

TEST_F(SceneTest, TheKeptWorldPoseFollowsEveryMoveOfTheObjectOrItsAncestorsToTheBit) {
    SceneObject& root = scene.create("root");
    SceneObject& mid = scene.create("mid", &root);
    SceneObject& leaf = scene.create("leaf", &mid);
    SceneObject& other = scene.create("other");
    leaf.setLocalPosition({0.3f, 1.7f, -2.1f});
    const std::vector<std::function<void()>> moves = {
        [&] {
            root.setLocalPosition({10.1f, 0.2f, -3.3f});
        },
        [&] {
            root.setLocalEulerAngles({3, 91, -7});
        },
        [&] {
            mid.setLocalScale({1.5f, 2, 0.7f});
        },
        [&] {
            mid.setLocalPosition({-1, 0.5f, 4});
        },
        [&] {
            leaf.setPosition({2, 3, 4});
        },
        [&] {
            leaf.setRotation(Quaternion::euler({10, 20, 30}));
        },
        [&] {
            root.translate({0.25f, 0, 1});
        },
        [&] {
            root.rotate({0, 33, 0});
        },
        [&] { mid.setParent(&other); },
        [&] {
            other.setPositionAndRotation({5, 5, 5}, Quaternion::euler({0, -45, 12}));
        },
        [&] { mid.setParent(&root, false); },
        [&] {
            root.lookAt({-4, 2, 9});
        },
        [&] { leaf.setParent(nullptr); },
        [&] { leaf.setParent(&mid, false); },
        [&] {
            mid.setLocalRotation(Quaternion::euler({-60, 5, 0}));
        },
        [&] {
            root.setLocalScale({0.5f, 0.5f, 3});
        },
    };
    // One thing asked for after each move, in turn, so that moves also come while only a part of
    // the hierarchy's world pose is known.
    auto check = [&](std::size_t i, SceneObject& o) {
        switch (i % 3) {
            case 0: {
                const Quaternion q = o.rotation(), expected = rotationFromRoot(o);
                EXPECT_EQ(std::memcmp(&q, &expected, sizeof q), 0) << "move " << i;
                break;
            }
            case 1: {
                const Matrix4 m = o.localToWorld(), expected = worldFromRoot(o);
                EXPECT_EQ(std::memcmp(m.m, expected.m, sizeof m.m), 0) << "move " << i;
                break;
            }
            default: {
                const Vector3 p = o.position();
                const Vector3 expected =
                    o.parent() ? worldFromRoot(*o.parent()).transformPoint(o.localPosition()) : o.localPosition();
                EXPECT_EQ(std::memcmp(&p, &expected, sizeof p), 0) << "move " << i;
            }
        }
    };
    for (std::size_t round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < moves.size(); ++i) {
            moves[i]();
            check(i + round, i % 2 ? leaf : mid);
        }
    }
    for (std::size_t i = 0; i < 3; ++i) check(i, leaf);
    // Only rotations asked for between two turns of the root: its matrix was never worked out.
    root.setLocalEulerAngles({0, 10, 0});
    check(0, leaf);
    root.setLocalEulerAngles({0, 20, 0});
    check(0, leaf);
}

TEST_F(SceneTest, ThePoseChangeCountMovesWithEveryMoveOfTheObjectOrAnAncestorOnly) {
    SceneObject& root = scene.create("root");
    SceneObject& mid = scene.create("mid", &root);
    SceneObject& leaf = scene.create("leaf", &mid);
    SceneObject& beside = scene.create("beside", &root);
    leaf.localToWorld();
    const std::uint32_t taken = leaf.poseChanges();
    beside.setLocalPosition({1, 2, 3});
    beside.setParent(nullptr);
    EXPECT_EQ(leaf.poseChanges(), taken);
    // An ancestor moved, and the pose was worked out again since by another reader.
    root.setLocalEulerAngles({0, 30, 0});
    leaf.position();
    EXPECT_NE(leaf.poseChanges(), taken);
    const std::uint32_t again = leaf.poseChanges();
    leaf.localToWorld();
    mid.setParent(&beside);
    EXPECT_NE(leaf.poseChanges(), again);
}

TEST_F(SceneTest, ChildOrderSiblingIndexAndDetach) {
    SceneObject& p = scene.create("p");
    SceneObject& x = scene.create("x", &p);
    SceneObject& y = scene.create("y", &p);
    SceneObject& z = scene.create("z");
    // An object parented later goes to the end of the child list, behind those created there.
    z.setParent(&p);
    ASSERT_EQ(p.childCount(), 3u);
    EXPECT_EQ(p.child(0), &x);
    EXPECT_EQ(p.child(2), &z);
    // An index past the end reads as null, so callers can probe without checking the count.
    EXPECT_EQ(p.child(3), nullptr);
    EXPECT_EQ(y.siblingIndex(), 1);

    z.setSiblingIndex(0);
    EXPECT_EQ(p.children(), (std::vector<SceneObject*>{&z, &x, &y}));
    // An index past the end is clamped to the last place.
    x.setSiblingIndex(99);
    EXPECT_EQ(p.children(), (std::vector<SceneObject*>{&z, &y, &x}));

    p.setLocalPosition({0, 3, 0});
    y.setLocalPosition({1, 0, 0});
    // Detaching keeps world poses: y sat 1 along X under a parent raised by 3, so it ends at (1,
    // 3, 0) as a root.
    p.detachChildren();
    EXPECT_EQ(p.childCount(), 0u);
    EXPECT_EQ(y.parent(), nullptr);
    expectNear(y.position(), {1, 3, 0});
    EXPECT_TRUE(y.isChildOf(p) == false);
}

TEST_F(SceneTest, FindByNamePathAndTag) {
    SceneObject& rig = scene.create("rig");
    SceneObject& cam = scene.create("camera", &rig);
    SceneObject& lens = scene.create("lens", &cam);
    SceneObject& bike = scene.create("myBike");
    bike.setTag("Player");
    SceneObject& rival = scene.create("aiBike1");
    rival.setTag("Player");

    EXPECT_EQ(scene.find("camera"), &cam);
    EXPECT_EQ(scene.find("cam"), nullptr);  // exact names only
    EXPECT_EQ(rig.find("camera/lens"), &lens);
    EXPECT_EQ(rig.find("lens"), nullptr);  // a direct child or a path, not any descendant
    EXPECT_EQ(rig.find("camera/nothing"), nullptr);
    EXPECT_EQ(rig.find(""), nullptr);
    EXPECT_EQ(scene.find("rig/camera/lens"), &lens);
    EXPECT_EQ(scene.find("camera/lens"), &lens);
    EXPECT_EQ(scene.find("/camera"), nullptr);  // a leading slash means a root object
    EXPECT_EQ(scene.find("/rig/camera"), &cam);

    EXPECT_EQ(scene.findWithTag("Player"), (std::vector<SceneObject*>{&bike, &rival}));
    EXPECT_EQ(scene.findFirstWithTag("Player"), &bike);
    EXPECT_TRUE(bike.compareTag("Player"));
    EXPECT_EQ(lens.tag(), "Untagged");

    // Inactive objects are not found by the scene, but a parent still finds its inactive child.
    cam.setActive(false);
    EXPECT_EQ(scene.find("lens"), nullptr);
    EXPECT_EQ(scene.find("camera"), nullptr);
    EXPECT_EQ(rig.find("camera/lens"), &lens);
    rival.setActive(false);
    EXPECT_EQ(scene.findWithTag("Player"), (std::vector<SceneObject*>{&bike}));
}

// The scene files objects by tag as they are tagged, retagged and destroyed, and finds them in
// the order a look through every object would: a new object in a freed slot comes where its slot is.
TEST_F(SceneTest, TagLookUpsFollowRetaggingAndDestruction) {
    SceneObject& a = scene.create("a");
    SceneObject& b = scene.create("b");
    SceneObject& c = scene.create("c", &b);
    for (SceneObject* o : {&a, &b, &c}) o->setTag("traffic");
    c.setTag("Player");
    EXPECT_EQ(scene.findWithTag("traffic"), (std::vector<SceneObject*>{&a, &b}));
    EXPECT_EQ(scene.findWithTag("Player"), (std::vector<SceneObject*>{&c}));

    a.setTag("Untagged");
    EXPECT_EQ(scene.findFirstWithTag("traffic"), &b);
    EXPECT_EQ(scene.findWithTag("Untagged"), (std::vector<SceneObject*>{&a}));

    b.destroy();  // with its child
    scene.flushDestroyed();
    EXPECT_TRUE(scene.findWithTag("traffic").empty());
    EXPECT_EQ(scene.findFirstWithTag("Player"), nullptr);

    // Freed slots are reused last freed first (c's, then b's): the look-ups keep slot order.
    SceneObject& late = scene.create("late");
    SceneObject& early = scene.create("early");
    for (SceneObject* o : {&late, &early, &a}) o->setTag("traffic");
    EXPECT_EQ(scene.findWithTag("traffic"), (std::vector<SceneObject*>{&a, &early, &late}));
}

TEST_F(SceneTest, ActiveInHierarchyFollowsTheAncestors) {
    SceneObject& a = scene.create("a");
    SceneObject& b = scene.create("b", &a);
    SceneObject& c = scene.create("c", &b);
    a.setActive(false);
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_TRUE(c.activeSelf());
    // Switched off while its parent is off too, b keeps its own flag. Turning a back on therefore
    // does not reach c, since b still stands between them.
    b.setActive(false);
    a.setActive(true);
    EXPECT_FALSE(c.activeInHierarchy());
    // Moving c out from under the inactive b makes it active at once, without a call to setActive.
    c.setParent(&a);
    EXPECT_TRUE(c.activeInHierarchy());
    SceneObject& d = scene.create("d", &b);  // created under an inactive parent
    EXPECT_FALSE(d.activeInHierarchy());
}

TEST_F(SceneTest, DestructionIsDeferredAndRefsReadEmptyAfterTheFrame) {
    SceneObject& p = scene.create("p");
    SceneObject& child = scene.create("child", &p);
    // References are taken before the frame that destroys the objects. After that frame p and
    // child dangle, so the test asks only the references.
    ObjectRef pr = p.ref();
    ObjectRef cr = &child;
    p.destroy();
    EXPECT_TRUE(pr);  // still there until the frame's end
    EXPECT_TRUE(p.destroyPending());
    EXPECT_EQ(scene.objectCount(), 2u);
    engine.runFrame(0.02f);
    EXPECT_FALSE(pr);
    EXPECT_FALSE(cr);  // the children go with it
    EXPECT_EQ(pr.get(), nullptr);
    EXPECT_EQ(scene.objectCount(), 0u);

    // New objects reuse the slots; the old references stay empty.
    SceneObject& n1 = scene.create("n1");
    // Two objects went and two are made, so both freed places can be taken again. A reference that
    // knew only its place would now read as one of the new objects.
    SceneObject& n2 = scene.create("n2");
    EXPECT_FALSE(pr);
    EXPECT_FALSE(cr);
    EXPECT_TRUE(n1.ref());
    EXPECT_TRUE(n2.ref() == ObjectRef(&n2));
    EXPECT_FALSE(n1.ref() == n2.ref());
    EXPECT_FALSE(ObjectRef());
}

TEST_F(SceneTest, DestroyingAChildDetachesItFromItsParent) {
    SceneObject& p = scene.create("p");
    SceneObject& a = scene.create("a", &p);
    scene.create("b", &p);
    a.destroy();
    a.destroy();  // twice is harmless
    engine.runFrame(0.02f);
    // ASSERT stops the test here, because the next line dereferences the first child.
    ASSERT_EQ(p.childCount(), 1u);
    EXPECT_EQ(p.child(0)->name(), "b");
    // The destroyed child must not turn up among the roots on its way out.
    EXPECT_EQ(scene.roots(), (std::vector<SceneObject*>{&p}));
}

struct Marker : Component {
    std::vector<std::string>* log = nullptr;
    std::string label;
    void onCreate() override {
        // Everything the builder made is in place when the first component is created.
        const SceneObject* top = &object();
        while (top->name() != "rider") top = top->parent();
        log->push_back(label + " created, root children " + std::to_string(top->childCount()) + ", x " +
                       std::to_string(static_cast<int>(object().localPosition().x)));
    }
};

TEST_F(SceneTest, PrefabCloneBuildsAFreshHierarchyAndCreatesComponentsAfterIt) {
    std::vector<std::string> log;
    Prefab rider{"rider", [&](SceneObject& root) {
                     root.addComponent<Marker>().log = &log;
                     root.getComponent<Marker>()->label = "root";
                     SceneObject& wheel = root.scene().create("wheel", &root);
                     auto& m = wheel.addComponent<Marker>();
                     m.log = &log;
                     m.label = "wheel";
                     wheel.setLocalPosition({3, 0, 0});
                     root.scene().create("seat", &root);
                 }};
    SceneObject& parent = scene.create("group");
    parent.setLocalPosition({100, 0, 0});
    SceneObject& a = instantiate(scene, rider, &parent);
    EXPECT_EQ(log,
              (std::vector<std::string>{"root created, root children 2, x 0", "wheel created, root children 2, x 3"}));
    EXPECT_EQ(a.name(), "rider");
    EXPECT_EQ(a.parent(), &parent);
    EXPECT_TRUE(a.activeInHierarchy());

    // A second clone is its own hierarchy, whatever happened to the first.
    a.find("wheel")->setName("broken");
    a.setLocalScale({5, 5, 5});
    SceneObject& b = instantiate(scene, rider, Vector3{0, 0, 50}, Quaternion::euler(0, 90, 0));
    EXPECT_NE(&a, &b);
    ASSERT_NE(b.find("wheel"), nullptr);
    EXPECT_EQ(b.localScale(), Vector3::one());
    expectNear(b.position(), {0, 0, 50});
    expectNear(b.find("wheel")->position(), {0, 0, 47});

    Prefab hidden{"hidden", [](SceneObject& root) { root.addComponent<Marker>(); }, false};
    SceneObject& h = instantiate(scene, hidden);
    EXPECT_FALSE(h.activeSelf());
}

}  // namespace
}  // namespace engine
