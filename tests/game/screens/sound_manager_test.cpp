/*
 * Checks how the sound manager turns stored volumes, the current level, cues and slider moves into
 * the state of the scene's audio sources. Volumes flow from preferences through a per-source
 * maximum to each source, and back to preferences when a slider moves or a turn-on or turn-off
 * call is made. Stored values must be written before Open, since they are applied as the scene
 * starts.
 */
#include "game/sound/sound_manager.h"

#include <string>

#include "engine/ui/slider.h"
#include "screens_fixture.h"

namespace gametest {
namespace {

class SoundManagerTest : public ScreensFixture {
 protected:
  game::SoundManager& sound() { return *game::SoundManager::instance(); }
  engine::AudioSource& source(const std::string& path) {
    return *Object(path).GetComponent<engine::AudioSource>();
  }
  engine::Slider& slider(const std::string& path) {
    return *Object(path).GetComponent<engine::Slider>();
  }
};

TEST_F(SoundManagerTest, FirstStartStoresBothVolumesAtOneAndSourcesPlayAtTheirMaximum) {
  Open(kGameplay, 1);
  // The fallback of -1 tells a stored 1.0 apart from a missing key.
  EXPECT_FLOAT_EQ(prefs().GetFloat("SoundVolume", -1.0f), 1.0f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("MusicVolume", -1.0f), 1.0f);
  EXPECT_FLOAT_EQ(source("Sound/Fx").volume, 0.6f);
  EXPECT_FLOAT_EQ(source("Sound/Tank").volume, 1.0f);
  EXPECT_FLOAT_EQ(source("Sound/Music").volume, 0.8f);
}

TEST_F(SoundManagerTest, StoredVolumesScaleEachSourcesMaximum) {
  prefs().SetFloat("SoundVolume", 0.5f);
  prefs().SetFloat("MusicVolume", 0.25f);
  Open(kGameplay, 1);
  // Each source keeps its own maximum and is scaled by its group's stored volume: 0.5 * 0.6 = 0.3
  // for the effects, 0.25 * 0.8 = 0.2 for the music.
  EXPECT_FLOAT_EQ(source("Sound/Fx").volume, 0.3f);
  EXPECT_FLOAT_EQ(source("Sound/Music").volume, 0.2f);
  EXPECT_EQ(Records("audio", "value", 0.3), 1);  // traced as the float it is
}

TEST_F(SoundManagerTest, AVolumeOfTheWrongTypeReadsAsFullAndIsLoggedAndKept) {
  prefs().SetString("SoundVolume", "loud");
  Open(kGameplay, 1);
  // The unreadable value counts as 1, so the source plays at its full 0.6, and the stored string
  // is not overwritten by the default.
  EXPECT_FLOAT_EQ(source("Sound/Fx").volume, 0.6f);
  EXPECT_EQ(prefs().GetString("SoundVolume"), "loud");
  EXPECT_GE(CountLines(engine::LogLevel::Warning,
                       "Preferences: \"SoundVolume\" holds a value of another type; reading 1 "
                       "instead"),
            1);
}

TEST_F(SoundManagerTest, GameplayMusicFollowsTheLevel) {
  // Levels 6 and 10 sit just outside the jungle range of 7 to 9, so both of its edges are covered.
  const struct {
    int level;
    const char* clip;
  } cases[] = {{6, "City"}, {7, "Jungle"}, {8, "Jungle"}, {9, "Jungle"}, {10, "City"}};
  for (const auto& c : cases) {
    Open(kGameplay, c.level);
    auto& music = source("Sound/Music");
    EXPECT_EQ(music.clip->name, c.clip) << c.level;
    EXPECT_TRUE(music.isPlaying()) << c.level;
  }
}

TEST_F(SoundManagerTest, PauseMutesEffectsAndCuesMuteTheMusic) {
  Open(kGameplay, 1);
  sound().MuteSounds(true);
  EXPECT_TRUE(source("Sound/Fx").mute);
  EXPECT_TRUE(source("Sound/Tank").mute);
  EXPECT_FALSE(source("Sound/Music").mute);
  sound().MuteSounds(false);

  sound().SetLevelCompleteSound();
  EXPECT_TRUE(source("Sound/Music").mute);
  EXPECT_FALSE(source("Sound/Fx").mute);
  EXPECT_EQ(oneShots("LevelComplete"), 1);
  sound().SetAchievementSound();  // a task-done cue leaves the music alone
  // The music is still muted by the level-complete cue. Unmuting it first makes the second cue
  // prove that it does not mute the music itself.
  sound().MuteMusicSounds(false);
  sound().SetAchievementSound();
  EXPECT_FALSE(source("Sound/Music").mute);
}

TEST_F(SoundManagerTest, MuteSoundMutesOneSourceAndTheOthersTheOppositeWay) {
  Open(kGameplay, 1);
  engine::Handle<engine::GameObject> fx(Object("Sound/Fx"));
  sound().MuteSound(fx, true);
  EXPECT_TRUE(source("Sound/Fx").mute);
  EXPECT_FALSE(source("Sound/Tank").mute);
  sound().MuteSound(fx, false);
  EXPECT_FALSE(source("Sound/Fx").mute);
  EXPECT_TRUE(source("Sound/Tank").mute);
}

TEST_F(SoundManagerTest, TankEngineWindsDownToZeroInAHundredCallsWhileItKeepsPlaying) {
  Open(kGameplay, 1);
  auto& tank = source("Sound/Tank");
  sound().PlayTankEngineSound(true, 1.0f);
  EXPECT_TRUE(tank.isPlaying());
  // From pitch 1, 99 calls leave it above zero and the hundredth lands on exactly 0. A further
  // call must hold it there rather than go negative, and the source is never stopped.
  for (int i = 0; i < 99; ++i) sound().PlayTankEngineSound(false, 0.0f);
  EXPECT_GT(tank.pitch, 0.0f);
  sound().PlayTankEngineSound(false, 0.0f);
  EXPECT_EQ(tank.pitch, 0.0f);
  sound().PlayTankEngineSound(false, 0.0f);
  EXPECT_EQ(tank.pitch, 0.0f);
  EXPECT_TRUE(tank.isPlaying());
  EXPECT_EQ(Records("audio", "change", "play"), 2);  // the music and the engine, started once
}

TEST_F(SoundManagerTest, SlidersTakeTheStoredVolumesAndStoreWhatTheyAreMovedTo) {
  prefs().SetFloat("MusicVolume", 0.4f);
  Open(kMenu);
  EXPECT_FLOAT_EQ(slider("Menu/Settings/Sounds").value(), 1.0f);
  EXPECT_FLOAT_EQ(slider("Menu/Settings/Music").value(), 0.4f);
  // The theme's maximum is 0.5, so 0.4 gives 0.2 here and 0.8 gives 0.4 after the slider moves.
  EXPECT_FLOAT_EQ(source("Sound/Theme").volume, 0.2f);

  slider("Menu/Settings/Music").SetValue(0.8f);  // bound to OnMusicValueChanged
  EXPECT_FLOAT_EQ(prefs().GetFloat("MusicVolume"), 0.8f);
  EXPECT_FLOAT_EQ(source("Sound/Theme").volume, 0.4f);

  // One call has to keep three things in step: the slider, the stored value and the volume of the
  // source.
  sound().TurnOffSounds();
  EXPECT_FLOAT_EQ(slider("Menu/Settings/Sounds").value(), 0.0f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("SoundVolume"), 0.0f);
  EXPECT_FLOAT_EQ(source("Sound/Click").volume, 0.0f);
  sound().TurnOnMusic();
  EXPECT_FLOAT_EQ(prefs().GetFloat("MusicVolume"), 1.0f);
}

}  // namespace
}  // namespace gametest
