// BikeControl: where the player's bike takes its throttle, brakes, nitro and steering from
// (control mode simple: on-screen buttons with tilt, gamepad, VR head pitch), the remote riders'
// inputs (control mode touch), the camera change between first and third person, the look
// helpers, the riding HUD it writes, and the extras of the player's frame tick.
#include <fmt/format.h>

#include <cmath>

#include "bike/bike_control.h"
#include "bike/rider_input.h"
#include "bike/riding_hud.h"
#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/store.h"
#include "engine/ui/ui_text.h"
#include "game/omni.h"
#include "game/stored_keys.h"

namespace rovanta {

using engine::clamp;
using engine::moveTowards;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Where the rig rests on the rider anchor in first person, and the camera inside the rig.
const Vector3 kSeat{0, 0.3f, -0.3f};
const Vector3 kCameraAtRest{0, -0.12f, 0};

void show(const engine::ObjectRef& ref, bool visible) {
    if (auto* o = ref.get(); o && o->activeSelf() != visible) o->setActive(visible);
}

void showChild(const engine::ObjectRef& ref, std::size_t index, bool visible) {
    if (auto* o = ref.get()) {
        if (auto* c = o->child(index); c && c->activeSelf() != visible) c->setActive(visible);
    }
}

engine::UiText* text(const engine::ObjectRef& ref) {
    auto* o = ref.get();
    return o ? o->getComponent<engine::UiText>() : nullptr;
}

}  // namespace

void BikeControl::describeInput(engine::Handlers<BikeControl>& h) {
    h.on(msg::rrrr, &BikeControl::rrrr)
        .on(msg::rroo, &BikeControl::rroo)
        .on(msg::ssss, &BikeControl::ssss)
        .on(msg::ssoo, &BikeControl::ssoo)
        .on(msg::bbbb, &BikeControl::bbbb)
        .on(msg::bboo, &BikeControl::bboo)
        .on(msg::rree, &BikeControl::rree)
        .on(msg::mko, &BikeControl::mko)
        .on(msg::camChange, &BikeControl::camChange)
        .on(msg::moodChange, &BikeControl::moodChange)
        .on(msg::karoCamChange, &BikeControl::karoCamChange);
}

SceneObject* BikeControl::rigCamera() const {
    auto* rig = riderRig.item.get();
    return rig ? rig->child(1) : nullptr;
}

// --- the on-screen buttons --------------------------------------------------------------------

// Accelerate and nitro are held apart: letting go of one never lets go of the other (a player
// who lets go of nitro at full throttle rides on at full throttle). Nitro alone also
// accelerates (buttonThrottle).
void BikeControl::rrrr() { riderInput.suthan = true; }
void BikeControl::rroo() { riderInput.suthan = false; }
void BikeControl::ssss() { shift = true; }
void BikeControl::ssoo() { shift = false; }
void BikeControl::bbbb() { riderInput.tambi = true; }
void BikeControl::bboo() { riderInput.tambi = false; }
void BikeControl::rree() { accel = -1; }
void BikeControl::mko() { engine::log("mko"); }

// --- cameras ----------------------------------------------------------------------------------

void BikeControl::camChange() {
    if (riderInput.canChange) return;
    riderInput.canChange = true;
    bool before = riderInput.fpc;
    riderInput.fpc = !riderInput.fpc;
    if (auto* store = engine().system<engine::Store>()) keys::write(*store, keys::fpc, before ? 1 : 0);
    karoCamChange();
    callLater(msg::moodChange, 0.1f);
}

void BikeControl::moodChange() { riderInput.canChange = false; }

void BikeControl::karoCamChange() {
    if (riderRig.bandarKiKhaal) {
        const auto& skin = riderInput.fpc ? riderRig.waqaiKhokhla : riderRig.khokhla;
        if (skin) riderRig.bandarKiKhaal->material = skin;
    }
    show(riderRig.bandar, true);
    if (riderRig.bady) {
        show(riderRig.bady, riderInput.fpc);
        show(riderRig.asliBady, !riderInput.fpc);
    }
    show(riderRig.haathoHaath, false);
    if (auto* rig = riderRig.item.get()) rig->send(riderInput.fpc ? msg::bandayDaPutarBan : msg::laawaris);
    showChild(riderRig.vrUi, 0, false);
    showChild(riderRig.vrUi, 2, !riderInput.fpc);
}

