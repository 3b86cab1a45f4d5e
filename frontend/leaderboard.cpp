/*
 * Without a platform, or when already signed in, login asks for nothing; otherwise it passes a
 * callback that drops the result.
 */
#include "frontend/leaderboard.h"

#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/platform/platform.h"

namespace rovanta {

void leaderboard::describe(engine::Handlers<leaderboard>& h) { h.on(msg::postScore, &leaderboard::postScore); }

void leaderboard::login() {
    auto* platform = engine().system<engine::Platform>();
    if (!platform || platform->signIn().signedIn()) return;
    platform->signIn().signIn([](bool) {});
}

}  // namespace rovanta
