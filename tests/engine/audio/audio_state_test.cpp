// The playback state without a device: what headless runs and the game's logic rely on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;

// The samples are value-initialised to zero. At the default rate a clip of 1 s has 1000 of them.
std::shared_ptr<AudioClip> silence(float seconds, int rate = 1000) {
    return AudioClip::fromSamples("quiet", rate, 1,
                                  std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate)));
}

// The two references point into engine, so engine has to stay the first member. The false asks for
// no device, and one frame has already run when a test gets the rig.
struct Rig {
    engine::Engine engine;
    AudioSystem& audio = engine.addSystem<AudioSystem>(engine, false);
    AudioSource& source = engine.scene().create("speaker").addComponent<AudioSource>();
    Rig() {
        source.clip = silence(1.0f);
        engine.runFrame(0.1f);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(0.1f);
    }
};

TEST(AudioClip, LengthAndRefusals) {
    // 401 samples in two channels make 200 whole frames, which last 2 s at 100 frames a second.
    auto stereo = AudioClip::fromSamples("s", 100, 2, std::vector<std::int16_t>(401));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->frames(), 200);  // the odd trailing sample is dropped
    EXPECT_FLOAT_EQ(stereo->length(), 2.0f);
    EXPECT_EQ(AudioClip::fromSamples("bad", 0, 1, {}), nullptr);
    EXPECT_EQ(AudioClip::fromSamples("bad", 100, 3, {}), nullptr);
}

TEST(AudioNullBackend, AClipPlaysForItsLengthScaledByPitch) {
    struct Case {
        float pitch;
        int framesStillPlaying;  // of 0.1 s
    };
    // At pitch 2 the clip of 1 s lasts 0.5 s, or 5 frames: after 4 it still plays, at 0.1 * 2 * 4
    // = 0.8 s, and the fifth ends it. time() is therefore the place in the clip, not the time
    // since play().
    for (Case c : {Case{1, 9}, Case{2, 4}, Case{0.5f, 19}}) {
        Rig r;
        ASSERT_FALSE(r.audio.hasDevice());
        r.source.pitch = c.pitch;
        r.source.play();
        EXPECT_TRUE(r.source.isPlaying());
        EXPECT_FLOAT_EQ(r.source.time(), 0);
        r.frames(c.framesStillPlaying);
        EXPECT_TRUE(r.source.isPlaying()) << "pitch " << c.pitch;
        EXPECT_NEAR(r.source.time(), 0.1f * c.pitch * c.framesStillPlaying, 1e-4);
        r.frames(1);
        EXPECT_FALSE(r.source.isPlaying()) << "pitch " << c.pitch;
        EXPECT_FLOAT_EQ(r.source.time(), 0);
    }
}

TEST(AudioNullBackend, LoopStopRestartAndDisable) {
    Rig r;
    r.source.loop = true;
    r.source.play();
    r.frames(25);
    EXPECT_TRUE(r.source.isPlaying());
    // 25 frames are 2.5 s, so the clip of 1 s has gone round twice and is half-way through again.
    EXPECT_NEAR(r.source.time(), 0.5f, 1e-4);
    r.source.play();  // from the start again
    EXPECT_FLOAT_EQ(r.source.time(), 0);
    r.frames(1);
    r.source.stop();
    EXPECT_FALSE(r.source.isPlaying());

    // Playback runs in real time: a paused game's sound still ends.
    r.source.loop = false;
    r.engine.time().timeScale = 0;
    r.source.play();
    // 11 frames are 1.1 s, one frame more than the clip needs, so rounding cannot decide the
    // result.
    r.frames(11);
    EXPECT_FALSE(r.source.isPlaying());

    r.source.play();
    r.source.setEnabled(false);
    EXPECT_FALSE(r.source.isPlaying());
    r.source.playOnEnable = true;
    // Enabling alone starts the sound here, without a call to play(), because playOnEnable is now
    // set.
    r.source.setEnabled(true);
    EXPECT_TRUE(r.source.isPlaying());
    r.source.object().setActive(false);
    EXPECT_FALSE(r.source.isPlaying());

    // A new clip on a playing source stops it; no clip plays nothing.
    r.source.object().setActive(true);
    // playOnEnable was still set when the object became active again, so the clip is changed on a
    // source started that way.
    r.source.clip = silence(5);
    EXPECT_FALSE(r.source.isPlaying());
    r.source.clip = nullptr;
    r.source.play();
    EXPECT_FALSE(r.source.isPlaying());
}

