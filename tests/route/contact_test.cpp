// The player's contact rules on `waypoint`: what the bike is told, when and with what.
#include <gtest/gtest.h>

#include "bike/bike_prefab.h"
#include "content/vehicles.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/memory_store.h"
#include "game/omni.h"
#include "route/contact_rules.h"
#include "route/near_miss_wala_kaam.h"
#include "route/waypoint.h"
#include "tests/support/message_log.h"

namespace rovanta {
namespace {

using engine::SceneObject;
using engine::Vector3;

// Both rolls are folded before they are compared, and then the size counts, not the sign. So 359
// against 10 becomes 1 against 10 and the other is at fault, while 340 against 20 becomes 20
// against 20 and nobody is.
TEST(ContactRules, TheOneLeaningMoreIsAtFaultAndRollsFoldAbove270) {
    struct Case {
        float mine, theirs;
        AtFault fault;
        const char* why;
    } cases[] = {
        {20, 10, AtFault::player, "the player leans more"}, {10, 20, AtFault::other, "the other leans more"},
        {15, 15, AtFault::nobody, "the same lean"},         {359, 10, AtFault::other, "359 is a slight lean of -1"},
        {271, 30, AtFault::player, "271 is -89"},           {340, 20, AtFault::nobody, "-20 and 20 lean as much"},
    };
    for (const Case& c : cases) EXPECT_EQ(leanContest(c.mine, c.theirs), c.fault) << c.why;
    EXPECT_EQ(foldRoll(359), -1);
    EXPECT_EQ(foldRoll(271), -89);
    // The border itself stays as it is: folding starts strictly above 270, so 270 is not turned
    // into -90.
    EXPECT_EQ(foldRoll(270), 270);
}

// The volume is the speed over 100, held at 1 from 100 upwards. The pay is a quarter of the speed
// with the fraction dropped: 120 gives 30, and 7.9 gives 1.975 and so 1.
TEST(ContactRules, CrashVolumeFollowsTheSpeedAndANearMissPaysAQuarter) {
    EXPECT_FLOAT_EQ(crashVolume(50), 0.5f);
    EXPECT_FLOAT_EQ(crashVolume(100), 1);
    EXPECT_FLOAT_EQ(crashVolume(180), 1);
    EXPECT_EQ(nearMissPay(120), 30);
    EXPECT_EQ(nearMissPay(3), 0) << "truncated";
    EXPECT_EQ(nearMissPay(7.9f), 1);
}

// What an object is told.
testsupport::MessageLog& listen(engine::SceneObject& o) {
    // The log writes each message in the order it came, with its argument if it has one and a
    // space after it, which is why the expected strings end in a space. A string that matches also
    // proves that no other listed message arrived in between.
    return o.addComponent<testsupport::MessageLog>("jhatka", "tPlusPlus", "specialSaza", "specialSazaMaaf",
                                                   "specialSazaRoad", "specialSazaRoadMaaf", "zbrdastiGameOver",
                                                   "nakhaTera");
}

// A bare bike with waypoint wired by hand, so a test can call its contact handlers directly and
// then run the clock. The members are built in the order they are declared: the engine has to come
// before the objects made in its scene, and each parent before its child.
class Contacts : public ::testing::Test {
protected:
    engine::Engine engine{1};
    SceneObject& bike = engine.scene().create("myBike");
    SceneObject& frame = engine.scene().create("MainBody", &bike);
    SceneObject& rider = engine.scene().create("rider", &frame);
    SceneObject& badge = engine.scene().create("bonusItem");
    waypoint* w = nullptr;
    testsupport::MessageLog* told = nullptr;