// --- set-up and tear-down of the player's bike ------------------------------------------------

void BikeControl::controlSetUp() {
    auto* store = engine().system<engine::Store>();
    const bool vr = store && keys::read(*store, keys::vMode) != 0;
    riderInput.fpc = vr;
    if (store) keys::write(*store, keys::fpc, vr ? 0 : 1);
    karoCamChange();
    if (vr) {
        riderInput.fazulControl = store && keys::read(*store, keys::fazulControl) == 0;
        riderInput.osc = false;
    } else {
        riderInput.osc = !store || keys::read(*store, keys::osc) == 0;
        riderInput.fazulControl = false;
    }

    // "Zorvat" starts at the camera's pose and then lives in the world; "Quenli" is the point
    // one unit ahead of it that the tilt look turns the camera towards.
    if (auto* camera = rigCamera(); camera && !riderRig.optp) {
        SceneObject& zorvat = scene().create("Zorvat", camera);
        SceneObject& quenli = scene().create("Quenli", &zorvat);
        quenli.setLocalPosition({0, 0, 1});
        zorvat.setParent(nullptr, true);
        riderRig.optp = &zorvat;
        riderRig.optp222 = &quenli;
    }
}

void BikeControl::controlTearDown() {
    cancelCalls();
    if (auto* camera = rigCamera()) {
        camera->setLocalPosition(kCameraAtRest);
        camera->setLocalRotation(Quaternion::identity());
    }
    if (auto* zorvat = riderRig.optp.get()) zorvat->destroy();
    riderRig.optp = {};
    riderRig.optp222 = {};
}

// --- the physics step's inputs -----------------------------------------------------------------

void BikeControl::simpleInputs() {
    auto* input = engine().system<engine::Input>();
    if (riderInput.osc && !riderInput.developmentEditor) {
        pathB(input);
    } else {
        pathA(input);
    }
}

// Gamepad, VR head pitch and the development keyboard.
void BikeControl::pathA(engine::Input* input) {
    const float horizontal = input ? input->axis("Horizontal") : 0.0f;
    const float tiltX = input ? input->acceleration().x : 0.0f;
    const bool gamepad = !riderInput.fazulControl || riderInput.smode;
    if (takkar) {
        brak = true;
        accel = -1;
        brake = true;
        steer = moveTowards(steer, riderInput.developmentEditor || gamepad ? horizontal : tiltX, kSteerStep);
    } else {
        accel = 0;
        shift = false;
        brake = false;
        if (crash) {
            steer = 0;
        } else if (riderInput.developmentEditor) {
            steer = moveTowards(steer, horizontal, kSteerStep);
            if (input) {
                accel = input->axis("Vertical");
                brake = rrace ? input->axis("Jump") > 0 : true;
                shift = input->key("left shift") || input->key("right shift");
            }
        } else if (gamepad) {
            steer = moveTowards(steer, horizontal, kSteerStep);
            if (input) {
                ThrottleAndBrake t =
                    gamepadThrottle(input->gamepadButton(0), input->gamepadButton(1), input->gamepadButton(3), rrace);
                accel = t.accel;
                brake = t.brake;
                shift = input->gamepadButton(2);
            } else {
                brake = !rrace;
            }
        } else if (rrace && !gEnd) {
            steer = moveTowards(steer, tiltX, kSteerStep);
            if (auto* head = riderRig.vrCam.get()) riderInput.xAngle = foldAngle(head->localEulerAngles().x);
            ThrottleAndBrake t = headPitchThrottle(riderInput.xAngle);
            accel = t.accel;
            brake = t.brake;
        }
    }
    writeHud(true);
}

// On-screen buttons with tilt steering, and the foot brake's key (no button: a keyboard's way
// back from a wall). The collision penalty does not hold the brakes here.
void BikeControl::pathB(engine::Input* input) {
    writeHud(false);
    ThrottleAndBrake t =
        buttonThrottle(riderInput.tambi, riderInput.suthan, shift, input && input->action("footBrake"));
    brake = t.brake;
    accel = t.accel;
    if (auto* kph = text(hud.speedTxt)) kph->text = speedWithUnit(std::round(speed));
    tiltLook(input);
    steer = moveTowards(steer, input ? input->acceleration().x : 0.0f, kSteerStep);
}

