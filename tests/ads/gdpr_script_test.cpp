// The consent step against the recording fake: each answer is taken on the main thread, a form
// is shown only when consent is required, and an error ends the step.
#include "ads/gdpr_script.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/fake_platform.h"

namespace {

using engine::ConsentStatus;
using engine::FakeConsent;

// Walks the consent step through its answers one at a time. The fake keeps the callback of each
// waiting request, and a test answers it from another thread and then runs a frame, after which
// the next request, if any, has been made. Since each request follows from the answer before it,
// the answers have to be given in order: the information first, then the form's load, then its
// closing.
struct ConsentFixture {
    engine::Engine engine;
    engine::FakeServices fakes = engine::addFakePlatform(engine);
    std::vector<std::string> lines;
    ConsentFixture() {
        engine::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
        // Set before the frame below, in which the component asks for the consent information.
        engine.scene().create("AdsManager").addComponent<rovanta::GDPRScript>().testDeviceHashedId = "hash";
        engine.runFrame(0.02f);
    }
    ~ConsentFixture() { engine::setLogSink({}); }
    // Answers a waiting step from the network's thread, then lets the main thread take it.
    void answer(engine::ConsentDone& waiting, std::optional<std::string> error = std::nullopt) {
        // No error means success. The thread is joined before the frame, so the answer is sure to
        // be waiting when the main thread looks.
        std::thread network([&] { FakeConsent::answer(waiting, error); });
        network.join();
        engine.runFrame(0.02f);
    }
};

TEST(GDPRScript, AsksForTheConsentInformationWithTheTestDeviceInTheEea) {
    ConsentFixture f;
    ASSERT_TRUE(f.fakes.consent->request);
    EXPECT_FALSE(f.fakes.consent->request->underAge);
    EXPECT_EQ(f.fakes.consent->request->testDevice, "hash");
    EXPECT_TRUE(f.fakes.consent->request->debugInEea);
}

TEST(GDPRScript, ShowsTheFormOnlyWhenConsentIsRequiredAndLoadsAFreshOneAfterIt) {
    ConsentFixture f;
    // Set before the information is answered, so it is in place when the component decides what to
    // do next.
    f.fakes.consent->current = ConsentStatus::required;
    f.answer(f.fakes.consent->infoDone);
    ASSERT_EQ(f.fakes.consent->formLoads, 1);
    f.answer(f.fakes.consent->loadDone);
    ASSERT_EQ(f.fakes.consent->formShows, 1);
    // Closing goes through the fake's own call and not through a waiting callback, so the thread
    // is written out here.
    std::thread network([&] { f.fakes.consent->closeForm(); });
    network.join();
    f.engine.runFrame(0.02f);
    EXPECT_EQ(f.fakes.consent->formLoads, 2) << "a fresh form for later";
    // The status is still `required`, so it is not the status that keeps this second form off the
    // screen.
    f.answer(f.fakes.consent->loadDone);
    EXPECT_EQ(f.fakes.consent->formShows, 1) << "and not shown again";
}

TEST(GDPRScript, EachStepThatEndsItLeavesTheRestUndone) {
    struct Case {
        const char* why;
        bool available;
        ConsentStatus status;
        const char* failAt;  // "info", "load" or nothing
        int loads, shows;
    };
    // The numbers show how far each case gets. When consent is not required the form is still
    // loaded but not shown, giving 1 and 0, and a failed request for information stops before any
    // load, giving 0 and 0.
    for (const Case& c : {Case{"no form for this player", false, ConsentStatus::required, "", 0, 0},
                          Case{"consent not required", true, ConsentStatus::notRequired, "", 1, 0},
                          Case{"the information failed", true, ConsentStatus::required, "info", 0, 0},
                          Case{"the form failed to load", true, ConsentStatus::required, "load", 1, 0}}) {
        ConsentFixture f;
        f.fakes.consent->available = c.available;
        f.fakes.consent->current = c.status;
        const std::string fail = c.failAt;
        f.answer(f.fakes.consent->infoDone, fail == "info" ? std::optional<std::string>("Offline.") : std::nullopt);
        // Empty when the step ended before a form was requested, and then there is nothing to
        // answer.
        if (f.fakes.consent->loadDone) {
            f.answer(f.fakes.consent->loadDone, fail == "load" ? std::optional<std::string>("Offline.") : std::nullopt);
        }
        EXPECT_EQ(f.fakes.consent->formLoads, c.loads) << c.why;
        EXPECT_EQ(f.fakes.consent->formShows, c.shows) << c.why;
        if (!fail.empty()) {
            ASSERT_FALSE(f.lines.empty()) << c.why;
            EXPECT_NE(f.lines.back().find("Offline."), std::string::npos) << "the error is logged: " << c.why;
        }
    }
}

}  // namespace
