/*
 * Opens the mixer at most once, turns resource bytes into decoded chunks or a music stream, and
 * plays them. Before start() has opened a device, registerEffect and playMusic just store the
 * request; start() then repeats the stored requests through those same methods, which now load.
 * From then on open_ decides whether loading and playing reach SDL_mixer or return quietly. Chunks
 * and music are owned here and freed before the mixer closes.
 */
#include "engine/sdl/sdl_audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/resources.h"

namespace eng {

namespace {
// Maps 0..1 to SDL_mixer's 0..128, clamping first: 0.5 gives 64 and 1.7 gives 128. The value must
// not be NaN, which clamp lets through; the volume setters filter it out.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

bool openDevice() { return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0; }
}  // namespace

SdlAudio::SdlAudio(const ResourceStore& res, bool openNow) : res_(res) {
  if (openNow) start();
}

void SdlAudio::start() {
  if (started_) return;
  started_ = true;
  std::string firstError;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    subsystem_ = true;
    if (openDevice()) open_ = true;
    else firstError = Mix_GetError();
  } else {
    firstError = SDL_GetError();
  }
  if (!open_) {
    // No sound card (CI, containers): SDL's dummy driver keeps the mixer working, silently.
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    // The hint is read when the audio subsystem starts, so the subsystem had to be shut down above
    // for the second init to choose a driver again.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      subsystem_ = true;
      open_ = openDevice();
    }
    if (open_) log::warn("no audio device (" + firstError + "); sound goes to SDL's dummy driver");
    else log::warn("no audio device (" + firstError + "); the game runs silent");
  }
  if (open_) {
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(16);
    if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
  }
  // started_ is already true here, so registerEffect loads these instead of queueing them again.
  // With no device open it returns at once and the queued effects are dropped.
  std::map<int, std::string> pending;
  pending.swap(pendingEffects_);
  for (const auto& [n, path] : pending) registerEffect(n, path);
  if (!musicPath_.empty()) {
    const std::string music = musicPath_;  // playMusic clears the member first
    playMusic(music, musicLoop_);
  }
}

SdlAudio::~SdlAudio() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  if (music_) Mix_FreeMusic(music_);
  for (auto& [n, c] : effects_) Mix_FreeChunk(c);
  if (open_) {
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::registerEffect(int n, const std::string& path) {
  if (!started_) {
    pendingEffects_[n] = path;
    return;
  }
  if (!open_) return;
  auto bytes = res_.readBytes(path);
  if (!bytes || bytes->empty()) {
    log::warn("sound effect " + std::to_string(n) + " \"" + path + "\" is missing; it stays silent");
    return;
  }
  // The chunk is decoded completely by this load, so the local bytes may go when the method
  // returns. The 1 passed to the loader makes it close the stream, even on failure.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (!chunk) {
    log::warn("sound effect " + std::to_string(n) + " \"" + path + "\" cannot be decoded: " + Mix_GetError());
    return;
  }
  Mix_VolumeChunk(chunk, mixVolume(effectsVolume_));
  auto it = effects_.find(n);
  if (it != effects_.end()) {
    Mix_HaltChannel(-1);  // a channel may still be playing the old chunk
    Mix_FreeChunk(it->second);
    it->second = chunk;
  } else {
    effects_.emplace(n, chunk);
  }
  warnedEffects_.erase(n);
}

void SdlAudio::playEffect(int n) {
  if (!open_) return;
  auto it = effects_.find(n);
  if (it == effects_.end()) {
    if (warnedEffects_.insert(n).second) log::warn("sound effect " + std::to_string(n) + " is not registered");
    return;
  }
  Mix_PlayChannel(-1, it->second, 0);  // all channels busy: this one is skipped
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
  if (!open_) {
    musicPath_ = path;
    musicLoop_ = loop;
    return;
  }
  stopMusic();
  auto bytes = res_.readBytes(path);
  if (!bytes || bytes->empty()) {
    log::warn("music \"" + path + "\" is missing; no music");
    return;
  }
  // Unlike an effect, music is read from memory while it plays, so the bytes move into the member
  // before the stream is made on them. stopMusic frees the music first and clears the bytes after.
  musicBytes_ = std::move(*bytes);
  SDL_RWops* rw = SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size()));
  music_ = Mix_LoadMUS_RW(rw, 1);
  if (!music_) {
    log::warn("music \"" + path + "\" cannot be decoded: " + Mix_GetError());
    musicBytes_.clear();
    return;
  }
  Mix_VolumeMusic(mixVolume(musicVolume_));
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) log::warn(std::string("music does not play: ") + Mix_GetError());
  musicPath_ = path;
}

void SdlAudio::stopMusic() {
  musicPath_.clear();
  if (!music_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
  musicBytes_.clear();
}

void SdlAudio::setEffectsVolume(float v) {
  // NaN or infinity counts as full volume. Chunks carry their own volume, so those already loaded
  // are updated here and later ones get it in registerEffect.
  effectsVolume_ = std::clamp(std::isfinite(v) ? v : 1.f, 0.f, 1.f);
  for (auto& [n, c] : effects_) Mix_VolumeChunk(c, mixVolume(effectsVolume_));
}

void SdlAudio::setMusicVolume(float v) {
  musicVolume_ = std::clamp(std::isfinite(v) ? v : 1.f, 0.f, 1.f);
  if (open_) Mix_VolumeMusic(mixVolume(musicVolume_));
}

}  // namespace eng