    Contacts() {
        engine.addSystem<engine::MemoryStore>();
        engine.addSystem<engine::PhysicsWorld>();
        // The omni values are shared by the whole program, so a speed or a running race left by
        // one test would otherwise reach the next.
        omniReset();
        rider.setPosition({1, 2, 3});
        badge.setActive(false);
        // The bike is inactive while its parts are added and the fields of waypoint are filled,
        // and is switched on as the last step, when nothing is left unset.
        bike.setActive(false);
        w = &bike.addComponent<waypoint>();
        told = &listen(bike);
        w->rb = &bike.addComponent<engine::Rigidbody>();
        w->ass = &bike.addComponent<engine::AudioSource>();
        w->crash = std::make_shared<engine::AudioClip>();
        w->banda = &rider;
        w->bonusItem = &badge;
        w->rd = {"ragdoll", [](SceneObject&) {}};
        bike.setActive(true);
    }
    // A traffic zone of a vehicle in `group`.
    engine::Collider& zone(const char* group) {
        // The group's name is all that tells one zone from another here: the same car7 under
        // janayWaliTraffic brings a penalty, under aanayWaliTraffic a head-on crash.
        SceneObject& g = engine.scene().create(group);
        SceneObject& v = engine.scene().create("car7", &g);
        v.setTag("janta");
        return v.addComponent<engine::BoxCollider>();
    }
    // Runs frames of 0.02 s, 50 to the second. The added half rounds to the nearest frame, so a
    // product that lands just under a whole number loses none; 0.75 s becomes 38 frames.
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 50 + 0.5f); ++i) engine.runFrame(0.02f);
    }
};

TEST_F(Contacts, ATrafficZoneCostsOnePenaltyFor0Point7SecondsAtAVolumeOfTheSpeed) {
    engine::Collider& car = zone("janayWaliTraffic");
    omni::meriSpeet = 50;
    w->onTriggerEnter(car);
    EXPECT_EQ(told->said(), "tPlusPlus specialSaza ");
    EXPECT_TRUE(w->thg);
    EXPECT_FLOAT_EQ(w->ass->volume, 0.5f);
    EXPECT_EQ(w->rb->constraints(), engine::constraints::freezeAll) << "locked";

    seconds(0.3f);
    // This entry must not restart the clocks either. Counted from here, the lock would last until
    // 0.8 s and the penalty until 1.0 s, but the checks below find them over at 0.6 s and 0.8 s
    // after the first entry.
    w->onTriggerEnter(car);
    EXPECT_EQ(told->said(), "tPlusPlus specialSaza ") << "a second entry within 0.7 s counts nothing";
    seconds(0.3f);
    EXPECT_EQ(w->rb->constraints(), engine::constraints::freezeRotationZ) << "0.5 s later only the roll stays locked";
    seconds(0.2f);
    EXPECT_EQ(told->said(), "tPlusPlus specialSaza specialSazaMaaf ");
    EXPECT_FALSE(w->thg);

    omni::meriSpeet = 170;
    // With thg cleared this entry counts again, and a speed of 170 reaches the cap on the volume.
    w->onTriggerEnter(car);
    EXPECT_FLOAT_EQ(w->ass->volume, 1);
}

TEST_F(Contacts, AHeadOnCrashEndsTheRaceOnceWithTheRagdollInTheRidersPlace) {
    engine::Collider& oncoming = zone("aanayWaliTraffic");
    w->onTriggerEnter(oncoming);
    EXPECT_EQ(told->said(), "") << "outside a race nothing happens";

    omni::waqaiRace = true;
    // Set by hand in place of a running penalty: thg blocks the crash even though the race is on.
    w->thg = true;
    w->onTriggerEnter(oncoming);
    EXPECT_EQ(told->said(), "") << "ignored while a zone penalty runs";
    w->thg = false;

    // A ragdoll of one limb, and the rider's look.
    w->rd = {"ragdoll",
             [](SceneObject& root) { root.scene().create("limb", &root).addComponent<engine::Rigidbody>(); }};
    auto& look = rider.addComponent<engine::MeshRenderer>();
    // The speed has to be there before the crash, which hands it to the ragdoll's limbs and then
    // brings the bike to rest.
    w->rb->setVelocity({0, 0, 30});
    w->onTriggerEnter(oncoming);
    EXPECT_EQ(told->said(), "zbrdastiGameOver ");
    ASSERT_TRUE(w->prd);
    EXPECT_EQ(w->prd->position(), Vector3(1, 2, 3));
    EXPECT_EQ(w->prd->child(0)->getComponent<engine::Rigidbody>()->velocity(), Vector3(0, 0, 30))
        << "thrown on at the bike's speed";
    EXPECT_EQ(w->rb->velocity(), Vector3::zero()) << "while the bike is held";
    EXPECT_FALSE(look.enabled()) << "the rider on the bike is hidden";
    w->onTriggerEnter(oncoming);
    EXPECT_EQ(told->said(), "zbrdastiGameOver ") << "only the first one counts";

    w->setEnabled(false);
    engine.runFrame(0.02f);
    EXPECT_FALSE(w->prd) << "the ragdoll goes with the component";
    EXPECT_TRUE(look.enabled()) << "and the rider is back";
    // Enabling the component clears aikDafa, the mark that made the second crash above count for
    // nothing, so a crash can end the next run too.
    w->setEnabled(true);
    EXPECT_FALSE(w->aikDafa) << "a new run";
}

