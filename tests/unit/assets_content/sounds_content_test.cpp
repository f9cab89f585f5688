// Checks the committed sound files: the effect table names 17 effects, and every effect and
// the music is a mono 16-bit PCM WAV without clipping (peak at most -1 dBFS) or DC offset.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
const fs::path kRes = WG_SOURCE_RESOURCES;

struct Wav {
  int channels = 0, rate = 0, bits = 0, format = 0;
  std::vector<std::int16_t> samples;
};

std::uint32_t le(const std::string& b, size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

// Parses a RIFF/WAVE file chunk by chunk; false when it is not one.
bool parseWav(const fs::path& p, Wav& w, std::string& why) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string b = ss.str();
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    why = "not RIFF/WAVE";
    return false;
  }
  if (le(b, 4, 4) + 8 != b.size()) {
    why = "RIFF size does not match the file size";
    return false;
  }
  bool fmt = false, data = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const size_t len = le(b, at + 4, 4);
    if (at + 8 + len > b.size()) {
      why = "chunk " + id + " runs past the end";
      return false;
    }
    if (id == "fmt " && len >= 16) {
      w.format = static_cast<int>(le(b, at + 8, 2));
      w.channels = static_cast<int>(le(b, at + 10, 2));
      w.rate = static_cast<int>(le(b, at + 12, 4));
      w.bits = static_cast<int>(le(b, at + 22, 2));
      fmt = true;
    } else if (id == "data") {
      w.samples.resize(len / 2);
      for (size_t i = 0; i < w.samples.size(); ++i)
        w.samples[i] = static_cast<std::int16_t>(le(b, at + 8 + 2 * i, 2));
      data = true;
    }
    at += 8 + len + (len & 1);
  }
  if (!fmt || !data) why = "fmt or data chunk missing";
  return fmt && data;
}

void expectCleanLevels(const Wav& w, const std::string& what) {
  int peak = 0;
  double sum = 0;
  for (std::int16_t s : w.samples) {
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    sum += s;
  }
  const double peakDb = 20.0 * std::log10(std::max(1, peak) / 32768.0);
  EXPECT_LE(peakDb, -1.0) << what << " peaks at " << peakDb << " dBFS";
  EXPECT_GE(peakDb, -12.0) << what << " is almost silent";
  const double mean = sum / static_cast<double>(w.samples.size());
  EXPECT_LT(std::fabs(mean), 0.002 * 32768) << what << " has a DC offset of " << mean;
}

TEST(SoundContent, EffectTableNamesSeventeenCleanWavs) {
  std::ifstream in(kRes / "Sound" / "effects.json", std::ios::binary);
  const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(table.is_object());
  EXPECT_EQ(table.size(), 17u);
  for (int n = 0; n <= 16; ++n) {
    const std::string key = std::to_string(n);
    ASSERT_TRUE(table.contains(key) && table[key].is_string()) << "effect " << n;
    const std::string path = table[key].get<std::string>();
    EXPECT_EQ(path, "Sound/sound" + key);  // the effects player registers these paths
    Wav w;
    std::string why;
    ASSERT_TRUE(parseWav(kRes / (path + ".wav"), w, why)) << path << ": " << why;
    EXPECT_EQ(w.format, 1) << path;
    EXPECT_EQ(w.channels, 1) << path;
    EXPECT_EQ(w.bits, 16) << path;
    EXPECT_EQ(w.rate, 44100) << path;
    const double seconds = static_cast<double>(w.samples.size()) / w.rate;
    EXPECT_GT(seconds, 0.03) << path;
    EXPECT_LT(seconds, 3.0) << path;
    expectCleanLevels(w, path);
  }
}

TEST(SoundContent, MusicLoopsSeamlesslyAndStaysSmall) {
  const fs::path file = kRes / "Sound" / "marlinBGM.wav";
  Wav w;
  std::string why;
  ASSERT_TRUE(parseWav(file, w, why)) << why;
  EXPECT_EQ(w.format, 1);
  EXPECT_EQ(w.channels, 1);
  EXPECT_EQ(w.bits, 16);
  EXPECT_EQ(w.rate, 22050);
  const double seconds = static_cast<double>(w.samples.size()) / w.rate;
  EXPECT_GE(seconds, 30.0);
  EXPECT_LE(seconds, 60.0);
  EXPECT_LT(fs::file_size(file), 3u * 1024 * 1024);
  expectCleanLevels(w, "music");
  // Seamless loop: the jump from the last sample to the first is no bigger than the largest
  // step between neighbouring samples inside the track.
  int maxStep = 0;
  for (size_t i = 1; i < w.samples.size(); ++i)
    maxStep = std::max(maxStep, std::abs(w.samples[i] - w.samples[i - 1]));
  EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), maxStep);
  // And the start is not a silent lead-in (the loop has no gap).
  int startPeak = 0;
  for (size_t i = 0; i < static_cast<size_t>(w.rate / 10); ++i) startPeak = std::max(startPeak, std::abs(static_cast<int>(w.samples[i])));
  EXPECT_GT(startPeak, 300);
}

}  // namespace
