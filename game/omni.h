// The race blackboard: static fields the components of the one scene read and write instead
// of holding references to one another. They live for the whole run; the bike component clears
// the race fields when it is created, enabled and disabled (the three reset functions below).
//
// Racer index 0 is the player ("myBike"), k = 1..7 the computer rider named "aiBike" + k.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
struct Texture;
}

namespace rovanta {

using FlagPicture = std::shared_ptr<const engine::Texture>;

struct omni {
    // Display name, country index and flag of each racer, by racer index. Created once and
    // written in place; the flag pictures are owned by the scene.
    static inline std::array<std::string, 8> naamKiList{};
    static inline std::array<int, 8> mulk{};
    static inline std::array<FlagPicture, 8> chanday{};
    static inline FlagPicture chooran{};

    // Live race position (1 = leading, 0 = not yet placed).
    static inline int momo = 0, nono = 0, popo = 0, koko = 0, nono2 = 0, popo2 = 0, koko2 = 0, momo2 = 0;
    // Finish position, copied from the live one when that racer's race ends (0 = not finished).
    static inline int myMomo = 0, myNono = 0, myPopo = 0, myKoko = 0, myNono2 = 0, myPopo2 = 0, myKoko2 = 0,
                      myMomo2 = 0;
    // Lap-line crossings, lap1 = the player.
    static inline int lap1 = 0, lap2 = 0, lap3 = 0, lap4 = 0, lap5 = 0, lap6 = 0, lap7 = 0, lap8 = 0;

    static inline bool waqaiRace = false;       // the player has been released and the race has not ended
    static inline bool mBool = false;           // true: the clock counts up and laps end the race
    static inline float meriSpeet = 0;          // the player's speed, bike speed unit
    static inline float yAngle = 0;             // degrees added to the chase camera's heading
    static inline float dis = 0;                // multiplier of the chase camera's distance
    static inline int zang = 0;                 // route point 150 ahead of the player's progress marker
    static inline int conter = 0, conter2 = 0;  // re-entry offsets of recycled traffic, route points

    // The fields of one racer by racer index 0..7. Reading outside that range gives 0; writing
    // there changes nothing and logs a line, so a rider whose name matches no row can never
    // overwrite another's position, finish place or lap count.
    static int livePosition(int racer);
    static int finishPosition(int racer);
    static int lap(int racer);
    static void setLivePosition(int racer, int value);
    static void setFinishPosition(int racer, int value);
    static void setLap(int racer, int value);
};

// The two orders in which the components test a name for its row. They differ only for a name
// that contains two of the racers' names, which the scene never gives.
enum class RacerOrder {
    positions,  // "aiBike1", "aiBike2", "aiBike3", "myBike", "aiBike4" ... "aiBike7"
    lapLine,    // "aiBike1" ... "aiBike7", then "myBike"
};
// The racer index of the first racer's name contained in `name`, tested in that order; -1 when
// none is.
int racerIndex(std::string_view name, RacerOrder order = RacerOrder::positions);

// What every bike component clears, player and computer riders alike.
void omniBikeCreated();   // mBool = true, waqaiRace = false, laps 0
void omniBikeEnabled();   // dis = 1, live and finish positions 0
void omniBikeDisabled();  // waqaiRace = false, laps 0

// Every field back to its value at application start: what a new race set-up and each scene
// test begin with, so one race never leaks into the next.
void omniReset();

}  // namespace rovanta