// On the real bikes: the root's roll is held at 0 by the physics, the lean is drawn on the
// MainBody; a traffic vehicle's first child is a spinning wheel.
TEST_F(Contacts, TouchingARiderOrACarPunishesWhoeverLeansMoreOnTheRealBikes) {
    SceneObject& mine =
        engine::instantiate(engine.scene(), bikePrefab("myBike"), {0, 0, 0}, engine::Quaternion::identity());
    SceneObject& ai =
        engine::instantiate(engine.scene(), bikePrefab("aiBike3"), {2, 0, 0}, engine::Quaternion::identity());
    auto& contacts = mine.addComponent<waypoint>();
    auto& toldMine = listen(mine);
    auto& toldAi = listen(ai);
    // Leans the MainBody and leaves the root upright, since a lean read from the root would be 0
    // for both bikes.
    auto lean = [](SceneObject& b, float roll) { b.find("MainBody")->setLocalEulerAngles({0, 0, roll}); };
    // Builds the collision by hand: object is the part that was touched, body the root of the
    // vehicle it belongs to. The handler runs at once, so the messages can be checked without a
    // frame in between.
    auto touch = [&](SceneObject& part, SceneObject* body) {
        engine::Collision c;
        c.object = &part;
        c.body = body;
        contacts.onCollisionEnter(c);
    };

    lean(mine, 20);
    lean(ai, 359);  // -1
    touch(*ai.find("bodyCollider"), &ai);
    EXPECT_EQ(toldMine.said(), "specialSaza ") << "the player leans more";
    EXPECT_FLOAT_EQ(contacts.meraAngle, 20);
    EXPECT_NEAR(contacts.teraAngle, -1, 1e-3);
    // Long enough for the penalty to run out, so its closing message is logged here and does not
    // turn up in the next case.
    seconds(0.75f);
    EXPECT_EQ(toldMine.said(), "specialSaza specialSazaMaaf ");

    toldMine.calls.clear();
    lean(mine, 5);
    lean(ai, 271);  // -89
    // The sizes compared are 5 and 89, so this time both the penalty and its end go to the other
    // bike's root and the player is told nothing.
    touch(*ai.find("bodyCollider"), &ai);
    EXPECT_EQ(toldMine.said(), "");
    EXPECT_EQ(toldAi.said(), "specialSaza ") << "the rider leans more";
    seconds(0.75f);
    EXPECT_EQ(toldAi.said(), "specialSaza specialSazaMaaf ");

    // A car stands upright while its wheels spin.
    SceneObject& car =
        engine::instantiate(engine.scene(), trafficPrefab(TrafficKind::car, "car3", engine::Color::white()), {0, 0, 6},
                            engine::Quaternion::identity());
    SceneObject& carBody = *car.find("body");
    // The wheel is rolled to 70 as a trap: if the lean were taken from the body's first child, 12
    // against 70 would put the blame on the car.
    carBody.child(0)->setLocalEulerAngles({0, 90, 70});
    toldMine.calls.clear();
    lean(mine, 12);
    touch(carBody, &car);
    EXPECT_EQ(toldMine.said(), "specialSaza ") << "leaning into an upright car is the player's fault";
    EXPECT_NEAR(contacts.teraAngle, 0, 1e-3);
}

