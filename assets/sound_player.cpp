/*
 * Checks the stored sound setting and passes effects to the engine's audio; volume, last effect
 * and music clip sit in the shared game state. awake() settles which player survives, moves it
 * under the persistent root and finds the music clip. start() then registers the effect clips, for
 * the current player only.
 */
#include "assets/sound_player.h"

#include <algorithm>

#include "core/game_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "core/stored_keys.h"

namespace game {

namespace {
void play(int type) {
  eng::Engine* e = eng::Engine::get();
  if (!e) return;
  auto& sound = SoundPlayer::state();
  sound.lastEffect = type;
  // Set anew before each effect because the factor depends on the type: at volume 0.5, type 3 gets
  // 0.225 and type 0 gets 0.5.
  e->audio().setEffectsVolume(sound.volume * SoundPlayer::volumeFactor(type));
  e->audio().playEffect(type);
}
}  // namespace

SoundPlayer::SoundPlayer() : eng::Current<SoundPlayer>(false) {
  for (int i = 0; i < kEffectCount; ++i) effectClips.push_back("Sound/sound" + std::to_string(i));
}

SoundState& SoundPlayer::state() { return gameState<SoundState>(); }

float SoundPlayer::volumeFactor(int type) { return type == 3 || type == 5 ? 0.45f : 1.f; }

void SoundPlayer::playEffect(int type) {
  // Returning before play() also keeps a bad number out of lastEffect, which testSound() replays.
  if (type < 0 || type >= kEffectCount) return;
  if (plat::Prefs::shared().GetInt(keys::kSound) != 1) return;
  play(type);
}

void SoundPlayer::setVolume(int n) { state().volume = static_cast<float>(std::clamp(n, 0, 100)) / 100.f; }

float SoundPlayer::volume() { return state().volume; }

void SoundPlayer::testSound() {
  auto& prefs = plat::Prefs::shared();
  if (prefs.GetInt(keys::kSoundTestSwitch) != 0) {
    // Calls play() directly, so the test is heard even when the stored sound setting is off.
    play(state().lastEffect);
    prefs.SetInt(keys::kSoundTestSwitch, 0);
  } else {
    prefs.SetInt(keys::kSoundTestSwitch, 1);
  }
}

void SoundPlayer::awake() {
  // The duplicate returns before it can become current or change the shared state; start() checks
  // isCurrent() as well.
  if (current() && !isCurrent()) {
    if (node()) node()->destroy();
    return;
  }
  makeCurrent();
  // The player outlives the scene it was placed in.
  eng::Engine* e = eng::Engine::get();
  if (!e) return;
  if (node() && e->persistentRoot() && node()->parent() && node()->parent() != e->persistentRoot())
    node()->setParent(e->persistentRoot());
  // Loaded here rather than at start so a music controller starting in the same frame finds it.
  if (e->resources().exists(kMusicClip)) {
    state().musicClip = kMusicClip;
  } else {
    eng::log::warn("assets", std::string("music clip '") + kMusicClip + "' is missing");
  }
}

void SoundPlayer::start() {
  eng::Engine* e = eng::Engine::get();
  if (!isCurrent() || !e) return;

  std::string missing;
  // effectClips is public and may have been resized, so the loop stops at the shorter of the list
  // and kEffectCount. An empty entry is skipped without being reported as missing.
  for (int i = 0; i < static_cast<int>(effectClips.size()) && i < kEffectCount; ++i) {
    if (effectClips[i].empty()) continue;
    if (e->resources().exists(effectClips[i])) {
      e->audio().registerEffect(i, effectClips[i]);
    } else {
      missing += (missing.empty() ? "" : ", ") + effectClips[i];
    }
  }
  if (!missing.empty()) eng::log::warn("assets", "sound clips missing: " + missing);
}

}  // namespace game
