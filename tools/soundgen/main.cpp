// soundgen: synthesises the game's sound effects (numbers 0..16) and the looping music into
// <out>/ as 16-bit mono WAV files, plus effects.json (number -> resource path).
// Usage: soundgen <output folder>     (normally resources/Sound)
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/synth.h"
#include "tools/soundgen/wav_writer.h"

using namespace soundgen;

namespace {

constexpr int kFxRate = 44100;
constexpr int kMusicRate = 22050;
constexpr float kFxPeakDb = -3.f;

const std::vector<float> kBell{1.f, 0.f, 0.25f, 0.f, 0.1f};
const std::vector<float> kSoft{1.f, 0.3f, 0.1f};
const std::vector<float> kSquareish{1.f, 0.f, 0.33f, 0.f, 0.2f, 0.f, 0.14f};
const std::vector<float> kSawish{1.f, 0.5f, 0.33f, 0.25f, 0.2f, 0.16f, 0.14f, 0.12f};

Voice bell(float hz) {
  Voice v;
  v.freq = hz;
  v.partials = kBell;
  v.fmRatio = 3.5f;
  v.fmIndex = 1.2f;
  v.fmIndexDecay = 0.15f;
  return v;
}

Voice soft(float hz) {
  Voice v;
  v.freq = hz;
  v.partials = kSoft;
  return v;
}

// 0: button click — a short bright tick with a little noise.
std::vector<float> click() {
  Synth s(kFxRate, 0.06f);
  Voice v = soft(1900.f);
  v.freqEnd = 1200.f;
  s.note(0.f, 0.05f, 0.8f, v, {0.001f, 0.012f, 0.01f});
  s.noise(0.f, 0.02f, 1.2f, 3000.f, 2000.f, 2.f, {0.0005f, 0.004f, 0.005f});
  return s.finish(kFxPeakDb);
}

// 1: a key joins the swipe — a soft wooden pluck.
std::vector<float> keyTick() {
  Synth s(kFxRate, 0.12f);
  Voice v = soft(880.f);
  v.fmRatio = 2.f;
  v.fmIndex = 0.8f;
  v.fmIndexDecay = 0.02f;
  s.note(0.f, 0.11f, 0.8f, v, {0.002f, 0.03f, 0.03f});
  return s.finish(-6.f);
}

// 2: coin — the classic two-step chime.
std::vector<float> coin() {
  Synth s(kFxRate, 0.4f);
  Voice a = soft(midiHz(83));  // B5
  a.partials = kSquareish;
  Voice b = a;
  b.freq = midiHz(88);  // E6
  s.note(0.f, 0.08f, 0.5f, a, {0.002f, 0.f, 0.01f});
  s.note(0.07f, 0.33f, 0.5f, b, {0.002f, 0.12f, 0.1f});
  return s.finish(kFxPeakDb);
}

// 3: level complete — a bright rising fanfare ending on a chord.
std::vector<float> fanfare() {
  Synth s(kFxRate, 1.9f);
  const float notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    Voice v;
    v.freq = midiHz(notes[i]);
    v.partials = kSawish;
    v.vibratoHz = 5.f;
    v.vibratoDepth = 0.004f;
    s.note(0.13f * static_cast<float>(i), 0.22f, 0.35f, v, {0.01f, 0.3f, 0.05f});
  }
  for (float n : {72.f, 76.f, 79.f, 84.f, 60.f}) {
    Voice v;
    v.freq = midiHz(n);
    v.partials = kSawish;
    v.vibratoHz = 5.5f;
    v.vibratoDepth = 0.005f;
    v.detune = 0.003f;
    s.note(0.55f, 1.3f, 0.22f, v, {0.02f, 0.7f, 0.4f});
  }
  for (int i = 0; i < 6; ++i)
    s.note(0.55f + 0.08f * static_cast<float>(i), 0.5f, 0.12f, bell(midiHz(96.f + static_cast<float>(i % 3) * 4.f)),
           {0.002f, 0.15f, 0.2f});
  return s.finish(kFxPeakDb);
}

// 4: a word written into the grid — a soft round pop.
std::vector<float> wordWritten() {
  Synth s(kFxRate, 0.2f);
  Voice v = soft(620.f);
  v.freqEnd = 310.f;
  s.note(0.f, 0.18f, 0.9f, v, {0.003f, 0.05f, 0.05f});
  s.noise(0.f, 0.04f, 0.6f, 1500.f, 800.f, 1.5f, {0.001f, 0.01f, 0.02f});
  return s.finish(kFxPeakDb);
}