TEST_F(Contacts, BladesBarriersAndBumps) {
    SceneObject& blade = engine.scene().create("jeeraBlade0");
    blade.setTag("jeeraBlade");
    engine::Collision touch;
    touch.object = &blade;
    w->onCollisionEnter(touch);
    seconds(0.75f);
    EXPECT_EQ(told->said(), "specialSaza specialSazaMaaf ");

    told->calls.clear();
    touch.object = &engine.scene().create("coliderBarrier004");
    w->onCollisionEnter(touch);
    EXPECT_EQ(told->said(), "specialSazaRoad ");
    // The road penalty is a shorter one: its end has come within 0.25 s, where the blade's was
    // given 0.75 s.
    seconds(0.25f);
    EXPECT_EQ(told->said(), "specialSazaRoad specialSazaRoadMaaf ");

    told->calls.clear();
    SceneObject& bump = engine.scene().create("phudduKhaata02");
    // A bump comes in as a trigger, not a collision, and sends a single message with no closing
    // one to wait for.
    w->onTriggerEnter(bump.addComponent<engine::BoxCollider>());
    EXPECT_EQ(told->said(), "jhatka ");
}

TEST_F(Contacts, ANearMissPaysAQuarterOfTheSpeedHalfASecondLaterUnlessAZonePenaltyStarted) {
    SceneObject& volume = engine.scene().create("nearMiss");
    auto& near = volume.addComponent<nearMissWalaKaam>();
    near.target = &bike;
    bike.setPosition({5, 0, 5});
    // The volume takes its place from its target during a frame, so one has to run before the
    // position is checked.
    engine.runFrame(0.02f);
    EXPECT_EQ(volume.position(), bike.position() + Vector3::up()) << "it rides 1 above the bike";

    engine::Collider& car = zone("janayWaliTraffic");
    omni::waqaiRace = true;
    omni::meriSpeet = 120;
    near.onTriggerEnter(car);
    seconds(0.4f);
    EXPECT_EQ(told->said(), "");
    seconds(0.15f);
    EXPECT_EQ(told->said(), "nakhaTera 30 ");
    EXPECT_EQ(w->bamt, 30);
    EXPECT_TRUE(badge.activeSelf());
    // This is 1.7 s after the pass: the badge came on at about 0.5 s and its 1.1 s end at about
    // 1.6 s.
    seconds(1.15f);
    EXPECT_FALSE(badge.activeSelf()) << "the badge shows for 1.1 s";

    told->calls.clear();
    omni::meriSpeet = 3;
    // A quarter of 3 is cut to 0, and the message is still sent with that 0.
    near.onTriggerEnter(car);
    seconds(0.6f);
    EXPECT_EQ(told->said(), "nakhaTera 0 ");

    told->calls.clear();
    omni::meriSpeet = 120;
    near.onTriggerEnter(car);
    seconds(0.2f);
    // The zone is entered 0.2 s after the pass, before the pay falls due at 0.5 s. At 0.6 s the
    // log holds the penalty and no nakhaTera; the penalty's own end would come at 0.9 s.
    w->onTriggerEnter(car);  // then the zone itself: a penalty instead
    seconds(0.4f);
    EXPECT_EQ(told->said(), "tPlusPlus specialSaza ");

    // Once the player is home, a close pass shows no badge over the results.
    seconds(1);
    // The second just run let that penalty end, so its closing message is wiped here and thg no
    // longer holds back the next pay.
    told->calls.clear();
    omni::waqaiRace = false;
    // Still at 120, so the pay of 30 is told as before; with the race flag off it is the badge
    // alone that stays away.
    near.onTriggerEnter(car);
    seconds(0.6f);
    EXPECT_EQ(told->said(), "nakhaTera 30 ");
    EXPECT_FALSE(badge.activeSelf());
}

}  // namespace
}  // namespace rovanta
