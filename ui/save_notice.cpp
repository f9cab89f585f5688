/*
 * Polls the save state every update and shows or hides a strip to match. build() puts the
 * behaviour on a holder node and switches only the strip inside it, so the holder stays active
 * while nothing is shown. refresh() compares the state and language with the last ones handled and
 * leaves early when both are the same. Otherwise it gets a key from textKey(), where an empty key
 * means hidden, sets the text and logs a change of state.
 */
#include "ui/save_notice.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace game {

namespace {

constexpr eng::Color kStripColour{0.91f, 0.282f, 0.333f, 0.94f};  // red #E84855
constexpr eng::Color kOutline{0.118f, 0.165f, 0.278f, 1};         // navy #1E2A47

const char* stateName(plat::Prefs::SaveState state) {
  switch (state) {
    case plat::Prefs::SaveState::Saving: return "saving";
    case plat::Prefs::SaveState::ReadOnly: return "read-only";
    case plat::Prefs::SaveState::Failing: return "failing";
    case plat::Prefs::SaveState::MemoryOnly: return "memory only";
  }
  // Reached only by a value outside the four named states.
  return "?";
}

}  // namespace

SaveNotice* SaveNotice::build(eng::Node& root, Settings settings) {
  auto holder = root.addChild(kNodeName);
  holder->size = eng::Engine::shownCanvas();
  auto strip = holder->addChild("strip");
  // Along the bottom edge, below the wheel and the start screen's buttons: the title, the
  // coins and the pause button at the top stay in view.
  strip->anchor = {0.5f, 0.f};
  strip->pivot = {0.5f, 0.f};
  strip->position = {0, 0};
  // Wider than the canvas so a letter-boxed window shows the band edge to edge.
  strip->size = {eng::Engine::kCanvasWidth * 2, kHeight};
  strip->setImage("").raycastTarget = false;
  strip->color = kStripColour;
  auto label = strip->addChild("text");
  // One canvas wide, less a margin, although the strip is two, so the text stays inside the
  // canvas; the height is 88 - 8 = 80.
  label->size = {eng::Engine::kCanvasWidth - 40, kHeight - 8};
  auto& text = label->setText("", 30);
  text.bold = true;
  text.outline = kOutline;
  strip->setActive(false);
  auto* notice = holder->addBehaviour<SaveNotice>();
  notice->settings_ = std::move(settings);
  notice->strip_ = strip->ref();
  notice->label_ = label->ref();
  return notice;
}

// The empty key does double duty: refresh() hides the strip for it and also takes it as nothing to
// warn about.
std::string SaveNotice::textKey(plat::Prefs::SaveState state, bool showWhenMemoryOnly) {
  switch (state) {
    case plat::Prefs::SaveState::Saving: return {};
    case plat::Prefs::SaveState::ReadOnly: return "SaveReadOnly";
    case plat::Prefs::SaveState::Failing: return "SaveFailing";
    case plat::Prefs::SaveState::MemoryOnly: return showWhenMemoryOnly ? "SaveMemoryOnly" : std::string();
  }
  return {};
}

std::string SaveNotice::englishText(const std::string& key) {
  if (key == "SaveReadOnly") return "Progress can't be saved: the data folder is read-only.";
  if (key == "SaveFailing") return "Progress can't be saved right now; retrying.";
  if (key == "SaveMemoryOnly") return "Progress can't be saved: the data folder can't be used.";
  return {};
}

bool SaveNotice::shown() const {
  auto strip = strip_.lock();
  return strip && strip->activeSelf();
}

std::string SaveNotice::text() const {
  auto label = label_.lock();
  return label && label->text ? label->text->text : std::string();
}

void SaveNotice::start() { refresh(); }

void SaveNotice::update(float) { refresh(); }

void SaveNotice::refresh() {
  // A source given in the settings replaces the shared store here, and the log line below then
  // leaves out the store's own reason.
  const plat::Prefs::SaveState state = settings_.source ? settings_.source() : plat::Prefs::shared().saveState();
  eng::Engine* engine = eng::Engine::get();
  const std::string language = engine ? engine->strings().current() : std::string();
  // shownFor_ starts empty and equals no state, so the first call always gets past this. The
  // language is compared too, so switching it while the strip is up rewrites the text.
  if (shownFor_ == state && language == language_) return;
  const std::string key = textKey(state, settings_.showWhenMemoryOnly);
  // Read before setActive() below changes it; the log needs to know whether a notice was up.
  const bool wasShown = shown();
  auto strip = strip_.lock();
  auto label = label_.lock();
  if (!strip || !label) return;
  if (!key.empty()) {
    const std::string fallback = englishText(key);
    label->setText(engine ? engine->strings().GetStringByKey(key, fallback) : fallback);
  }
  strip->setActive(!key.empty());
  // A change of language alone logs nothing. Going from Failing to Saving, the key is empty and
  // wasShown is true, so the info line is written.
  if (shownFor_ != state) {
    // The first look logs only when there is something to tell.
    if (!key.empty()) {
      const std::string why = settings_.source ? std::string() : plat::Prefs::shared().saveProblem();
      eng::log::warn("save", std::string("progress is not being saved (") + stateName(state) + ")" +
                                 (why.empty() ? std::string() : ": " + why) + "; the player is told on screen");
    } else if (wasShown) {
      eng::log::info("save", std::string("progress is being saved again (") + stateName(state) + "); the notice is gone");
    }
  }
  // Stored last, because the checks above need the previous state.
  shownFor_ = state;
  language_ = language;
}

}  // namespace game