// 5: correct new word — a two-note bell chime.
std::vector<float> correct() {
  Synth s(kFxRate, 0.8f);
  s.note(0.f, 0.6f, 0.5f, bell(midiHz(88)), {0.002f, 0.25f, 0.2f});
  s.note(0.09f, 0.7f, 0.5f, bell(midiHz(95)), {0.002f, 0.3f, 0.25f});
  return s.finish(kFxPeakDb);
}

// 6: shuffle — a swept noise whoosh with a faint whirl.
std::vector<float> whoosh() {
  Synth s(kFxRate, 0.5f);
  s.noise(0.f, 0.48f, 1.f, 400.f, 3500.f, 1.2f, {0.18f, 0.f, 0.25f});
  Voice v = soft(300.f);
  v.freqEnd = 900.f;
  s.note(0.05f, 0.4f, 0.08f, v, {0.15f, 0.f, 0.2f});
  return s.finish(-4.f);
}

// 7: wrong word — two short low buzzes.
std::vector<float> wrong() {
  Synth s(kFxRate, 0.38f);
  for (int i = 0; i < 2; ++i) {
    Voice v;
    v.freq = 150.f;
    v.partials = kSquareish;
    v.detune = 0.04f;
    s.note(0.17f * static_cast<float>(i), 0.15f, 0.6f, v, {0.005f, 0.f, 0.04f});
  }
  return s.finish(-4.f);
}

// 8: already found — a muted falling pair of notes.
std::vector<float> alreadyFound() {
  Synth s(kFxRate, 0.4f);
  s.note(0.f, 0.16f, 0.6f, soft(midiHz(79)), {0.004f, 0.08f, 0.05f});
  s.note(0.13f, 0.26f, 0.6f, soft(midiHz(74)), {0.004f, 0.1f, 0.1f});
  return s.finish(-4.f);
}

// 9: new bonus word — a fast glittering run of high bells.
std::vector<float> bonusSparkle() {
  Synth s(kFxRate, 0.9f);
  const float run[] = {84, 88, 91, 96, 100, 103, 108};
  for (int i = 0; i < 7; ++i)
    s.note(0.045f * static_cast<float>(i), 0.45f, 0.3f, bell(midiHz(run[i])), {0.001f, 0.12f, 0.2f});
  s.noise(0.f, 0.8f, 0.25f, 6000.f, 9000.f, 4.f, {0.1f, 0.25f, 0.3f});
  return s.finish(kFxPeakDb);
}

// 10: hint used — a rising magic glissando topped with a bell.
std::vector<float> hint() {
  Synth s(kFxRate, 0.7f);
  Voice v = soft(midiHz(72));
  v.freqEnd = midiHz(91);
  v.vibratoHz = 12.f;
  v.vibratoDepth = 0.02f;
  s.note(0.f, 0.35f, 0.35f, v, {0.05f, 0.f, 0.08f});
  s.note(0.3f, 0.4f, 0.45f, bell(midiHz(91)), {0.002f, 0.15f, 0.15f});
  return s.finish(kFxPeakDb);
}

// 11: praise without combo — a quick major triad.
std::vector<float> praise() {
  Synth s(kFxRate, 0.75f);
  const float tri[] = {84, 88, 91};
  for (int i = 0; i < 3; ++i)
    s.note(0.06f * static_cast<float>(i), 0.6f, 0.35f, bell(midiHz(tri[i])), {0.002f, 0.2f, 0.2f});
  return s.finish(kFxPeakDb);
}

// 12..16: combo praise, level 1..5 — longer and higher runs with each level.
std::vector<float> combo(int level) {
  const float scale[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};  // major pentatonic
  const int count = 2 + level;
  const float base = 74.f + 2.f * static_cast<float>(level);
  const float step = 0.065f;
  Synth s(kFxRate, step * static_cast<float>(count) + 0.6f);
  for (int i = 0; i < count; ++i)
    s.note(step * static_cast<float>(i), 0.5f, 0.32f, bell(midiHz(base + scale[i])), {0.002f, 0.16f, 0.2f});
  // A soft chord under the last note grows with the level.
  for (float n : {0.f, 4.f, 7.f}) {
    Voice v = soft(midiHz(base + 12.f + n));
    v.detune = 0.002f;
    s.note(step * static_cast<float>(count - 1), 0.55f, 0.05f * static_cast<float>(level), v,
           {0.01f, 0.25f, 0.25f});
  }
  return s.finish(kFxPeakDb);
}

