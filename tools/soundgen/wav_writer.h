// Writes mono 16-bit PCM WAV files from float samples in -1..1 (values outside are clamped).
#pragma once
#include <string>
#include <vector>

namespace soundgen {

class WavWriter {
 public:
  static bool write(const std::string& path, const std::vector<float>& samples, int sampleRate);
};

}  // namespace soundgen
