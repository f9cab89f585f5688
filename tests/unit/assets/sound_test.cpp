// Sound effects by number with their volume factors, and the background music switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "assets/music_player.h"
#include "assets/sound_player.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/prefs.h"

namespace game {
namespace {

// Records the effects volume in force when each effect is played.
class VolumeLogAudio : public eng::RecordingAudio {
 public:
  struct Play { int n; float volume; };
  // The volume is copied at the moment of the call, so SoundPlayer has to set it before it plays;
  // a factor applied afterwards would be recorded wrongly.
  void playEffect(int n) override {
    RecordingAudio::playEffect(n);
    plays.push_back({n, effectsVolume});
  }
  // Keeps the number and path without passing them to the base class, so a test can compare the
  // exact list of registrations.
  void registerEffect(int n, const std::string& path) override { registered.emplace_back(n, path); }
  std::vector<Play> plays;
  std::vector<std::pair<int, std::string>> registered;
};

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto a = std::make_unique<VolumeLogAudio>();
    // The engine takes ownership on the next line, so the plain pointer has to be fetched first.
    // It stays usable only while the engine keeps this audio object.
    audio = a.get();
    engine.setAudio(std::move(a));
    // Preferences and volume are shared by the whole process. Each test starts with both switches
    // on and full volume, and TearDown deletes the keys so nothing leaks into other tests.
    prefs.SetInt("Sound", 1);
    prefs.SetInt("Music", 1);
    SoundPlayer::setVolume(100);
    eng::log::setQuiet(true);
  }
  void TearDown() override {
    eng::log::setQuiet(false);
    SoundPlayer::setVolume(100);
    for (const char* k : {"Sound", "Music", "testSount"}) prefs.DeleteKey(k);
  }
  eng::Engine engine;
  VolumeLogAudio* audio = nullptr;
  plat::Prefs& prefs = plat::Prefs::shared();
};

// The expected volume is the setting divided by 100, times the factor of the effect: for effect 3
// at setting 50 that is 0.5 * 0.45 = 0.225. Numbers 16 and 17 mark the upper end of the valid
// range, 0 and -1 the lower.
TEST_F(SoundTest, EffectsPlayWithTheirVolumeFactorOnlyWhileSoundIsOn) {
  struct Case { int type; int soundSetting; int volume; bool plays; float expectedVolume; };
  const Case cases[] = {
      {3, 1, 100, true, 0.45f},   // level complete
      {5, 1, 100, true, 0.45f},   // correct new word
      {0, 1, 100, true, 1.f},     // click
      {16, 1, 100, true, 1.f},
      {4, 1, 100, true, 1.f},
      {3, 1, 50, true, 0.225f},   // effects volume times the factor
      {3, 0, 100, false, 0},      // sound switched off
      {0, 0, 100, false, 0},
      {17, 1, 100, false, 0},     // no such effect
      {-1, 1, 100, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " sound " + std::to_string(c.soundSetting));
    // The log grows with each effect, so without clearing it the check for exactly one play would
    // fail from the second audible case on.
    audio->plays.clear();
    prefs.SetInt("Sound", c.soundSetting);
    SoundPlayer::setVolume(c.volume);
    SoundPlayer::playEffect(c.type);
    if (c.plays) {
      ASSERT_EQ(audio->plays.size(), 1u);
      EXPECT_EQ(audio->plays[0].n, c.type);
      EXPECT_NEAR(audio->plays[0].volume, c.expectedVolume, 1e-5f);
    } else {
      EXPECT_TRUE(audio->plays.empty());
    }
  }
}

// The volume is set in percent but read back as a fraction, so 30 becomes 0.3; 250 and -5 are held
// at the ends of the range.
TEST_F(SoundTest, SetValueIsLimitedToTheVolumeRange) {
  SoundPlayer::setVolume(250);
  EXPECT_FLOAT_EQ(SoundPlayer::volume(), 1.f);
  SoundPlayer::setVolume(-5);
  EXPECT_FLOAT_EQ(SoundPlayer::volume(), 0.f);
  SoundPlayer::setVolume(30);
  EXPECT_FLOAT_EQ(SoundPlayer::volume(), 0.3f);
}

// The stored value is flipped by each call, and the effect sounds only when it was 1. The first
// call replays 7, the last number given to playEffect, and stores 0; the second stores 1 and stays
// silent, so the count remains 1.
TEST_F(SoundTest, TestControlTogglesAndReplaysTheLastEffect) {
  SoundPlayer::playEffect(7);
  audio->plays.clear();
  prefs.SetInt("testSount", 1);
  SoundPlayer::testSound();
  ASSERT_EQ(audio->plays.size(), 1u);
  EXPECT_EQ(audio->plays[0].n, 7);
  EXPECT_EQ(prefs.GetInt("testSount"), 0);
  SoundPlayer::testSound();
  EXPECT_EQ(audio->plays.size(), 1u);
  EXPECT_EQ(prefs.GetInt("testSount"), 1);
}

TEST_F(SoundTest, PlayerAndMusicFollowTheStoredSwitches) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("wg_sound_resources_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "Sound");
  // Placeholder bytes are enough, because the recording audio is only handed resource paths.
  std::ofstream(root / "Sound" / "marlinBGM.ogg") << "music";
  std::ofstream(root / "Sound" / "sound3.wav") << "clip";
  engine.resources().setRoot(root.string());

  engine.scenes().registerScene("S", [](eng::Node& r) {
    r.addChild("Sound")->addBehaviour<SoundPlayer>();
    r.addChild("Music")->addBehaviour<MusicPlayer>();
  });
  engine.scenes().load("S");
  engine.step(1.f / 60);
  engine.step(1.f / 60);
  ASSERT_NE(SoundPlayer::current(), nullptr);
  EXPECT_EQ(SoundPlayer::state().musicClip, "Sound/marlinBGM");
  // Only the effect whose file exists is registered. Its number 3 matches the file name
  // sound3.wav, and the path is relative to the resource root without the extension.
  EXPECT_EQ(audio->registered, (std::vector<std::pair<int, std::string>>{{3, "Sound/sound3"}}));
  EXPECT_EQ(audio->music, "Sound/marlinBGM");

  // The switch is only stored here; applyMusicSetting then brings the music in line with it,
  // stopping it for 0 and starting the same clip again for 1.
  prefs.SetInt("Music", 0);
  MusicPlayer::applyMusicSetting();
  EXPECT_TRUE(audio->music.empty());
  prefs.SetInt("Music", 1);
  MusicPlayer::applyMusicSetting();
  EXPECT_EQ(audio->music, "Sound/marlinBGM");

  // A second player placed in a later scene removes itself; the first one stays.
  SoundPlayer* first = SoundPlayer::current();
  engine.scenes().load("S");
  engine.step(1.f / 60);
  engine.step(1.f / 60);
  EXPECT_EQ(SoundPlayer::current(), first);
  fs::remove_all(root);
}

}  // namespace
}  // namespace game
