/*
 * Checks the platform layer from its plain helpers up to the whole service set. Date text is
 * formatted and parsed back, and addresses are sorted into those that may be opened and those that
 * may not. The same Platform interface is then driven twice, once over desktop services with no
 * window and once over fakes whose results the test sets and whose records it reads. Sign-in is
 * asynchronous, so its answer is checked only after engine frames have run.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/fake_platform.h"
#include "engine/platform/local_date.h"
#include "engine/platform/web_address.h"

namespace {

using engine::LocalDateTime;

TEST(LocalDate, TheDefaultTextReadsBackToTheSameDateAndTime) {
    // The current time must survive the trip too, so equality cannot depend on anything finer than
    // the whole seconds in the text.
    for (LocalDateTime t : {LocalDateTime{2025, 3, 14, 0, 0, 0}, LocalDateTime{2024, 2, 29, 23, 59, 59},
                            LocalDateTime{1, 1, 1, 0, 0, 0}, engine::localNow()}) {
        std::string text = engine::formatDateTime(t);
        auto back = engine::parseDateTime(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, t) << text;
    }
    EXPECT_EQ(engine::formatDateTime({2025, 3, 4, 5, 6, 7}), "2025-03-04 05:06:07");
}

TEST(LocalDate, TheReaderIsLenientAboutFormButNotAboutTheCalendar) {
    struct Case {
        const char* text;
        std::optional<LocalDateTime> expected;
    };
    // Fractions and a trailing Z are dropped without shifting the hour. In the twelve-hour form 12
    // AM becomes hour 0, 12:30 PM stays 12 and 8:05 pm becomes 20, while hour 13 with PM is
    // rejected.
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
    EXPECT_GT(nextMorning.date(), evening.date());
    // date() returns the same type with the time zeroed, so two moments of one day compare equal.
    EXPECT_EQ(evening.date(), (LocalDateTime{2025, 3, 14, 0, 0, 0}));
    EXPECT_LT(LocalDateTime::earliest(), (LocalDateTime{1, 1, 1, 0, 0, 1}));
}

TEST(WebAddress, OnlyHttpAndHttpsAddressesAreOpened) {
    for (const char* ok : {"https://example.com/app?id=a.b", "http://example.com", "HTTPS://Example.com"}) {
        EXPECT_TRUE(engine::isWebAddress(ok)) << ok;
    }
    // The scheme alone is not enough: a host must follow it directly, and a space or line break
    // anywhere rejects the whole text.
    for (const char* bad : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "market://details?id=x",
                            "example.com", "https:///path", "https://exa mple.com", "https://a.com/\nx",
                            "-https://a.com", "ftp://a.com"}) {
        EXPECT_FALSE(engine::isWebAddress(bad)) << bad;
    }
}

TEST(DesktopPlatform, HeadlessServicesStayInsideTheProcessAndSignInAfterAMoment) {
    std::vector<std::string> lines;
    engine::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    engine::Engine e;
    e.config().parse("app.identifier = com.example.rovanta\nplatform.signInSeconds = 0.3\n", "test");
    auto& p = e.addSystem<engine::Platform>(e, engine::desktopServices(e, nullptr));
    EXPECT_EQ(p.appIdentifier(), "com.example.rovanta");

    EXPECT_FALSE(p.openAddress("file:///etc/passwd"));
    EXPECT_FALSE(p.openAddress("https://example.com"));  // no window: logged, not opened
    ASSERT_GE(lines.size(), 2u);
    // The second call adds one line of its own, so the refusal of the first sits second from the
    // end.
    EXPECT_NE(lines[lines.size() - 2].find("refused"), std::string::npos);

    e.runFrame(0.1f);
    p.share("Rovanta", "Rovanta:\nhttps://example.com");
    auto notice = p.shareSheet().lastNotice();
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->text.empty());
    EXPECT_DOUBLE_EQ(notice->realtime, e.time().realtime);

    // A success adds 1 and a failure 100, so a total of exactly 1 proves a single, successful
    // answer.
    int answers = 0;
    p.signIn().signIn([&](bool ok) { answers += ok ? 1 : 100; });
    // After 0.2 s the configured 0.3 s has not passed; the next frame brings the total to 0.4 s
    // and completes the sign-in.
    e.runFrame(0.2f);
    EXPECT_FALSE(p.signIn().signedIn());
    e.runFrame(0.2f);
    EXPECT_TRUE(p.signIn().signedIn());
    EXPECT_EQ(answers, 1);

    p.vibrator().vibrate();  // no gamepad: only a log line
    p.screenSleep().setKeepAwake(true);
    EXPECT_TRUE(p.screenSleep().keepAwake());
    EXPECT_FALSE(e.quitRequested());
    p.quit();
    EXPECT_TRUE(e.quitRequested());
    // The sink captures lines by reference, so it is replaced before that vector is destroyed.
    engine::setLogSink({});
}

TEST(FakePlatform, RecordsWhatTheGameAskedFor) {
    engine::Engine e;
    auto fakes = engine::addFakePlatform(e);
    auto* p = e.system<engine::Platform>();
    ASSERT_TRUE(p);
    p->share("Rovanta", "text");
    EXPECT_TRUE(p->openAddress("https://example.com/dev"));
    EXPECT_FALSE(p->openAddress("javascript:x"));
    fakes.clock->time = {2026, 1, 2, 3, 4, 5};
    EXPECT_EQ(p->now(), (LocalDateTime{2026, 1, 2, 3, 4, 5}));
    fakes.signIn->outcome = false;
    // outcome starts as true, so reading false later shows that the callback wrote it.
    bool answered = false, outcome = true;
    p->signIn().signIn([&](bool ok) { answered = true; outcome = ok; });
    e.runFrame(0.1f);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(outcome);
    EXPECT_FALSE(p->signIn().signedIn());
    EXPECT_EQ(fakes.shareSheet->shared.size(), 1u);
    // The rejected address never reaches the opener, which records just the accepted one.
    EXPECT_EQ(fakes.addressOpener->opened, (std::vector<std::string>{"https://example.com/dev"}));
}

}  // namespace
