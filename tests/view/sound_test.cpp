/*
 * Checks that the sound player mixes what the engine's audio sources are doing. A scene with one
 * looping source is started, Update passes the engine's state to the player, and the loudness of
 * the rendered samples is compared before and after volume and mute change.
 */
#include "view/sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/register_audio.h"
#include "engine/engine_fixture.h"
#include "engine/meta/registry.h"

namespace {

class SoundTest : public enginetest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The component type must be registered before Start, because the scene text refers to
    // AudioSource by name.
    engine::RegisterAudioComponents(engine::Registry::Global());
    Start({{"s", R"({"name": "S", "objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "menu_music", "loop": true}]}]})"}},
          {{"assets.json", R"({"clips": {"menu_music": {"length": 30}}})"}});
  }
  // The loudness of a tenth of a second of what the player mixes now.
  static double Energy(view::SoundPlayer& player) {
    // This is the root of the mean square, which scales in step with the volume: half the volume
    // gives half the result.
    std::vector<float> samples(static_cast<std::size_t>(player.rate() / 10));
    player.Render(samples.data(), static_cast<int>(samples.size()));
    double sum = 0;
    for (float v : samples) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(samples.size()));
  }
};

// Each change to the source is followed by Update before the next reading. Half volume is allowed
// a tenth of the full loudness either way, but mute must give exactly zero.
TEST_F(SoundTest, APlayingSourceSoundsAtItsVolumeAndNothingSoundsWhileMuted) {
  view::SoundPlayer player;
  ASSERT_TRUE(player.open()) << "the dummy audio driver opens";
  engine::AudioSource& music = *engine().FindByPath("Music")->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(music.isPlaying());
  player.Update(engine());
  const double full = Energy(player);
  EXPECT_GT(full, 0.01);
  music.SetVolume(0.5f);
  player.Update(engine());
  EXPECT_NEAR(Energy(player), full * 0.5, full * 0.1);
  music.SetMute(true);
  player.Update(engine());
  EXPECT_EQ(Energy(player), 0.0);
}

}  // namespace
