#include "assets/sound_player.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "platform/prefs.h"

namespace game {

SoundPlayer* SoundPlayer::Psound = nullptr;
std::string SoundPlayer::bgm;

namespace {
float gVolume = 1.f;
int gCurrentClip = 0;

void play(int type) {
  eng::Engine* e = eng::Engine::get();
  if (!e) return;
  gCurrentClip = type;
  e->audio().setEffectsVolume(gVolume * SoundPlayer::volumeFactor(type));
  e->audio().playEffect(type);
}
}  // namespace

SoundPlayer::SoundPlayer() {
  for (int i = 0; i < kEffectCount; ++i) soundtype.push_back("Sound/sound" + std::to_string(i));
}

SoundPlayer::~SoundPlayer() {
  if (Psound == this) Psound = nullptr;
}

float SoundPlayer::volumeFactor(int type) { return type == 3 || type == 5 ? 0.45f : 1.f; }

void SoundPlayer::playsound(int type) {
  if (type < 0 || type >= kEffectCount) return;
  if (plat::Prefs::shared().GetInt("Sound") != 1) return;
  play(type);
}

void SoundPlayer::setValue(int n) { gVolume = static_cast<float>(std::clamp(n, 0, 100)) / 100.f; }

float SoundPlayer::volume() { return gVolume; }

void SoundPlayer::testSound() {
  auto& prefs = plat::Prefs::shared();
  if (prefs.GetInt("testSount") != 0) {
    play(gCurrentClip);
    prefs.SetInt("testSount", 0);
  } else {
    prefs.SetInt("testSount", 1);
  }
}

void SoundPlayer::awake() {
  if (Psound && Psound != this) {
    if (node()) node()->destroy();
    return;
  }
  Psound = this;
  // The player outlives the scene it was placed in.
  eng::Engine* e = eng::Engine::get();
  if (!e) return;
  if (node() && e->persistentRoot() && node()->parent() && node()->parent() != e->persistentRoot())
    node()->setParent(e->persistentRoot());
  // Loaded here rather than at start so a music controller starting in the same frame finds it.
  if (e->resources().exists(kMusicClip)) {
    bgm = kMusicClip;
  } else {
    eng::log::warn(std::string("music clip '") + kMusicClip + "' is missing");
  }
}

void SoundPlayer::start() {
  eng::Engine* e = eng::Engine::get();
  if (Psound != this || !e) return;

  std::string missing;
  for (int i = 0; i < static_cast<int>(soundtype.size()) && i < kEffectCount; ++i) {
    if (soundtype[i].empty()) continue;
    if (e->resources().exists(soundtype[i])) {
      e->audio().registerEffect(i, soundtype[i]);
    } else {
      missing += (missing.empty() ? "" : ", ") + soundtype[i];
    }
  }
  if (!missing.empty()) eng::log::warn("sound clips missing: " + missing);
}

}  // namespace game
