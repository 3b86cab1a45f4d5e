// The sign-in to the platform's social services, on the race set-up object: asked for on the
// first frame when not signed in yet; the outcome changes nothing. Scores are never posted or
// read: "postScore" from the player's bike lands here and does nothing.
#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace engine {
class UiText;
}

namespace rovanta {

class leaderboard : public engine::Behaviour<leaderboard> {
public:
    static void describe(engine::Handlers<leaderboard>& h);
    // The config key of the leaderboard's identifier on the social service.
    static constexpr std::string_view leaderboard_rovanta = "social.leaderboard";

    engine::UiText* naam = nullptr;

    void login();
    void postScore(int /*value*/) {}
    void getScroe() {}
    void logOut() {}
    void onStart() override { login(); }
};

}  // namespace rovanta