TEST(AudioNullBackend, GainIsVolumeTimesListenerVolumeUnlessIgnored) {
    Rig r;
    EXPECT_FLOAT_EQ(r.audio.listenerVolume(), 1);
    r.source.volume = 0.5f;
    EXPECT_FLOAT_EQ(r.audio.gainOf(r.source), 0.5f);
    r.audio.setListenerVolume(0);
    EXPECT_FLOAT_EQ(r.audio.gainOf(r.source), 0);
    r.source.ignoresListenerGain = true;
    EXPECT_FLOAT_EQ(r.audio.gainOf(r.source), 0.5f);
    // Values above 1 are cut to 1 when the listener volume is set.
    r.audio.setListenerVolume(3);
    EXPECT_FLOAT_EQ(r.audio.listenerVolume(), 1);
    r.source.volume = 1.3f;  // the engine sound's formula can overshoot
    EXPECT_FLOAT_EQ(r.audio.gainOf(r.source), 1);
}

TEST(AudioNullBackend, SourcesWorkWithoutAnAudioSystemAndOutliveNothing) {
    engine::Engine e;
    auto& obj = e.scene().create("speaker");
    auto& s = obj.addComponent<AudioSource>();
    // This engine has no audio system, so the source has to keep its own time: 0.2 s into a clip
    // of 0.3 s it plays, and at 0.4 s it is over.
    s.clip = silence(0.3f);
    e.runFrame(0.1f);
    s.play();
    e.runFrame(0.2f);
    EXPECT_TRUE(s.isPlaying());
    e.runFrame(0.2f);
    EXPECT_FALSE(s.isPlaying());

    // Destroying a playing source's object lets the system forget it.
    engine::Engine e2;
    auto& audio = e2.addSystem<AudioSystem>(e2, false);
    auto& o2 = e2.scene().create("speaker");
    auto& s2 = o2.addComponent<AudioSource>();
    s2.clip = silence(1);
    e2.runFrame(0.1f);
    s2.play();
    o2.destroy();
    // Two frames run after destroy(), so a system that still held the source would come across it
    // here.
    e2.runFrame(0.1f);
    e2.runFrame(0.1f);
    EXPECT_EQ(audio.listenerVolume(), 1);
}

// A machine without a sound card: the sound libraries' complaints go into the log, and the
// player reads one line. ALSA without a single device stands for the missing card.
TEST(AudioDevice, WithoutASoundCardOneLineSaysSoundIsOff) {
    // The process id keeps test programs that run at the same time from sharing the file.
    const std::string noDevices =
        testing::TempDir() + "rovanta_no_alsa_devices_" + std::to_string(::getpid()) + ".conf";
    std::ofstream(noDevices).close();
    setenv("ALSA_CONFIG_PATH", noDevices.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    std::vector<std::string> lines;
    engine::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    testing::internal::CaptureStderr();
    {
        // The inner block destroys the engine before the capture ends, so anything printed while
        // the sound shuts down counts towards the one line too.
        engine::Engine e;
        EXPECT_FALSE(e.addSystem<AudioSystem>(e, true).hasDevice());
    }
    const std::string said = testing::internal::GetCapturedStderr();
    // The sink refers to the local lines, so it has to be taken out before the test returns.
    engine::setLogSink({});
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(": sound is off"), std::string::npos) << said;
    EXPECT_GE(lines.size(), 2u);  // what the libraries said, and the line above
    std::remove(noDevices.c_str());
}

}  // namespace

namespace {

TEST(AudioListener, TheLastEnabledIsHeardFromAndDisablingItLeavesNone) {
    Rig r;
    auto& chase = r.engine.scene().create("chaseCamera");
    auto& eyes = r.engine.scene().create("firstPerson");
    chase.addComponent<engine::AudioListener>();
    // No frame has run since the component was added: the listener counts from that moment.
    EXPECT_EQ(r.audio.listener().get(), &chase);
    auto& second = eyes.addComponent<engine::AudioListener>();
    EXPECT_EQ(r.audio.listener().get(), &eyes);
    chase.setActive(false);  // not the one heard from: changes nothing
    EXPECT_EQ(r.audio.listener().get(), &eyes);
    second.setEnabled(false);
    // There is no falling back to the chase camera, whose object was made inactive above.
    EXPECT_EQ(r.audio.listener().get(), nullptr);
}

}  // namespace
