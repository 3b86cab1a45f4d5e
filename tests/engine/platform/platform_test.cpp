/*
 * Exercises the engine's platform layer with no window and no real device: date text, the web
 * address filter, the desktop services, and the fakes that stand in for ads, consent, sign-in and
 * datagrams. The date and address tests call plain functions. The others build an Engine, add a
 * Platform to it, and run frames by hand, because a timed sign-in or a call queued for the main
 * thread completes only when a frame runs. With the fakes, a test calls through Platform and then
 * reads the record, or supplies the answer, through the handles it got back from addFakePlatform.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/log.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/fake_platform.h"
#include "engine/platform/local_date.h"
#include "engine/platform/web_address.h"

namespace {

using engine::LocalDateTime;

TEST(LocalDate, TheDefaultTextReadsBackToTheSameDateAndTime) {
    // The picks are the last second of a leap day, the first moment of year 1 and the current
    // time. The last one passes only if localNow() carries nothing finer than the text writes.
    for (LocalDateTime t : {LocalDateTime{2025, 3, 14, 0, 0, 0}, LocalDateTime{2024, 2, 29, 23, 59, 59},
                            LocalDateTime{1, 1, 1, 0, 0, 0}, engine::localNow()}) {
        std::string text = engine::formatDateTime(t);
        auto back = engine::parseDateTime(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, t) << text;
    }
    // Pins the exact form: single digits are padded to two places, so month 3 is written 03, and a
    // space parts date from time.
    EXPECT_EQ(engine::formatDateTime({2025, 3, 4, 5, 6, 7}), "2025-03-04 05:06:07");
}

TEST(LocalDate, TheReaderIsLenientAboutFormButNotAboutTheCalendar) {
    struct Case {
        const char* text;
        std::optional<LocalDateTime> expected;
    };
    // Two forms are read: year first with dashes, and month first with slashes and AM or PM.
    // Missing time parts become zero, and a fraction or a trailing Z is dropped without shifting
    // the hour. On the 12-hour clock 12 AM gives hour 0, 12:30 PM stays 12:30 and 8:05 pm gives
    // 20:05. Hour 13 with PM is refused, as is leftover text after a valid date.
    const Case cases[] = {
        {"2025-03-14", LocalDateTime{2025, 3, 14}},
        {"  2025-3-4T08:30  ", LocalDateTime{2025, 3, 4, 8, 30, 0}},
        {"2025-03-14 08:30:15.250Z", LocalDateTime{2025, 3, 14, 8, 30, 15}},
        {"3/14/2025 12:00:00 AM", LocalDateTime{2025, 3, 14, 0, 0, 0}},
        {"3/14/2025 12:30:00 PM", LocalDateTime{2025, 3, 14, 12, 30, 0}},
        {"3/14/2025 8:05:00 pm", LocalDateTime{2025, 3, 14, 20, 5, 0}},
        {"3/14/2025", LocalDateTime{2025, 3, 14}},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
        {"2025-02-29", std::nullopt},  // not a leap year
        {"2025-13-01", std::nullopt},
        {"2025-03-14 24:00", std::nullopt},
        {"3/14/2025 13:00:00 PM", std::nullopt},
        {"2025-03-14 extra", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::parseDateTime(c.text), c.expected) << c.text;
}

TEST(LocalDate, CalendarDaysCompareByDate) {
    LocalDateTime evening{2025, 3, 14, 23, 0, 0};
    LocalDateTime nextMorning{2025, 3, 15, 1, 0, 0};
    // The two times are only two hours apart, but date() sets the time of day to zero, so they
    // compare as different days.
    EXPECT_GT(nextMorning.date(), evening.date());
    EXPECT_EQ(evening.date(), (LocalDateTime{2025, 3, 14, 0, 0, 0}));
    EXPECT_LT(LocalDateTime::earliest(), (LocalDateTime{1, 1, 1, 0, 0, 1}));
}

TEST(WebAddress, OnlyHttpAndHttpsAddressesAreOpened) {
    // The scheme is matched without regard to case.
    for (const char* ok : {"https://example.com/app?id=a.b", "http://example.com", "HTTPS://Example.com"}) {
        EXPECT_TRUE(engine::isWebAddress(ok)) << ok;
    }
    // Besides other schemes, this covers a missing host, a missing scheme, a space or line break
    // inside the address, and a leading dash.
    for (const char* bad :
         {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", "example.com",
          "https:///path", "https://exa mple.com", "https://a.com/\nx", "-https://a.com", "ftp://a.com"}) {
        EXPECT_FALSE(engine::isWebAddress(bad)) << bad;
    }
}

TEST(DesktopPlatform, HeadlessServicesStayInsideTheProcessAndSignInAfterAMoment) {
    std::vector<std::string> lines;
    engine::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    engine::Engine e;
    // The 0.3 s delay is chosen to fall between one and two of the 0.2 s frames run after the
    // sign-in request below.
    e.config().parse("app.identifier = com.example.rovanta\nplatform.signInSeconds = 0.3\n", "test");
    auto& p = e.addSystem<engine::Platform>(e, engine::desktopServices(e, nullptr));
    EXPECT_EQ(p.appIdentifier(), "com.example.rovanta");

    EXPECT_FALSE(p.openAddress("file:///etc/passwd"));
    EXPECT_FALSE(p.openAddress("https://example.com"));  // no window: logged, not opened
    ASSERT_GE(lines.size(), 2u);
    // The https call logs last, so the refusal of the file address is the line before it.
    EXPECT_NE(lines[lines.size() - 2].find("refused"), std::string::npos);

    e.runFrame(0.1f);
    p.share("Rovanta", "Rovanta:\nhttps://example.com");
    auto notice = p.shareSheet().lastNotice();
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->text.empty());
    // The notice is stamped with the engine's own clock. No frame runs between share() and this
    // check, so the two values must be equal.
    EXPECT_DOUBLE_EQ(notice->realtime, e.time().realtime);

    int answers = 0;
    // Success adds 1 and failure 100, so a final sum of 1 proves a single successful answer. A
    // repeated success would give 2.
    p.signIn().signIn([&](bool ok) { answers += ok ? 1 : 100; });
    // After this frame 0.2 s have passed, short of 0.3, so the player is not signed in yet. The
    // next frame brings it to 0.4 s.
    e.runFrame(0.2f);
    EXPECT_FALSE(p.signIn().signedIn());
    e.runFrame(0.2f);
    EXPECT_TRUE(p.signIn().signedIn());
    EXPECT_EQ(answers, 1);

    p.vibrator().vibrate();  // no gamepad: only a log line
    p.screenSleep().setKeepAwake(true);
    EXPECT_TRUE(p.screenSleep().keepAwake());
    EXPECT_FALSE(e.quitRequested());
    // Quitting only raises a request that the engine reports; the process and this test carry on.
    p.quit();
    EXPECT_TRUE(e.quitRequested());
    // The sink refers to the local vector of lines, so it is replaced before that vector goes out
    // of scope.
    engine::setLogSink({});
}

TEST(FakePlatform, RecordsWhatTheGameAskedFor) {
    engine::Engine e;
    auto fakes = engine::addFakePlatform(e);
    auto* p = e.system<engine::Platform>();
    ASSERT_TRUE(p);
    p->share("Rovanta", "text");
    EXPECT_TRUE(p->openAddress("https://example.com/dev"));
    // A refused address never reaches the opener, which is why its record below holds only the
    // https one.
    EXPECT_FALSE(p->openAddress("javascript:x"));
    fakes.clock->time = {2026, 1, 2, 3, 4, 5};
    EXPECT_EQ(p->now(), (LocalDateTime{2026, 1, 2, 3, 4, 5}));
    fakes.signIn->outcome = false;
    // The outcome starts as true, so finding false later shows that the callback wrote it.
    bool answered = false, outcome = true;
    p->signIn().signIn([&](bool ok) {
        answered = true;
        outcome = ok;
    });
    e.runFrame(0.1f);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(outcome);
    EXPECT_FALSE(p->signIn().signedIn());
    EXPECT_EQ(fakes.shareSheet->shared.size(), 1u);
    EXPECT_EQ(fakes.addressOpener->opened, (std::vector<std::string>{"https://example.com/dev"}));
}

// The ad networks' events come on their own thread; the game hands them to the main thread,
// where they arrive at the next frame in the order sent.
TEST(FakePlatform, AdNetworksRecordRequestsAndTheirEventsReachTheMainThreadInOrder) {
    engine::Engine e;
    auto fakes = engine::addFakePlatform(e);
    auto* p = e.system<engine::Platform>();
    ASSERT_TRUE(p->ads() && p->secondAds() && p->consent());
    const auto mainThread = std::this_thread::get_id();
    std::vector<engine::AdEvent> heard;
    p->ads()->initialize({.testMode = true, .testDevices = {"SIMULATOR", "hash"}}, [&](const engine::AdEvent& ev) {
        // This callback runs on whichever thread sends the event. It copies the event into the
        // queued call, since the reference need not outlive the callback, and touches the heard
        // list only from the main thread, so that list needs no lock.
        e.mainThreadCalls().push([&heard, ev, mainThread] {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            heard.push_back(ev);
        });
    });
    ASSERT_TRUE(fakes.ads->setup);
    EXPECT_EQ(fakes.ads->setup->testDevices.size(), 2u);
    const engine::AdId banner = p->ads()->load({engine::AdFormat::banner, "unit-b", "racing", engine::AdPosition::top});
    const engine::AdId video = p->ads()->load({.format = engine::AdFormat::rewarded, .unit = "unit-r"});
    // Ids are distinct across formats, so an event can be matched to its ad by id alone. An id of
    // 0 means no ad of that format was requested.
    EXPECT_NE(banner, video);
    EXPECT_EQ(fakes.ads->latest(engine::AdFormat::rewarded), video);
    EXPECT_EQ(fakes.ads->latest(engine::AdFormat::appOpen), 0);
    p->ads()->show(video);
    p->ads()->hide(banner);
    EXPECT_EQ(fakes.ads->shown, std::vector<engine::AdId>{video});
    EXPECT_EQ(fakes.ads->hidden, std::vector<engine::AdId>{banner});
    EXPECT_TRUE(fakes.secondAds->requests.empty()) << "the networks are apart";

    std::thread network([&] {
        fakes.ads->send(engine::AdEventKind::initialized);
        fakes.ads->send({.kind = engine::AdEventKind::failedToLoad, .ad = banner, .error = {"3", "No fill."}});
        fakes.ads->send({.kind = engine::AdEventKind::earnedReward, .ad = video, .amount = 10, .currency = "coins"});
    });
    // Joining first means the three events have been sent before the check. The list is still
    // empty because queued calls wait for a frame.
    network.join();
    EXPECT_TRUE(heard.empty());
    e.runFrame(0.02f);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].kind, engine::AdEventKind::initialized);
    EXPECT_EQ(heard[1].error.message, "No fill.");
    EXPECT_EQ(heard[1].ad, banner);
    EXPECT_EQ(heard[2].amount, 10);
}

TEST(FakePlatform, ConsentWaitsForTheTestToAnswerEachStep) {
    engine::Engine e;
    auto fakes = engine::addFakePlatform(e);
    engine::Consent& consent = *e.system<engine::Platform>()->consent();
    std::vector<std::string> steps;
    // Builds a callback that records a step's name, plus the error text if there is one. The name
    // is captured by value because the callback outlives this call's parameter.
    auto note = [&](std::string step) {
        return
            [&steps, step](std::optional<std::string> error) { steps.push_back(step + (error ? ": " + *error : "")); };
    };
    consent.requestInfo({.testDevice = "hash", .debugInEea = true}, note("info"));
    ASSERT_TRUE(fakes.consent->request);
    EXPECT_TRUE(fakes.consent->request->debugInEea);
    EXPECT_FALSE(fakes.consent->request->underAge);
    // The test sets the status by hand here; further down, closing the form without an error is
    // what turns it into obtained.
    fakes.consent->current = engine::ConsentStatus::required;
    EXPECT_TRUE(engine::FakeConsent::answer(fakes.consent->infoDone));
    // Answering uses up the stored callback, so a second answer finds none and returns false.
    EXPECT_FALSE(engine::FakeConsent::answer(fakes.consent->infoDone)) << "answered once";
    consent.loadForm(note("load"));
    engine::FakeConsent::answer(fakes.consent->loadDone);
    consent.showForm(note("show"));
    EXPECT_TRUE(fakes.consent->closeForm());
    EXPECT_EQ(consent.status(), engine::ConsentStatus::obtained);
    consent.showForm(note("show"));
    // Closing with an error still ends the show and counts in formShows, and the text reaches the
    // callback after the step name.
    fakes.consent->closeForm("Form was dismissed.");
    EXPECT_EQ(steps, (std::vector<std::string>{"info", "load", "show", "show: Form was dismissed."}));
    EXPECT_EQ(fakes.consent->formShows, 2);
}

TEST(FakePlatform, DatagramsAreRecordedAndDeliveredToABoundPort) {
    engine::Engine e;
    auto fakes = engine::addFakePlatform(e);
    auto& net = e.system<engine::Platform>()->datagrams();
    auto listener = net.openSocket();
    // deliver() reports whether a socket is bound to the target port, so it fails before bind()
    // and again after close().
    EXPECT_FALSE(fakes.datagrams->deliver(2002, {"10.0.0.5", 2002, {1}})) << "nothing bound yet";
    ASSERT_TRUE(listener->bind(2002));
    EXPECT_FALSE(net.openSocket()->bind(2002)) << "taken";
    auto sender = net.openSocket();
    // Port 0 asks for a free port to be picked, and localPort() then tells which one it was.
    ASSERT_TRUE(sender->bind(0));
    EXPECT_NE(sender->localPort(), 0);

    // The datagram may come before or during the wait in receive(); either way it is returned
    // within the 5 s limit.
    std::thread app([&] { fakes.datagrams->deliver(2002, {"10.0.0.5", 2002, {'h', 'i'}}); });
    auto d = listener->receive(5.0);
    app.join();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->address, "10.0.0.5");
    EXPECT_EQ(d->bytes, (std::vector<std::uint8_t>{'h', 'i'}));
    // A wait of zero only polls, and the one datagram has already been taken.
    EXPECT_FALSE(listener->receive(0));

    const std::uint8_t reply[] = {'A', 'c', 'k'};
    EXPECT_TRUE(sender->send("10.0.0.5", 2002, reply));
    // A malformed address makes send() fail and leaves no record, so exactly one datagram is
    // listed below.
    EXPECT_FALSE(sender->send("null", 2002, reply));
    auto sent = fakes.datagrams->sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].from, sender->localPort());
    EXPECT_EQ(sent[0].address, "10.0.0.5");
    EXPECT_EQ(sent[0].bytes.size(), 3u);
    listener->close();
    EXPECT_FALSE(fakes.datagrams->deliver(2002, {"10.0.0.5", 2002, {1}})) << "closed";
}

}  // namespace
