/*
 * Gives the separately named race fields of omni an index, so callers can work with racers 0..7
 * instead of field names. Three tables hold the addresses of the live positions, finish positions
 * and lap counts, and the accessors reach them through a range-checked read or write. racerIndex
 * turns an object's name into such an index, or into -1, which the accessors tolerate. The bike
 * functions each clear only part of the state, while omniReset clears all of it.
 */
#include "game/omni.h"

#include "engine/core/log.h"

namespace rovanta {

namespace {

constexpr std::array<int*, 8> kLive{&omni::momo,  &omni::nono,  &omni::popo,  &omni::koko,
                                    &omni::nono2, &omni::popo2, &omni::koko2, &omni::momo2};
constexpr std::array<int*, 8> kFinish{&omni::myMomo,  &omni::myNono,  &omni::myPopo,  &omni::myKoko,
                                      &omni::myNono2, &omni::myPopo2, &omni::myKoko2, &omni::myMomo2};
// The field number is one above the racer index: lap1 belongs to index 0, the player, and lap8 to
// index 7.
constexpr std::array<int*, 8> kLap{&omni::lap1, &omni::lap2, &omni::lap3, &omni::lap4,
                                   &omni::lap5, &omni::lap6, &omni::lap7, &omni::lap8};

bool inRange(int racer) { return racer >= 0 && racer < 8; }

int read(const std::array<int*, 8>& fields, int racer) {
    return inRange(racer) ? *fields[static_cast<std::size_t>(racer)] : 0;
}

void write(const std::array<int*, 8>& fields, const char* what, int racer, int value) {
    if (!inRange(racer)) {
        engine::log("omni: no racer {} for {} {}", racer, what, value);
        return;
    }
    *fields[static_cast<std::size_t>(racer)] = value;
}

void clearLaps() {
    for (int* lap : kLap) *lap = 0;
}

}  // namespace

int omni::livePosition(int racer) { return read(kLive, racer); }
int omni::finishPosition(int racer) { return read(kFinish, racer); }
int omni::lap(int racer) { return read(kLap, racer); }
void omni::setLivePosition(int racer, int value) { write(kLive, "position", racer, value); }
void omni::setFinishPosition(int racer, int value) { write(kFinish, "finish place", racer, value); }
void omni::setLap(int racer, int value) { write(kLap, "lap count", racer, value); }

// Matches by substring, so "aiBike3(Clone)" still gives 3, and the first row that fits wins. A
// name holding both "myBike" and "aiBike5" gives 0 in the positions order but 5 in the lapLine
// order.
int racerIndex(std::string_view name, RacerOrder order) {
    struct Row {
        const char* name;
        int index;
    };
    static constexpr Row positions[] = {{"aiBike1", 1}, {"aiBike2", 2}, {"aiBike3", 3}, {"myBike", 0},
                                        {"aiBike4", 4}, {"aiBike5", 5}, {"aiBike6", 6}, {"aiBike7", 7}};
    static constexpr Row lapLine[] = {{"aiBike1", 1}, {"aiBike2", 2}, {"aiBike3", 3}, {"aiBike4", 4},
                                      {"aiBike5", 5}, {"aiBike6", 6}, {"aiBike7", 7}, {"myBike", 0}};
    for (const Row& row : order == RacerOrder::positions ? positions : lapLine) {
        if (name.find(row.name) != std::string_view::npos) return row.index;
    }
    return -1;
}

void omniBikeCreated() {
    omni::mBool = true;
    omni::waqaiRace = false;
    clearLaps();
}

void omniBikeEnabled() {
    omni::dis = 1;
    for (int* p : kLive) *p = 0;
    for (int* p : kFinish) *p = 0;
}

void omniBikeDisabled() {
    omni::waqaiRace = false;
    clearLaps();
}

void omniReset() {
    omni::naamKiList.fill({});
    omni::mulk.fill(0);
    omni::chanday.fill({});
    omni::chooran = {};
    for (int* p : kLive) *p = 0;
    for (int* p : kFinish) *p = 0;
    clearLaps();
    omni::waqaiRace = false;
    omni::mBool = false;
    omni::meriSpeet = 0;
    omni::yAngle = 0;
    // At 0 the chase camera keeps no distance behind its target; omniBikeEnabled sets the working
    // value 1.
    omni::dis = 0;
    omni::zang = 0;
    omni::conter = 0;
    omni::conter2 = 0;
}

}  // namespace rovanta
