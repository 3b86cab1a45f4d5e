// The motorbike: the player's bike ("myBike") and every computer rider's ("aiBike" + k). Each
// physics step turns throttle, brakes, nitro and steering into wheel torque, braking, slip and
// steering on two wheel colliders it makes for itself; each frame it leans the visible body into
// turns and rears it up under nitro. Speeds are in the bike speed unit, m/s x 2.7.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "bike/bike_input.h"
#include "bike/bike_settings.h"
#include "bike/drivetrain.h"
#include "bike/wheel_component.h"
#include "content/level_screens.h"
#include "content/race_screens.h"
#include "content/riding_hud_canvas.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "game/ads_type.h"

namespace engine {
class AudioSource;
class Input;
class Material;
class MeshRenderer;
class Rigidbody;
struct WheelHit;
}  // namespace engine

namespace rovanta {

// A computer rider's pace cap and stuck recovery (bike_control_ai.cpp). The pace cap: a rider
// that has led the player for more than katha seconds is held to the player's speed. Drawn when
// the bike is enabled; pappu 1 (angreziBeat false) never caps.
struct AiRiderTuning {
    bool aigs = false;    // stuck recovery armed (5 s after the start signal)
    bool karoNa = false;  // stuck recovery locked for 5 s after each turn
    bool angreziBeat = false;
    int pappu = 0;
    float chuna = 0;  // seconds ahead of the player, running
    float katha = 0;
    float paan = 0;   // caution angle given while capped
    float patta = 0;  // caution angle given while not capped
};

// The jingles, the spoken lines and the sources they play on (bike_control_race.cpp).
struct RaceSounds {
    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;
    engine::AudioSource* assu = nullptr;    // background sound, turned down while racing
    engine::AudioSource* btnSfx = nullptr;  // button clicks, heard over the muted race
    engine::AudioSource* ass = nullptr;     // race jingles
    std::shared_ptr<engine::AudioClip> tun, tin, tunuNunu, jashan, puanPuan;
    engine::AudioSource* asource = nullptr;  // spoken announcements
    Clips intro, raceStart, bikeTakkar, sideWajji, gainPosition1, gainPosition2, gainPosition3;
    std::shared_ptr<engine::AudioClip> safe1;
};

// The level challenge being played on track 2 (bike_control_level.cpp).
struct LevelChallenge {
    bool poplu = false;        // the level HUD is shown
    int level = 0;             // the level played, from the stored "bwglvl"
    bool twl = true;           // a time level (or a collision level)
    float givenTime = 0;       // time limit, seconds
    int givenTakkar = 0;       // collisions allowed
    bool aaaaaa = false;       // the level was failed
    bool levelJudged = false;  // the judgement of this race is in (aaaaaa and reward tell it)
};

// The camera rig and the rider model of the player's bike; every one of them may be missing.
struct RiderRig {
    engine::ObjectRef item;        // the race set-up object (the camera rig); its child 1 is the camera
    engine::ObjectRef vrCam;       // the VR camera, whose local pitch is the head-pitch throttle
    engine::ObjectRef vrUi;        // VR HUD with three children toggled by the camera change
    engine::ObjectRef sajjaHaath;  // the rider's right hand (twists the throttle)
    engine::ObjectRef bandar;      // the rider model
    engine::MeshRenderer* bandarKiKhaal = nullptr;            // the rider's skin
    std::shared_ptr<engine::Material> khokhla, waqaiKhokhla;  // skin in third and first person
    engine::ObjectRef bady, asliBady;                         // body shown in first person, full body in third
    engine::ObjectRef haathoHaath;                            // hidden on every camera change
    engine::ObjectRef optp, optp222;                          // the look helpers "Zorvat" and "Quenli"
};

// The player's display mode and control, the on-screen buttons held, and the tilt look
// (bike_control_input.cpp).
struct RiderInput {
    // The development configuration: keyboard axes instead of the player's devices.
    bool developmentEditor = false;
    bool osc = false;           // on-screen buttons in use
    bool fazulControl = false;  // VR head-pitch control in use
    bool smode = false;         // simple display mode (set when the countdown ends)
    bool fpc = false;           // first-person camera
    bool canChange = false;     // a camera change is in progress
    bool suthan = false;        // accelerate button held
    bool tambi = false;         // brake button held
    float xAngle = 0;           // VR camera pitch, degrees in (-180, 180]
    float maror = 0;            // smoothed throttle of the right hand
    float angle_x = 0, asliMuwaad = 0, prez = 0;
    engine::Vector3 hilaoJulao;  // device acceleration of the previous step
};

class BikeControl : public engine::Behaviour<BikeControl> {
public:
    static void describe(engine::Handlers<BikeControl>& h);

