/*
 * Mixes pitched notes and filtered noise sample by sample into one float buffer, then makes the
 * finished sound from a copy of it. Both generators round start and length to whole samples, shape
 * each sample with the envelope and pass it to a shared step that adds it to the buffer. The noise
 * state runs on from one burst to the next, so the order of noise calls affects the samples.
 */
#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {
constexpr double kTwoPi = 6.283185307179586;

// The three stages multiply, so a release fades from whatever level the decay has reached. With
// attack 0.005, no decay, release 0.04 and a length of 0.15, the level at 0.13 is 0.02 / 0.04 =
// 0.5.
float envelopeAt(const Envelope& e, float t, float dur) {
  float a = e.attack > 0 ? std::min(1.f, t / e.attack) : 1.f;
  if (e.decay > 0) a *= std::exp(-std::max(0.f, t - e.attack) / e.decay);
  const float left = dur - t;
  if (e.release > 0 && left < e.release) a *= std::max(0.f, left / e.release);
  return a;
}
}  // namespace

float midiHz(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

Synth::Synth(int sampleRate, float seconds, bool circular)
    : rate_(sampleRate), circular_(circular),
      buf_(static_cast<size_t>(std::lround(seconds * static_cast<float>(sampleRate))), 0.f) {}

void Synth::add(long index, float value) {
  const long n = static_cast<long>(buf_.size());
  if (n == 0) return;
  if (circular_) {
    index %= n;
    // The remainder keeps the sign of the index, so -1 has to be moved up to n - 1.
    if (index < 0) index += n;
  } else if (index < 0 || index >= n) {
    return;
  }
  buf_[static_cast<size_t>(index)] += value;
}

float Synth::nextNoise() {
  // xorshift32: fixed sequence on every machine.
  noiseState_ ^= noiseState_ << 13;
  noiseState_ ^= noiseState_ >> 17;
  noiseState_ ^= noiseState_ << 5;
  // Maps the 32-bit state to about -1..1. The state must start non-zero, since xorshift never
  // leaves zero.
  return static_cast<float>(noiseState_) / 2147483648.f - 1.f;
}

void Synth::note(float start, float dur, float amp, const Voice& v, const Envelope& e) {
  const long first = std::lround(start * static_cast<float>(rate_));
  const long count = std::lround(dur * static_cast<float>(rate_));
  const double dt = 1.0 / rate_;
  // Phases are summed step by step rather than computed as frequency times time, so a glide or
  // vibrato bends the pitch without jumps in the wave.
  double phase = 0, phase2 = 0, modPhase = 0;
  for (long i = 0; i < count; ++i) {
    const float t = static_cast<float>(i * dt);
    double f = v.freq;
    if (v.freqEnd > 0) f = v.freq * std::pow(v.freqEnd / v.freq, t / dur);  // exponential glide
    if (v.vibratoHz > 0) f *= 1.0 + v.vibratoDepth * std::sin(kTwoPi * v.vibratoHz * t);
    double mod = 0;
    if (v.fmRatio > 0) {
      double index = v.fmIndex;
      if (v.fmIndexDecay > 0) index *= std::exp(-t / v.fmIndexDecay);
      mod = index * std::sin(modPhase);
      modPhase += kTwoPi * f * v.fmRatio * dt;
    }
    double s = 0;
    for (size_t k = 0; k < v.partials.size(); ++k) {
      const double h = static_cast<double>(k + 1);
      // Harmonics only rise with k, so the first one too high ends the sum; at 44100 Hz the limit
      // is 19845 Hz.
      if (f * h > rate_ * 0.45) break;  // keep partials below Nyquist
      s += v.partials[k] * std::sin(phase * h + mod);
      if (v.detune != 0) s += v.partials[k] * std::sin(phase2 * h + mod);
    }
    if (v.detune != 0) s *= 0.5;
    phase += kTwoPi * f * dt;
    phase2 += kTwoPi * f * (1.0 + v.detune) * dt;
    add(first + i, static_cast<float>(s) * amp * envelopeAt(e, t, dur));
  }
}

void Synth::noise(float start, float dur, float amp, float f0, float f1, float q, const Envelope& e) {
  const long first = std::lround(start * static_cast<float>(rate_));
  const long count = std::lround(dur * static_cast<float>(rate_));
  float low = 0, band = 0;
  const float damp = 1.f / std::max(0.5f, q);
  for (long i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate_);
    const float fc = f0 * std::pow(f1 / f0, t / dur);
    // The cap at a fifth of the rate keeps g at or below about 1.18, because this filter turns
    // unstable when tuned too high.
    const float g = 2.f * std::sin(static_cast<float>(kTwoPi / 2) * std::min(fc, rate_ * 0.2f) / rate_);
    // Chamberlin state-variable filter, band-pass output.
    const float x = nextNoise();
    low += g * band;
    const float high = x - low - damp * band;
    band += g * high;
    add(first + i, band * amp * envelopeAt(e, t, dur));
  }
}

std::vector<float> Synth::finish(float peakDb) {
  std::vector<float> out = buf_;
  // DC blocker (one-pole high-pass at ~10 Hz).
  const float r = 1.f - static_cast<float>(kTwoPi) * 10.f / static_cast<float>(rate_);
  float x1 = 0, y1 = 0;
  const int passes = circular_ ? 2 : 1;  // a second pass settles the filter state on a loop
  for (int p = 0; p < passes; ++p) {
    for (float& s : out) {
      const float y = s - x1 + r * y1;
      x1 = s;
      y1 = y;
      // On a loop the first pass only carries x1 and y1 forward, so the second starts with the
      // state from the loop's end and leaves no step at the seam.
      if (p == passes - 1) s = y;
    }
    if (p < passes - 1) out = buf_;
  }
  // Remove what is left of the mean.
  double mean = 0;
  for (float s : out) mean += s;
  if (!out.empty()) mean /= static_cast<double>(out.size());
  for (float& s : out) s -= static_cast<float>(mean);
  // A loop gets no fades, as they would cut a dip into its seam.
  if (!circular_) {
    const size_t fadeIn = std::min(out.size(), static_cast<size_t>(rate_ / 500));   // 2 ms
    const size_t fadeOut = std::min(out.size(), static_cast<size_t>(rate_ / 100));  // 10 ms
    for (size_t i = 0; i < fadeIn; ++i) out[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    for (size_t i = 0; i < fadeOut; ++i)
      out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
  }
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  // Silence has no peak to scale by and would divide by zero.
  if (peak > 0) {
    const float gain = std::pow(10.f, peakDb / 20.f) / peak;
    for (float& s : out) s *= gain;
  }
  return out;
}

}  // namespace soundgen
