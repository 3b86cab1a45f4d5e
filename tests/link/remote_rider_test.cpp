// A remote rider in the game's real scene, on every track, following what another phone
// relays: the other phone is an object moved along a path, sending its positions through the
// real position sender (ten a second, only after half a metre), and the controller app's relay
// is the datagram queue that the host drains one datagram per physics step.
//
// Bounds, for the default ten packets a second from 60 frames a second:
// - Lead: never ahead of the other phone's rider (2 cm for rounding): it goes only as far as the
//   newest relayed position.
// - Lag: at most where the other rider was kLag earlier, less the sender's half metre (a rider
//   that moved less than that since its last packet is not relayed). A packet leaves every 7
//   frames at most (0.117 s); the rider takes 1.2 of that to ride to it (0.14 s), a packet
//   waits up to a frame and a step to be handed over (0.037 s), and the rider is seen where the
//   last physics step put it (0.02 s): 0.2 s (measured: 0.195 s), so kLag is 0.25 s.
// - Across the path: 10 cm. It rides the chords between relayed positions; in a 60 m bend at
//   15 m/s a chord of 2 m lies 1 cm inside the arc.
// - Heading within 5 degrees of the path's, and the lean of the turn: atan(v^2 / (R g)), 21
//   degrees in that bend, 0 on a straight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "bike/bike_control.h"
#include "content/race_screens.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "link/link_protocol.h"
#include "link/network_handler.h"
#include "link/udp_receive_transform.h"
#include "link/udp_receiver.h"
#include "link/udp_sender_transform.h"
#include "race/bike_info.h"
#include "tests/link/link_host.h"

namespace rovanta {
namespace {

using engine::Vector3;

constexpr float kLag = 0.25f;        // seconds of the other rider's travel
constexpr float kSenderStep = 0.5f;  // metres the sender lets pass unsent
constexpr float kAcross = 0.1f;      // metres
constexpr float kHeading = 5;        // degrees
constexpr float kDt = 1.0f / 60.0f;  // the fixture's frame

// A path in the slot's frame (x to the right of the grid, z along it), by distance ridden.
using Path = std::function<Vector3(float)>;

Vector3 straight(float s) { return {0, 0, s}; }

// 10 m straight, then a bend of radius 60 m to the right through 60 degrees, then straight.
Vector3 rightBend(float s) {
    constexpr float kIn = 10, kR = 60, kTurn = engine::kPi / 3;
    if (s < kIn) return {0, 0, s};
    const float theta = std::min((s - kIn) / kR, kTurn);
    const Vector3 end{kR - kR * std::cos(theta), 0, kIn + kR * std::sin(theta)};
    const float beyond = s - kIn - kR * kTurn;
    return beyond <= 0 ? end : end + Vector3{std::sin(kTurn), 0, std::cos(kTurn)} * beyond;
}

// 30 m straight, then 40 m further and 4 m aside at once (a respawn), and on straight.
Vector3 jumpAhead(float s) { return s < 30 ? Vector3{0, 0, s} : Vector3{4, 0, s + 40}; }

struct Ride {
    const char* name;
    char16_t id;  // the slot's digit: slot 1 rides beside the player's bike
    Path path;
    float top;      // m/s, reached at 6 m/s²
    float brakeAt;  // seconds, then 8 m/s² down to a stop
    float seconds;
    float bendFrom, bendTo;  // the phone's distance in which the rider leans into the bend
};

const Ride kRides[] = {
    {"straight", u'1', straight, 20, 1e9f, 5, 0, 0},
    {"bend", u'2', rightBend, 15, 1e9f, 7, 30, 55},
    {"stop", u'3', straight, 15, 4, 8, 0, 0},
    {"jump", u'4', jumpAhead, 15, 1e9f, 5, 0, 0},
};

// The other phone: an object on the path with the real position sender; what it sends is
// relayed to the game as rider packets.
struct Phone {
    engine::FakeDatagramNetwork net;
    engine::SceneObject* object;
    std::size_t relayed = 0;