    // --- scene values ----------------------------------------------------------------------
    ControlMode controlMode = ControlMode::simple;
    BikeSetting bikeSetting;
    BikeWheels bikeWheels;
    BikeLights bikeLights;
    BikeSounds bikeSounds;
    BikeParticles bikeParticles;
    bool activeControl = true;  // the bike takes input at all
    engine::ObjectRef nossii;   // the nitro flame (player's bike only)
    // Replaces the control mode's own reading when set: scripted drivers in tests and the test
    // ride. The player's devices (simple) and the link's remote riders (touch) need none.
    BikeInputSource* inputSource = nullptr;
    bool skidMarks = true;  // give each wheel collider a skid mark

    // --- drivetrain state --------------------------------------------------------------------
    float accel = 0;  // -1 .. 1, negative is the foot brake
    bool brake = false;
    bool shift = false;
    float steer = 0;
    float speed = 0;
    int currentGear = 0;
    bool NeutralGear = true;
    float motorRPM = 0;
    float wantedRPM = 0;
    float curTorque = 100;
    float powerShift = 100;
    bool shifmotor = false;
    bool shifting = false;
    float slip = 0;
    float w_rotate = 0;
    bool Backward = false;
    float shiftDelay = 0;  // seconds since the scene was loaded
    float shiftTime = 0;
    float Pitch = 0, PitchDelay = 0;
    bool grounded = true;
    bool crash = false;
    float Wheelie = 0;
    float MotorRotation = 0;
    float steer2 = 0;
    float flipRotate = 0;
    engine::Quaternion SteerRotation;
    std::array<engine::ObjectRef, 4> Particle;  // wheel effects, made on first need

    // Race end: the inputs are left as the end sequence set them.
    bool gEnd = false;
    // Written from outside in control mode touch (remote riders of a link race).
    float accelFwd = 0, accelBack = 0, steerAmount = 0;
    // Written by the computer rider's driver through Move.
    float accel_ai = 0, steer_ai = 0;
    bool brake_ai = false;

    // --- computer riders (bike_control_ai.cpp) -------------------------------------------------
    engine::ObjectRef pmln;  // marker shown on a computer rider while it races
    AiRiderTuning ai;

    void brakeLao();    // hold-brake request: full braking until released
    void raceDo();      // release: throttle again (and nitro one time in three)
    void abNaPhasna();  // arms the stuck recovery
    void naKaroNa();    // unlocks it
    // The start signal for a computer rider: its driver starts, the stuck recovery arms 5 s later.
    void aiRelease();
    // The end of a bike's race: finish place frozen, full braking; a computer rider's route and
    // driver stop and its marker hides.
    void gameEnd();

    // --- race flow (bike_control_race.cpp) -----------------------------------------------------
    // On for the bikes of the game's races. Off (the free ride, the test ride, fixtures) a bike
    // has no countdown, clock, announcements or results: whoever sets it up starts the ride.
    bool raceFlow = false;
    float taem = 0;                       // race clock, seconds: counts up (omni::mBool) or down (the allowance)
    int langar = 3;                       // laps of this race, from the stored "langar" when enabled
    int p = 0, prep = 0;                  // the player's position this step and after the previous one
    float ftime = 0;                      // seconds the player has led without a break
    bool canTakreer = false;              // an announcement plays or blocks the next
    bool rrace = false;                   // this bike's race is running
    bool takkar = false;                  // collision penalty active
    bool brak = false;                    // hold-brake request
    int takkarHappen = 0;                 // collisions this race
    int nakhra = 0;                       // near-miss bonus this race
    float goPos = 0;                      // final place of a link race
    int reward = 0;                       // cash the last lap race paid
    float finishTime = 0;                 // the race's time when this bike's race ended, seconds (0: not ended)
    engine::Vector3 asliPos, asliRot;     // start pose of the player's bike (world; Euler degrees)
    RaceScreens screens;                  // one set on the race canvas, for every player's bike
    engine::ObjectRef sUi;                // the riding HUD, shown at the go signal in simple mode
    engine::ObjectRef pepsi, kachuKooma;  // the on-screen button set; track 1's opening
    RaceSounds raceSounds;
    engine::ObjectRef adsManager;  // the object "AdsManager", looked up until found

    engine::Sequence countKaro();  // the countdown and the release
    void chaaluKar();              // restarts the countdown
    void chalBhaiBassKar();        // the release
    void navaNavelaLaap();         // the lap line's new lap
    void setLapTaem();
    void specialSaza();
    void specialSazaMaaf();
    void specialSazaRoad();
    void specialSazaRoadMaaf();
    void jhatka();  // camera shake
    void tPlusPlus();
    void nakhaTera(int amount);
    void zbrdastiGameOver();
    void mpGameOver(float mpPos);
    void okHoGya();   // announcements free again
    void poonPoon();  // results-board refresh
    void ShowAds(AdsType kind);
    // Seconds since the go signal, the same start for every bike of a race (0 before it); stops
    // at the bike's race end.
    float raceClock() const;

