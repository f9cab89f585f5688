/*
 * Checks how sounds are registered, played, opened late and set in volume, using the real mixer
 * library. The fixture writes one good and one broken WAV to a temporary folder and points the
 * resource store at it; each test then builds its own SdlAudio on that store. Results are read
 * from its getters, from the captured log and from the mixer's global state, which is why the
 * driver hint has to be set before a device opens.
 */
#include "engine/sdl/sdl_audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/resources.h"
#include "soft_target.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A short 16-bit mono WAV tone.
std::string tinyWav() {
  const int rate = 22050, n = 2205;
  std::string d;
  // WAV numbers are little-endian, so the low byte goes first: 4410 (0x113A) is written as 3A 11
  // 00 00.
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) d.push_back(static_cast<char>(v >> (8 * i))); };
  auto u16 = [&](std::uint16_t v) { d.push_back(static_cast<char>(v)); d.push_back(static_cast<char>(v >> 8)); };
  // The RIFF size counts all that follows its own 8 bytes: 36 of header plus 4410 of samples is
  // 4446. The format block says PCM, one channel, 2 bytes a sample.
  d += "RIFF"; u32(36 + n * 2); d += "WAVEfmt "; u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
  d += "data"; u32(n * 2);
  // The step through int16 matters: a negative double cast straight to an unsigned type is
  // undefined, while int16 to uint16 keeps the bit pattern.
  for (int i = 0; i < n; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))));
  return d;
}

// Runs on SDL's dummy audio driver so it behaves the same with or without a sound card.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    dir = fs::temp_directory_path() / ("wg_audio_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Sound");
    std::ofstream(dir / "Sound" / "tone.wav", std::ios::binary) << tinyWav();
    // This file exists but cannot be decoded, a different failure from the missing one.
    std::ofstream(dir / "Sound" / "broken.wav", std::ios::binary) << "RIFF this is not audio";
    res.setRoot(dir.string());
  }
  void TearDown() override {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "");
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  ResourceStore res;
};

TEST_F(SdlAudioTest, RegistersPlaysAndReportsBadSoundsOnce) {
  test::LogCapture logs;
  SdlAudio audio(res);
  ASSERT_FALSE(audio.silent()) << "the dummy driver should open";
  audio.registerEffect(1, "Sound/tone");
  audio.registerEffect(2, "Sound/missing");
  audio.registerEffect(3, "Sound/broken");
  EXPECT_TRUE(audio.hasEffect(1));
  EXPECT_FALSE(audio.hasEffect(2));
  EXPECT_FALSE(audio.hasEffect(3));
  EXPECT_EQ(logs.count("Sound/missing"), 1);
  EXPECT_EQ(logs.count("Sound/broken"), 1);
  audio.playEffect(1);
  // Number 7 was never registered; playing it twice must still log a single line.
  audio.playEffect(7);
  audio.playEffect(7);
  EXPECT_EQ(logs.count("sound effect 7 is not registered"), 1);
  // Registering again replaces the sound (no leak, still playable).
  audio.registerEffect(1, "Sound/tone");
  audio.playEffect(1);
  EXPECT_TRUE(audio.hasEffect(1));
}

TEST_F(SdlAudioTest, MusicLoopsAndStops) {
  test::LogCapture logs;
  SdlAudio audio(res);
  // The tone lasts only 0.1 s (2205 samples at 22050 Hz), so looping keeps it playing however
  // slowly the test runs.
  audio.playMusic("Sound/tone", true);
  EXPECT_EQ(audio.musicPath(), "Sound/tone");
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  audio.stopMusic();
  EXPECT_EQ(audio.musicPath(), "");
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  audio.playMusic("Sound/missing");
  EXPECT_EQ(audio.musicPath(), "");
  EXPECT_EQ(logs.count("Sound/missing"), 1);
}

// Opened late (the window's first frame comes first): what was asked before takes effect at the
// start, with the music's volume, and a second start changes nothing.
TEST_F(SdlAudioTest, OpenedLateItTakesUpWhatWasAskedBefore) {
  SdlAudio audio(res, /*openNow=*/false);
  audio.registerEffect(1, "Sound/tone");
  audio.setMusicVolume(0.5f);
  audio.playMusic("Sound/tone", true);
  audio.playEffect(1);  // before the device: not heard, not an error
  EXPECT_TRUE(audio.silent());
  EXPECT_FALSE(audio.hasEffect(1));
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  audio.start();
  ASSERT_FALSE(audio.silent()) << "the dummy driver should open";
  EXPECT_TRUE(audio.hasEffect(1));
  EXPECT_EQ(audio.musicPath(), "Sound/tone");
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // Passing -1 asks for the volume without changing it; 0.5 of the mixer's 128 is 64.
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);
  audio.start();
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_TRUE(audio.hasEffect(1));
}

TEST_F(SdlAudioTest, VolumesAreClampedToTheMixerRange) {
  SdlAudio audio(res);
  audio.registerEffect(1, "Sound/tone");
  struct Case { float in, stored; int mix; };
  // Out of range values go to the nearer end, and NaN, which has no nearer end, counts as full
  // volume.
  const Case cases[] = {{0.5f, 0.5f, 64}, {-1.f, 0.f, 0}, {3.f, 1.f, MIX_MAX_VOLUME}, {NAN, 1.f, MIX_MAX_VOLUME}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    audio.setMusicVolume(c.in);
    audio.setEffectsVolume(c.in);
    EXPECT_FLOAT_EQ(audio.musicVolume(), c.stored);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), c.stored);
    EXPECT_EQ(Mix_VolumeMusic(-1), c.mix);
  }
}

}  // namespace
}  // namespace eng