    Phone(engine::Scene& scene, Vector3 at) : object(&scene.create("phone")) {
        object->setPosition(at);
        object->addComponent<UdpSenderTransform>().network = &net;
    }
    void relay(UdpReceiver& receiver, char16_t id) {
        const auto sent = net.sent();
        for (; relayed < sent.size(); ++relayed) {
            const auto rider = link::riderPacket(id, *link::readPositionPacket(sent[relayed].bytes));
            receiver.pQueue.push({testlink::kApp, 2002, rider});
        }
    }
};

float flatAngle(Vector3 a, Vector3 b) { return engine::angle(Vector3{a.x, 0, a.z}, Vector3{b.x, 0, b.z}); }

void ride(testlink::LinkHost& t, int map, const Ride& r) {
    SCOPED_TRACE(std::string(r.name) + " on map " + std::to_string(map));
    const int slot = link::GetNumInString(std::string("Player_") + static_cast<char>(r.id));
    const Vector3 spawn = t.host->map_spawns[static_cast<std::size_t>(map)].positions[static_cast<std::size_t>(slot)];
    const engine::SceneObject& start = *t.scene.world.tracks[static_cast<std::size_t>(map)].playerStart;
    Vector3 forward = start.forward();
    forward.y = 0;
    forward = forward.normalized();
    const Vector3 right = engine::cross(Vector3::up(), forward);
    const auto world = [&](Vector3 local) { return spawn + right * local.x + forward * local.z; };
    const auto tangent = [&](float s) { return world(r.path(s + 0.5f)) - world(r.path(s)); };

    // The path as legs of 25 cm, for the point nearest the rider; no leg joins the two sides
    // of a jump.
    constexpr float kLeg = 0.25f;
    std::vector<Vector3> samples;
    for (float s = 0; s < r.top * r.seconds + 10; s += kLeg) samples.push_back(world(r.path(s)));
    const auto nearest = [&](Vector3 p, float& across) {
        float best = 0;
        across = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
            const Vector3 leg = samples[i + 1] - samples[i];
            if (leg.length() > 2 * kLeg) continue;
            const float u = std::clamp(engine::dot(p - samples[i], leg) / engine::dot(leg, leg), 0.0f, 1.0f);
            const float d = engine::distance(samples[i] + leg * u, p);
            if (d < across) across = d, best = (static_cast<float>(i) + u) * kLeg;
        }
        return best;
    };

