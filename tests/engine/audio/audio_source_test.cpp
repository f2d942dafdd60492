/*
 * Checks how audio sources play, pause, delay, loop and overlap by advancing the audio system by
 * hand, so no test depends on real time. The shared fixture loads one scene with three sources and
 * a small table of clip lengths. It then installs a listener that turns what the audio system
 * reports into strings in a shared list. Tests start or stop sources, advance by a chosen number
 * of seconds, then compare positions, play counts and the recorded strings. Expected values follow
 * from the clip lengths and step sizes, so changing either means reworking the numbers.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register_audio.h"
#include "engine/content/content.h"
#include "engine/engine_fixture.h"

using namespace enginetest;
using engine::AudioListener;
using engine::AudioSource;
using engine::AudioSystem;

namespace {

class AudioSourceTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Registration comes before Start because the scene text names the AudioSource component by
    // its type string.
    engine::RegisterAudioComponents(engine::Registry::Global());
    Start({{"s", R"({"name": "S", "objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "Theme", "loop": true}]},
        {"name": "Sfx", "components": [{"type": "AudioSource", "clip": "Beep", "playOnAwake": false}]},
        {"name": "Later", "active": false, "components": [{"type": "AudioSource", "clip": "Beep"}]}]})"}},
          {{"assets.json",
            R"({"clips": {"Theme": {"length": 0.3}, "Beep": {"length": 1.0},
                          "Pop": {"length": 0.25}}})"}});
    // Installed after Start, so the play that Music makes on awake is not in heard_. Tests that
    // compare the whole list rely on this.
    engine().State<AudioSystem>().SetListener(
        [this](const AudioSource& s, std::string_view what, const engine::AudioClip& clip) {
          heard_.push_back(s.name() + " " + std::string(what) + " " + clip.name);
        });
  }
  // Neither the object nor the component is checked for null, so the path must name an object in
  // the scene that has an AudioSource. Inactive objects such as Later are found too.
  AudioSource& source(const char* path) {
    return *engine().FindByPath(path)->GetComponent<AudioSource>();
  }
  engine::AssetRef<engine::AudioClip> clip(const char* name) {
    return engine().content().Clip(name);
  }
  AudioSystem& audio() { return engine().State<AudioSystem>(); }
  void Step(float dt, int times = 1) {
    for (int i = 0; i < times; ++i) audio().Step(dt);
  }
  // Steps of `dt` until the source falls silent (at most `limit`).
  int StepsWhilePlaying(AudioSource& s, float dt, int limit = 1000) {
    int n = 0;
    // A looping source never falls silent by itself, so the limit is what ends this loop for one.
    while (s.isPlaying() && n < limit) {
      Step(dt);
      ++n;
    }
    return n;
  }

  std::vector<std::string> heard_;
};

TEST_F(AudioSourceTest, PlaysForExactlyTheClipLengthDividedByPitch) {
  struct Case {
    float pitch;
    int steps;  // of 0.1 s for the 1 s clip
  };
  // Each step moves the position by 0.1 times pitch: at pitch 2 that is 0.2, so four steps reach
  // 0.8 and the fifth reaches the 1 s end. The cases share one source, which works because each
  // ends stopped and rewound.
  for (Case c : {Case{1.0f, 10}, Case{2.0f, 5}, Case{0.5f, 20}}) {
    SCOPED_TRACE(c.pitch);
    AudioSource& s = source("Sfx");
    s.pitch = c.pitch;
    s.Play();
    ASSERT_TRUE(s.isPlaying());
    Step(0.1f, c.steps - 1);
    EXPECT_TRUE(s.isPlaying()) << "still playing one step before the end";
    EXPECT_NEAR(s.time(), 0.1f * c.pitch * static_cast<float>(c.steps - 1), 1e-5f);
    Step(0.1f);
    EXPECT_FALSE(s.isPlaying()) << "stopped at the end";
    EXPECT_FLOAT_EQ(s.time(), 0.0f) << "and rewound";
  }
  EXPECT_EQ(audio().Counts("Beep"), (AudioSystem::ClipCounts{3, 0}));
}

TEST_F(AudioSourceTest, LoopingSourcePlaysOnAwakeAndWraps) {
  AudioSource& music = source("Music");
  EXPECT_TRUE(music.isPlaying()) << "playOnAwake plays when first enabled";
  EXPECT_FALSE(source("Sfx").isPlaying());
  EXPECT_EQ(audio().Counts("Theme").plays, 1);
  // Ten steps make 1.0 s, which is three full loops of 0.3 s plus 0.1 s, hence the position
  // expected below.
  Step(0.1f, 10);  // 1 s of a 0.3 s loop
  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(music.time(), 0.1f, 1e-5f);
  EXPECT_EQ(audio().Counts("Theme").plays, 1) << "wrapping is not a new play";
}

TEST_F(AudioSourceTest, PlayOnAwakeWaitsForTheFirstEnableAndDisablingStops) {
  AudioSource& s = source("Later");
  EXPECT_FALSE(s.isPlaying());
  s.gameObject().SetActive(true);
  EXPECT_TRUE(s.isPlaying());
  Step(0.5f);
  s.gameObject().SetActive(false);
  EXPECT_FALSE(s.isPlaying()) << "a disabled source stops";
  s.gameObject().SetActive(true);
  EXPECT_FALSE(s.isPlaying()) << "only the first enable plays on its own";
  EXPECT_EQ(heard_, (std::vector<std::string>{"Later Play Beep", "Later Stop Beep"}));
}

// A step goes over the sources that sound, in the order they were enabled (not the order they
// started in); one started during the step, here by the listener, advances in it when its turn
// comes.
TEST_F(AudioSourceTest, SourcesAdvanceInEnableOrderWithThoseStartedDuringTheStep) {
  AudioSource& sfx = source("Sfx");
  AudioSource& later = source("Later");
  // Activating Later also triggers its play on awake, so it is stopped at once to leave both
  // sources silent.
  later.gameObject().SetActive(true);  // enabled after Sfx
  later.Stop();
  bool wakeLater = false;
  bool wakeSfx = false;
  audio().SetListener([&](const AudioSource& s, std::string_view what, const engine::AudioClip&) {
    heard_.push_back(s.name() + " " + std::string(what));
    if (wakeLater && s.name() == "Sfx" && what == "Play") later.PlayOneShot(clip("Pop"));
    if (wakeSfx && s.name() == "Later" && what == "Play") sfx.PlayOneShot(clip("Pop"));
  });
  heard_.clear();
  // Later is scheduled first on purpose: both delays run out within the same 0.1 s step, yet Sfx
  // must be heard first.
  later.PlayDelayed(0.05f);
  sfx.PlayDelayed(0.05f);
  Step(0.1f);
  EXPECT_EQ(heard_, (std::vector<std::string>{"Sfx Play", "Later Play"}));

  later.Stop();
  sfx.Stop();
  Step(0.1f);
  heard_.clear();
  // Sfx has its turn first, so the one-shot it triggers on Later still gets this step's 0.1 s. It
  // stands at 0.2 s after the second step and passes 0.25 s in the third. Sfx itself plays 0.05 s,
  // then two full steps, giving 0.25 s.
  wakeLater = true;
  sfx.PlayDelayed(0.05f);
  Step(0.1f);
  EXPECT_EQ(heard_, (std::vector<std::string>{"Sfx Play", "Later PlayOneShot"}));
  Step(0.1f);
  EXPECT_EQ(later.oneShotCount(), 1u);
  Step(0.1f);
  EXPECT_EQ(later.oneShotCount(), 0u) << "the 0.25 s one-shot moved in the step that started it";
  EXPECT_NEAR(sfx.time(), 0.25f, 1e-5f);

  // One whose turn has passed, started during the step, moves from the next step on.
  sfx.Stop();
  Step(0.1f);
  heard_.clear();
  wakeLater = false;
  wakeSfx = true;
  later.PlayDelayed(0.05f);
  Step(0.1f);
  EXPECT_EQ(heard_, (std::vector<std::string>{"Later Play", "Sfx PlayOneShot"}));
  EXPECT_NEAR(later.time(), 0.05f, 1e-5f) << "one turn for Later";
  Step(0.1f, 2);
  EXPECT_EQ(sfx.oneShotCount(), 1u) << "0.2 s of the 0.25 s one-shot";
  Step(0.1f);
  EXPECT_EQ(sfx.oneShotCount(), 0u);
}

TEST_F(AudioSourceTest, ListenerPauseFreezesEverySourceWithoutStoppingIt) {
  AudioSource& s = source("Sfx");
  s.Play();
  s.PlayOneShot(clip("Pop"));
  Step(0.2f);
  AudioListener::pause = true;
  EXPECT_TRUE(static_cast<bool>(AudioListener::pause));
  // Fifty steps are 10 s, far longer than either clip, so anything still advancing would have
  // ended.
  Step(0.2f, 50);
  EXPECT_TRUE(s.isPlaying()) << "paused, not stopped";
  EXPECT_EQ(s.oneShotCount(), 1u);
  EXPECT_NEAR(s.time(), 0.2f, 1e-6f);
  EXPECT_NEAR(source("Music").time(), 0.2f, 1e-6f);
  AudioListener::pause = false;
  Step(0.1f);
  EXPECT_EQ(s.oneShotCount(), 0u) << "the one-shot ends after its remaining 0.05 s";
  EXPECT_EQ(StepsWhilePlaying(s, 0.1f), 7) << "the clip goes on from where it was";
}

TEST_F(AudioSourceTest, OneShotsOverlapLeaveTheClipAndKeepTheSourcePlaying) {
  AudioSource& s = source("Sfx");
  s.clip = nullptr;
  s.PlayOneShot(clip("Beep"));
  Step(0.5f);
  // The first one-shot ends at 1.0 s and this one, started at 0.5 s, at 1.5 s, so the next two
  // half-second steps end one each.
  s.PlayOneShot(clip("Beep"), 0.5f);
  EXPECT_EQ(s.oneShotCount(), 2u);
  EXPECT_EQ(s.clip, nullptr) << "one-shots do not change the clip";
  Step(0.5f);
  EXPECT_EQ(s.oneShotCount(), 1u);
  EXPECT_TRUE(s.isPlaying()) << "playing while any one-shot lasts";
  Step(0.5f);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio().Counts("Beep"), (AudioSystem::ClipCounts{0, 2}));

  s.PlayOneShot(clip("Beep"));
  s.Stop();
  EXPECT_FALSE(s.isPlaying()) << "Stop ends one-shots too";
  // The stop is reported with the source's own clip, not the one-shot's. That clip is null here,
  // so no name follows the space.
  EXPECT_EQ(heard_.back(), "Sfx Stop ");
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndPlayDelayedStartsLater) {
  AudioSource& s = source("Sfx");
  s.Play();
  Step(0.3f);
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  // These 0.9 s would carry the clip from 0.3 s past its 1 s end if the pause did not hold it.
  Step(0.3f, 3);
  EXPECT_NEAR(s.time(), 0.3f, 1e-6f);
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  s.Stop();

  heard_.clear();
  s.PlayDelayed(0.25f);
  EXPECT_TRUE(s.isPlaying()) << "counts as playing while it waits";
  Step(0.2f);
  EXPECT_TRUE(heard_.empty());
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
  // The first step left 0.05 s of the delay. This one uses that up, reports the play, and spends
  // the other 0.15 s on the clip.
  Step(0.2f);
  EXPECT_EQ(heard_, (std::vector<std::string>{"Sfx Play Beep"}));
  EXPECT_NEAR(s.time(), 0.15f, 1e-6f) << "the rest of the step already plays";
}

TEST_F(AudioSourceTest, DisabledSourceWarnsAndStaysSilent) {
  AudioSource& s = source("Sfx");
  s.SetEnabled(false);
  std::vector<std::string> warnings;
  engine().log().AddListener(
      [&](engine::LogLevel, const std::string& t) { warnings.push_back(t); });
  s.Play();
  s.PlayOneShot(clip("Pop"));
  EXPECT_FALSE(s.isPlaying());
  // Play and PlayOneShot each warn once. This is an ASSERT because the next line indexes the list.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("Can not play a disabled audio source"), std::string::npos);
}

TEST_F(AudioSourceTest, ListenerVolumeIsClampedAndScalesTheSources) {
  AudioSource& s = source("Sfx");
  s.volume = 0.5f;
  AudioListener::volume = 2.0f;
  EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f);
  AudioListener::volume = 0.5f;
  // The source's 0.5 times the listener's 0.5 gives 0.25; mute then forces zero whatever the
  // volumes are.
  EXPECT_FLOAT_EQ(s.effectiveVolume(), 0.25f);
  s.mute = true;
  EXPECT_FLOAT_EQ(s.effectiveVolume(), 0.0f);
}

}  // namespace