// Background music: 16 bars at 120 bpm (32 s), I-vi-IV-V in F, pad, electric piano arpeggio,
// bass and a sparse bell melody. Notes that ring past the end wrap to the start, so the loop
// is seamless.
std::vector<float> music() {
  const float beat = 0.5f;
  const float bar = 4 * beat;
  Synth s(kMusicRate, 16 * bar, true);
  // Chords as MIDI notes (root in the bass octave, then the triad).
  const float chords[4][4] = {{41, 65, 69, 72}, {38, 62, 65, 69}, {46, 62, 65, 70}, {36, 60, 64, 67}};
  const float melody[16][4] = {
      {77, 0, 76, 0},  {74, 0, 0, 0},  {74, 0, 72, 0}, {72, 0, 0, 0},
      {77, 0, 79, 0},  {81, 0, 79, 0}, {77, 0, 74, 0}, {76, 0, 0, 0},
      {0, 0, 0, 0},    {0, 0, 0, 0},   {0, 0, 0, 0},   {0, 0, 0, 0},
      {81, 0, 79, 77}, {74, 0, 77, 0}, {77, 0, 76, 74}, {72, 0, 0, 0}};
  for (int b = 0; b < 16; ++b) {
    const float t0 = static_cast<float>(b) * bar;
    const float* c = chords[b % 4];
    // Pad: slow detuned sines.
    for (int k = 1; k < 4; ++k) {
      Voice pad = soft(midiHz(c[k] - 12.f));
      pad.detune = 0.004f;
      pad.vibratoHz = 0.3f;
      pad.vibratoDepth = 0.002f;
      s.note(t0, bar + 0.6f, 0.05f, pad, {0.5f, 0.f, 0.8f});
    }
    // Bass on beats 1 and 3.
    for (int k = 0; k < 2; ++k) {
      Voice bass = soft(midiHz(c[0]));
      bass.partials = {1.f, 0.4f, 0.1f};
      s.note(t0 + 2.f * beat * static_cast<float>(k), 1.6f * beat, 0.2f, bass, {0.01f, 0.5f, 0.15f});
    }
    // Electric piano arpeggio in eighths: 1 3 2 3 pattern over the triad.
    const int pattern[8] = {1, 2, 3, 2, 1, 2, 3, 2};
    for (int e = 0; e < 8; ++e) {
      Voice ep = soft(midiHz(c[pattern[e]]));
      ep.fmRatio = 1.f;
      ep.fmIndex = 0.9f;
      ep.fmIndexDecay = 0.1f;
      s.note(t0 + 0.5f * beat * static_cast<float>(e), 0.9f, 0.07f, ep, {0.003f, 0.35f, 0.3f});
    }
    // Melody.
    for (int q = 0; q < 4; ++q) {
      const float n = melody[b][q];
      if (n <= 0) continue;
      s.note(t0 + beat * static_cast<float>(q), 1.4f, 0.13f, bell(midiHz(n)), {0.004f, 0.45f, 0.4f});
    }
    // Soft shaker on the off-beats.
    for (int q = 0; q < 4; ++q)
      s.noise(t0 + beat * (static_cast<float>(q) + 0.5f), 0.08f, 0.05f, 7000.f, 6000.f, 2.f,
              {0.005f, 0.02f, 0.03f});
  }
  return s.finish(-3.f);
}

struct Effect {
  int number;
  const char* name;
  std::function<std::vector<float>()> make;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen <output folder>\n");
    return 2;
  }
  const std::string dir = argv[1];
  const std::vector<Effect> effects = {
      {0, "sound0", click},          {1, "sound1", keyTick},
      {2, "sound2", coin},            {3, "sound3", fanfare},
      {4, "sound4", wordWritten}, {5, "sound5", correct},
      {6, "sound6", whoosh},       {7, "sound7", wrong},
      {8, "sound8", alreadyFound}, {9, "sound9", bonusSparkle},
      {10, "sound10", hint},           {11, "sound11", praise},
      {12, "sound12", [] { return combo(1); }}, {13, "sound13", [] { return combo(2); }},
      {14, "sound14", [] { return combo(3); }}, {15, "sound15", [] { return combo(4); }},
      {16, "sound16", [] { return combo(5); }},
  };
  std::string json = "{\n";
  for (size_t i = 0; i < effects.size(); ++i) {
    const Effect& e = effects[i];
    const std::string path = dir + "/" + e.name + ".wav";
    if (!WavWriter::write(path, e.make(), kFxRate)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
    json += "  \"" + std::to_string(e.number) + "\": \"Sound/" + e.name + "\"";
    json += i + 1 < effects.size() ? ",\n" : "\n";
  }
  json += "}\n";
  if (!WavWriter::write(dir + "/marlinBGM.wav", music(), kMusicRate)) {
    std::fprintf(stderr, "soundgen: cannot write the music\n");
    return 1;
  }
  FILE* f = std::fopen((dir + "/effects.json").c_str(), "wb");
  if (!f || std::fwrite(json.data(), 1, json.size(), f) != json.size()) {
    std::fprintf(stderr, "soundgen: cannot write effects.json\n");
    if (f) std::fclose(f);
    return 1;
  }
  std::fclose(f);
  return 0;
}