    Phone phone(t.engine.scene(), spawn);
    UdpReceiver& receiver = *t.host->receiver_;
    engine::SceneObject* player = t.scene.bikes[static_cast<std::size_t>(map)];
    const Vector3 playerAt = player->position();
    std::vector<float> ridden;  // the phone's distance, by frame
    float s = 0, v = 0;
    engine::SceneObject* rider = nullptr;
    float worstLead = -1e9f, worstLag = -1e9f, worstAcross = 0, worstHeading = 0;
    int leaning = 0;
    for (int frame = 0; frame < static_cast<int>(r.seconds / kDt); ++frame) {
        const float time = static_cast<float>(frame) * kDt;
        v = time < r.brakeAt ? std::min(r.top, v + 6 * kDt) : std::max(0.0f, v - 8 * kDt);
        s += v * kDt;
        ridden.push_back(s);
        phone.object->setPosition(world(r.path(s)));
        t.frames(1);
        phone.relay(receiver, r.id);
        if (!rider) {
            for (const engine::ObjectRef& ref : t.host->players_list.value_or(std::vector<engine::ObjectRef>{})) {
                const auto* f = ref ? ref->getComponent<UdpReceiveTransform>() : nullptr;
                if (f && f->player_number == slot) rider = ref.get();
            }
            continue;
        }
        float across = 0;
        const float at = nearest(rider->position(), across);
        const auto back = static_cast<std::size_t>(std::max(0, frame - static_cast<int>(kLag / kDt)));
        worstLead = std::max(worstLead, at - s);
        worstLag = std::max(worstLag, ridden[back] - kSenderStep - at);
        worstAcross = std::max(worstAcross, across);
        const auto* body = rider->getComponent<engine::Rigidbody>();
        EXPECT_LT(body->velocity().length(), r.top * 1.5f + 2) << "frame " << frame;  // no fling
        if (at > 2 && v > 1) worstHeading = std::max(worstHeading, flatAngle(rider->forward(), tangent(at)));

        const auto& follow = *rider->getComponent<UdpReceiveTransform>();
        const float roll = engine::deltaAngle(0, rider->find("MainBody")->localEulerAngles().z);
        EXPECT_NEAR(roll, follow.steer_angle * -30, 0.5f);
        if (s > r.bendFrom && s < r.bendTo) {
            ++leaning;
            EXPECT_NEAR(follow.steer_angle, std::atan(15.0f * 15.0f / (60 * 9.81f)) * engine::kRad2Deg / 30, 0.15f)
                << "s " << s;
        } else if (r.bendTo == 0 && time > 2.5f) {
            EXPECT_LT(std::abs(follow.steer_angle), 0.05f) << "s " << s;
        }
    }
    ASSERT_TRUE(rider);
    EXPECT_LT(worstLead, 0.02f);
    EXPECT_LT(worstLag, 0);
    EXPECT_LT(worstAcross, kAcross);
    EXPECT_LT(worstHeading, kHeading);
    EXPECT_EQ(leaning > 0, r.bendTo > 0);
    // The player's bike, standing at its start, is not touched.
    EXPECT_LT(
        engine::distance(Vector3{player->position().x, 0, player->position().z}, Vector3{playerAt.x, 0, playerAt.z}),
        0.05f);
    phone.object->destroy();
}

TEST(RemoteRider, FollowsTheRelayedLineOnEveryTrack) {
    for (int map = 0; map < 3; ++map) {
        testlink::LinkHost t;
        ASSERT_LT(static_cast<std::size_t>(map), t.scene.bikes.size());
        t.receive("Rovanta");
        t.receive(link::gameStartMessage(true, map, 0));
        t.seconds(1);  // the player's bike settles on its start
        for (const Ride& r : kRides) ride(t, map, r);
    }
}

// The standings of a link race are those of its riders: the player and the remote rider, whose
// moved body passes the checkpoints as a ridden one does. The player's label keeps its fixed
// "/8".
TEST(RemoteRider, RanksAmongTheLinkRaceRiders) {
    for (int map = 0; map < 3; ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        testlink::LinkHost t;
        t.receive("Rovanta");
        t.receive(link::gameStartMessage(true, map, 0));
        const auto m = static_cast<std::size_t>(map);
        const Vector3 spawn = t.host->map_spawns[m].positions[1];
        const Vector3 lift{0, spawn.y - t.scene.world.layouts[m].playerStart.position.y, 0};
        std::vector<Vector3> line{spawn};
        for (std::size_t k = 0; k < 3; ++k)
            line.push_back(t.scene.world.layouts[m].checkpoints[k].pose.position + lift);
        line.push_back(line[3] + (line[3] - line[2]).normalized() * 3);  // well through the third

        Phone phone(t.engine.scene(), spawn);
        UdpReceiver& receiver = *t.host->receiver_;
        t.seconds(1);
        phone.relay(receiver, u'1');
        t.seconds(1);
        ASSERT_EQ(t.riders(), 1u);
        const auto* info = (*t.host->players_list)[0]->getComponent<BikeInfo>();
        EXPECT_EQ(omni::momo, 2);  // level on nothing: both last of two
        EXPECT_EQ(info->position_, 2);
        EXPECT_EQ(t.scene.screens.pos->text, "2/8");

        for (std::size_t leg = 1; leg < line.size(); ++leg) {
            const Vector3 from = line[leg - 1], to = line[leg];
            const int frames = static_cast<int>(engine::distance(from, to) / 15 / kDt);
            for (int f = 1; f <= frames; ++f) {
                phone.object->setPosition(engine::lerp(from, to, static_cast<float>(f) / static_cast<float>(frames)));
                t.frames(1);
                phone.relay(receiver, u'1');
            }
        }
        t.seconds(1);
        EXPECT_EQ(info->points_, 2);
        EXPECT_EQ(info->position_, 1);
        EXPECT_EQ(omni::momo, 2);
        EXPECT_EQ(t.scene.screens.pos->text, "2/8");
    }
}

// A remote rider's engine sounds its relayed speed: it pulls higher the faster it rides, as a
// ridden bike does, and idles once it stands.
TEST(RemoteRider, ItsEngineFollowsTheRelayedSpeed) {
    testlink::LinkHost t;
    t.receive("Rovanta");
    t.receive(link::gameStartMessage(true, 0, 0));
    t.seconds(1);
    const Vector3 spawn = t.host->map_spawns[0].positions[1];
    const engine::SceneObject& start = *t.scene.world.tracks[0].playerStart;
    const Vector3 forward = Vector3{start.forward().x, 0, start.forward().z}.normalized();
    Phone phone(t.engine.scene(), spawn);
    UdpReceiver& receiver = *t.host->receiver_;
    float s = 0, v = 0;
    const BikeControl* bike = nullptr;
    const auto at = [&](float seconds, float accel) {
        for (int f = 0; f < static_cast<int>(seconds / kDt); ++f) {
            v = std::max(0.0f, v + accel * kDt);
            s += v * kDt;
            phone.object->setPosition(spawn + forward * s);
            t.frames(1);
            phone.relay(receiver, u'1');
            if (!bike && t.riders() == 1) bike = (*t.host->players_list)[0]->getComponentInChildren<BikeControl>(true);
        }
        EXPECT_TRUE(bike);
        return bike ? bike->Pitch : 0.0f;
    };
    const float slow = at(2, 5);  // 10 m/s
    const float fast = at(2, 5);  // 20 m/s
    EXPECT_GT(slow, 1.2f) << "riding, not idling";
    EXPECT_GT(fast, slow);
    EXPECT_GT(bike->bikeSounds.HighEngine->volume + bike->bikeSounds.LowEngine->volume,
              bike->bikeSounds.IdleEngine->volume);
    at(3, -8);
    at(2, 0);  // standing
    EXPECT_EQ(bike->Pitch, 1) << "standing, it idles";
    phone.object->destroy();
}

}  // namespace
}  // namespace rovanta
