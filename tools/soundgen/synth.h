// A small additive / FM synthesiser that mixes notes and noise bursts into one mono buffer.
// Everything is computed from fixed formulas and a fixed-seed noise generator, so the same
// calls always give the same samples.
#pragma once
#include <cstdint>
#include <vector>

namespace soundgen {

// Amplitude envelope: linear attack, exponential decay (time constant, 0 = sustain),
// linear release over the last `release` seconds of the note.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.f;
  float release = 0.02f;
};

// One pitched voice: a sum of harmonics (amplitudes per partial, 1-based) with an optional
// glide to `freqEnd`, vibrato, and frequency modulation by a sine at ratio x carrier.
struct Voice {
  float freq = 440.f;
  float freqEnd = 0.f;          // 0 = no glide
  std::vector<float> partials{1.f};
  float vibratoHz = 0.f;
  float vibratoDepth = 0.f;     // fraction of the frequency
  float fmRatio = 0.f;          // 0 = no FM
  float fmIndex = 0.f;
  float fmIndexDecay = 0.f;     // time constant of the index, 0 = constant
  float detune = 0.f;           // adds a second copy at freq * (1 + detune)
};

class Synth {
 public:
  Synth(int sampleRate, float seconds, bool circular = false);

  // Mixes a note that starts at `start` seconds and lasts `dur` seconds.
  void note(float start, float dur, float amp, const Voice& v, const Envelope& e);
  // Mixes band-passed noise whose centre frequency sweeps from f0 to f1 (Hz).
  void noise(float start, float dur, float amp, float f0, float f1, float q, const Envelope& e);

  // Removes DC, fades the ends (not in circular mode) and scales the peak to `peakDb` dBFS.
  std::vector<float> finish(float peakDb);

  int sampleRate() const { return rate_; }

 private:
  void add(long index, float value);
  float nextNoise();

  int rate_;
  bool circular_;
  std::vector<float> buf_;
  std::uint32_t noiseState_ = 0x9E3779B9u;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float midiHz(float note);

}  // namespace soundgen