// Tilting the device pitches the first-person view a little; the camera eases towards the
// point "Quenli" one unit ahead of "Zorvat".
void BikeControl::tiltLook(engine::Input* input) {
    SceneObject* camera = rigCamera();
    SceneObject* zorvat = riderRig.optp.get();
    SceneObject* quenli = riderRig.optp222.get();
    if (!camera || !zorvat || !quenli) return;
    const float dt = engine().time().deltaTime;
    zorvat->setPosition(camera->position());
    if (riderInput.smode) {
        const Vector3 a = input ? input->acceleration() : Vector3{0, -1, 0};
        riderInput.angle_x = foldAngle(zorvat->localEulerAngles().x);
        riderInput.prez = a.z - riderInput.hilaoJulao.z;
        riderInput.asliMuwaad = riderInput.angle_x + riderInput.prez * -15;
        zorvat->setLocalRotation(
            Quaternion::euler(clamp(riderInput.asliMuwaad, -20.0f, 20.0f), camera->eulerAngles().y, 0));
        riderInput.hilaoJulao = a;
    }
    Quaternion look = Quaternion::lookRotation(quenli->position() - camera->position());
    camera->setRotation(engine::slerp(camera->rotation(), look, dt * 3));
}

void BikeControl::touchInputs(engine::Input* input) {
    accel = accelFwd != 0 ? accelFwd : accelBack;
    if (riderInput.developmentEditor) {
        steer = moveTowards(steer, input ? input->axis("Horizontal") : 0.0f, kSteerStep);
    } else {
        steer = moveTowards(steer, steerAmount, kRemoteSteerStep);
    }
}

// The speed, gear and tachometer of the riding HUD; the big number always, "KPH" on path A.
// Both readouts show the speed rounded once, so they never differ by one.
void BikeControl::writeHud(bool withKph) {
    const float shown = std::round(speed);
    if (withKph) {
        if (auto* kph = text(hud.speedTxt)) kph->text = speedWithUnit(shown);
    }
    if (auto* number = text(hud.speedText)) number->text = speedNumber(shown);

    GearLabel gear = gearLabel(bikeSetting.automaticGear, NeutralGear, currentGear, speed);
    if (auto* label = text(hud.GearText)) {
        label->text = gear.text;
        label->color = gearColor(gear.tone);
    }
    // At rest the first-person view returns to its seat. Only in first person: in third person
    // the rig hangs free in the world, and easing it towards the seat's place would drag the
    // chase camera's height towards the world's y = 0.3, under a raised road.
    if (bikeSetting.automaticGear && gear.text == "N" && riderInput.fpc) {
        if (auto* rig = riderRig.item.get()) {
            rig->setLocalRotation(Quaternion::identity());
            rig->setLocalPosition(engine::lerp(rig->localPosition(), kSeat, engine().time().deltaTime * 4));
        }
    }
    if (auto* needle = hud.tachometerNeedle.get())
        needle->setLocalRotation(Quaternion::euler(0, 0, -tachometerAngle(motorRPM)));
}

// --- the player's frame tick -------------------------------------------------------------------

void BikeControl::playerFrame(float dt) {
    auto* input = engine().system<engine::Input>();
    if (rrace) {
        riderInput.maror = engine::lerp(riderInput.maror, accel, dt);
        if (auto* hand = riderRig.sajjaHaath.get()) {
            Vector3 e = hand->localEulerAngles();
            hand->setLocalEulerAngles({riderInput.maror * -18 + 28, e.y, e.z});
        }
        omni::meriSpeet = speed;
        if (input && input->keyUp("escape")) {
            if (auto* rig = riderRig.item.get()) rig->send(msg::kuchHua);
        }
    }
    if (rrace && riderInput.smode && riderInput.osc) {
        const float tiltX = input ? input->acceleration().x : 0.0f;
        if (riderInput.fpc) {
            if (auto* rig = riderRig.item.get()) {
                Vector3 p = rig->localPosition();
                rig->setLocalPosition({tiltX / 5, p.y, motorRPM / -20000 - 0.3f});
                rig->setLocalRotation(Quaternion::euler(rig->localEulerAngles().x, tiltX * -5, tiltX * -17));
            }
        } else {
            omni::yAngle = tiltX * 17;
            omni::dis = motorRPM / 20000 + 1;
        }
    }
}

}  // namespace rovanta
