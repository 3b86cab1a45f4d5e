// BikeControl on track 2's level challenges: the level's set-up when the player's bike is
// enabled, the level HUD while it runs, and at the end the judgement and the level result
// sequence (banner, unlock and cash, then the next level in VR mode or a panel in simple mode).
// The numbers and texts are in level_rules.h.
#include "bike/bike_control.h"
#include "bike/level_rules.h"
#include "bike/race_rules.h"
#include "content/messages.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/store.h"
#include "engine/ui/ui_text.h"
#include "game/stored_keys.h"

namespace rovanta {

namespace {

void show(const engine::ObjectRef& ref, bool visible) {
    if (auto* o = ref.get()) o->setActive(visible);
}

void showChild(const engine::ObjectRef& ref, std::size_t index, bool visible) {
    auto* o = ref.get();
    if (auto* child = o ? o->child(index) : nullptr) child->setActive(visible);
}

void setText(engine::UiText* text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

void BikeControl::levelSetUp() {
    auto* store = engine().system<engine::Store>();
    challenge.level = store ? keys::read(*store, keys::bwglvl) : keys::bwglvl.fallback;
    const LevelObjective objective = levelObjective(challenge.level);
    challenge.poplu = true;
    challenge.twl = objective.timeLevel;
    challenge.givenTime = objective.givenTime;
    challenge.givenTakkar = objective.givenTakkar;
    challenge.aaaaaa = false;
    challenge.levelJudged = false;
    reward = 0;
    show(levelScreens.winPanel, false);
    setText(levelScreens.objectiveNum, objectiveNumText(challenge.level));
    setText(levelScreens.objectiveText, rovanta::objectiveText(objective));
    setText(levelScreens.ttiimmeeText, clockText(0));
    setText(levelScreens.takkarText, rovanta::takkarText(objective, 0));
    startSequence(showObjective());
}

// The countdown hides the panel as it starts; the level's objective stays up until the go.
engine::Sequence BikeControl::showObjective() {
    co_await engine::nextFrame();
    show(levelScreens.objectives, true);
    co_await engine::wait(3.9);
    show(levelScreens.objectives, false);
}

void BikeControl::levelHud() {
    setText(levelScreens.ttiimmeeText, clockText(taem));
    setText(levelScreens.takkarText,
            rovanta::takkarText({challenge.twl, challenge.givenTime, challenge.givenTakkar}, takkarHappen));
}

// The level HUD follows the clock each frame from the go; at the end it keeps the final time
// and collision count up under the result banner.
engine::Sequence BikeControl::levelHudEachFrame() {
    while (rrace && challenge.poplu) {
        levelHud();
        co_await engine::nextFrame();
    }
}

engine::Sequence BikeControl::levelEnd() {
    levelHud();
    const LevelJudgement verdict = judgeLevel(
        challenge.level, {challenge.twl, challenge.givenTime, challenge.givenTakkar}, taem, takkarHappen, nakhra);
    auto* store = engine().system<engine::Store>();
    muteTheRace();
    challenge.aaaaaa = !verdict.passed;
    reward = verdict.reward;
    challenge.levelJudged = true;
    showChild(screens.bwGame, 0, verdict.passed);
    showChild(screens.bwGame, 1, !verdict.passed);
    showChild(screens.bwGame, 2, verdict.passed);
    if (!verdict.passed) {
        engine::log("Level Failed");
        if (screens.goWhy) screens.goWhy->text = challenge.twl ? "Over the time limit" : "Too many collisions";
    } else {
        engine::log("Level Pass");
        auto* banner = screens.bwGame.get();
        auto* rewardLine = banner ? banner->child(2) : nullptr;
        if (auto* text = rewardLine ? rewardLine->getComponent<engine::UiText>() : nullptr)
            text->text = rewardText(reward);
        if (store) {
            keys::pay(*store, reward, challenge.level);
            if (auto* rig = riderRig.item.get()) rig->send(msg::postScore, keys::read(*store, keys::pakkiRozi));
        }
    }

    co_await engine::wait(1.0);
    show(screens.bwGame, true);

    co_await engine::wait(6.0);
    show(screens.bwGame, false);
    muteTheRace();
    auto* rig = riderRig.item.get();
    if (!riderInput.smode) {
        if (verdict.passed && challenge.level > 8) {
            if (rig) {
                rig->send(msg::b1);
                rig->send(msg::disableAi);
            }
            co_return;
        }
        if (verdict.passed && store) keys::write(*store, keys::bwglvl, challenge.level + 1);
        if (rig) rig->send(msg::restartGame);
        ShowAds(AdsType::showBanner);
    } else {
        show(verdict.passed ? levelScreens.winPanel : screens.goPanel, true);
        ShowAds(AdsType::hideBanner);
        ShowAds(AdsType::intertitial);
        ShowAds(AdsType::showBigBanner);
        if (verdict.passed) {
            if (rig) rig->send(msg::disableAi);
        } else {
            engine::log("GameOver1");
        }
    }
}

}  // namespace rovanta