    // --- levels: the level challenges of track 2 (bike_control_level.cpp) -----------------------
    // The level is set when the player's bike is enabled on track 2 (the rules are in
    // level_rules.h); only track 2's bike has the level screens.
    LevelChallenge challenge;
    LevelScreens levelScreens;

    // --- rider input and cameras (bike_control_input.cpp) ---------------------------------------
    RiderRig riderRig;
    RidingHudObjects hud;  // the bike writes speedTxt, speedText, GearText and tachometerNeedle
    RiderInput riderInput;

    // On-screen button relays and the camera toggle, also reached by named message.
    void rrrr();
    void rroo();
    void ssss();
    void ssoo();
    void bbbb();
    void bboo();
    void rree();
    void mko();
    void camChange();
    void moodChange();
    void karoCamChange();

    // --- operations --------------------------------------------------------------------------
    void ShiftUp();
    void ShiftDown();
    // Stored upgrade levels of the player's bike, applied in the order setNos, setHandling,
    // setEngine; a stored level outside 0..2 leaves the setting as it is.
    void setEngine();
    void setHandling();
    void setNos();
    // Computer riders' input; the hand brake is not used.
    void Move(float steering, float accel_, float footbrake, float handbrake);

    const WheelComponent& frontWheel() const { return wheels_[0]; }
    const WheelComponent& rearWheel() const { return wheels_[1]; }
    engine::Rigidbody* body() const { return body_; }
    bool isPlayer() const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onCollisionEnter(const engine::Collision& collision) override;

private:
    WheelComponent makeWheel(engine::ObjectRef wheel, engine::ObjectRef axle, bool drive, float maxSteer);
    void readInputs();
    // bike_control_ai.cpp
    static void describeAi(engine::Handlers<BikeControl>& h);
    void readAiInputs();
    void aiEnable();         // the tuning draws, when enabled
    void aiFrame(float dt);  // pace cap and stuck recovery of a computer rider
    void paceCap(float dt);
    void stuckRecovery();
    void holdBrakeRelease();  // first thing in every physics step
    int storedTrack() const;
    // bike_control_race.cpp
    static void describeRace(engine::Handlers<BikeControl>& h);
    void raceEnable();   // every bike, when enabled
    void raceDisable();  // and when disabled: the race flags cleared
    void playerRaceEnable(int track);
    void raceStepBefore(float dt);  // the player's clock and position, before the inputs
    void raceStepAfter();           // the position read again into prep
    void playerRaceEnd();           // the player's part of gameEnd
    bool announce(float block, const std::shared_ptr<engine::AudioClip>& clip);
    void gainPos(int position);
    void tareefKaro();
    engine::Sequence nayaLap();
    engine::Sequence timeGya();
    void muteTheRace();  // the race goes quiet at its end; the buttons still click while sound is on
    engine::Sequence bandKaro();
    engine::Sequence basBhaiBas();
    void writeStanding();             // the clocks of the place, lap and clock panel
    const BikeControl* racer(int k);  // computer rider k ("aiBike" + k), found once
    std::array<engine::ObjectRef, 8> racers_;
    double goAt_ = -1;  // game clock of the go signal (-1: not yet known)
    // bike_control_level.cpp
    void levelSetUp();                 // inside the player's enable on track 2
    engine::Sequence showObjective();  // the objective panel through the countdown
    void levelHud();
    engine::Sequence levelHudEachFrame();  // from the go until the level ends
    engine::Sequence levelEnd();           // the judgement and the level result sequence
    int countdownId_ = -1;
    // bike_control_input.cpp
    static void describeInput(engine::Handlers<BikeControl>& h);
    void controlSetUp();     // the player's bike, when enabled
    void controlTearDown();  // the player's bike, when disabled
    void simpleInputs();     // path A or B
    void pathA(engine::Input* input);
    void pathB(engine::Input* input);
    void touchInputs(engine::Input* input);
    void writeHud(bool withKph);
    void tiltLook(engine::Input* input);
    void playerFrame(float dt);
    engine::SceneObject* rigCamera() const;  // child 1 of item
    // The pitch (degrees, nose down positive) of the road under the wheels along the bike's
    // heading; `current` when no wheel touches.
    float roadPitch(float current) const;
    static constexpr float kPitchFollow = 12;        // 1/s: how fast the body settles to the road's slope
    engine::Vector3 tyreContact_{0, -0.85f, -0.7f};  // rear tyre on the road, bike's frame
    void updateBrakeLights();
    void updateGearbox();
    float wheelStep(int index, float dt);  // returns the drive wheel's revolution sample
    void applyTorqueAndSteering(float efficiency);
    void updateEngineSound();
    void surfaceEffects(int index, const engine::WheelHit& hit, float dt);
    engine::SceneObject* wheelEffect(int index);
    void keepUpright(float dt);
    float timeNow() const;

    engine::Rigidbody* body_ = nullptr;
    std::array<WheelComponent, 2> wheels_{};
};

}  // namespace rovanta
