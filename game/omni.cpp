#include "game/omni.h"

namespace rovanta {

namespace {
int pick(int racer) { return racer >= 0 && racer < 8 ? racer : 0; }
}  // namespace

int& omni::livePosition(int racer) {
    static const std::array<int*, 8> fields{&momo, &nono, &popo, &koko, &nono2, &popo2, &koko2, &momo2};
    return *fields[pick(racer)];
}

int& omni::finishPosition(int racer) {
    static const std::array<int*, 8> fields{&myMomo,  &myNono,  &myPopo,  &myKoko,
                                            &myNono2, &myPopo2, &myKoko2, &myMomo2};
    return *fields[pick(racer)];
}

int& omni::lap(int racer) {
    static const std::array<int*, 8> fields{&lap1, &lap2, &lap3, &lap4, &lap5, &lap6, &lap7, &lap8};
    return *fields[pick(racer)];
}

namespace {
void clearLaps() {
    for (int k = 0; k < 8; ++k) omni::lap(k) = 0;
}
}  // namespace

void omniBikeCreated() {
    omni::mBool = true;
    omni::waqaiRace = false;
    clearLaps();
}

void omniBikeEnabled() {
    omni::dis = 1;
    for (int k = 0; k < 8; ++k) {
        omni::livePosition(k) = 0;
        omni::finishPosition(k) = 0;
    }
}

void omniBikeDisabled() {
    omni::waqaiRace = false;
    clearLaps();
}

}  // namespace rovanta
