/*
 * Shows one line of text on a node that is switched on for a message and off again afterwards.
 * setText runs a stay-and-fade sequence kept in seq_, and update completes it early when a finger
 * goes down. showNotice uses the same node without a sequence, so a touch does not hide it.
 */
#include "board/message_strip.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace game {

MessageStrip* MessageStrip::build(eng::Node& canvas) {
  auto n = canvas.addChild("tishi");
  n->anchor = {0.5f, 0};
  n->position = {0, 40};
  n->size = {900, 80};
  n->group = eng::GroupPart{1.f, false, false};
  auto& t = n->setText("", 48);
  t.bold = true;
  t.outline = eng::Color{0x1E / 255.f, 0x2A / 255.f, 0x47 / 255.f, 1};
  n->color = eng::Color{1, 0xF6 / 255.f, 0xE5 / 255.f, 1};
  auto* s = n->addBehaviour<MessageStrip>();
  n->setActive(false);  // hidden when the board opens
  return s;
}

int MessageStrip::typeOf(const std::string& key) {
  // The match is exact: "Duplicate Bonus  Word!" has two spaces, and with one space the result is
  // -1.
  for (std::size_t i = 0; i < kMessages.size(); ++i)
    if (kMessages[i] == key) return static_cast<int>(i);
  return -1;
}

bool MessageStrip::shown() const { return node() && node()->activeSelf(); }

std::string MessageStrip::text() const { return node() && node()->text ? node()->text->text : std::string{}; }

void MessageStrip::setText(int type) {
  eng::Node* n = node();
  if (!n) return;
  if (type < 0 || type >= static_cast<int>(kMessages.size())) {
    eng::log::warn("board", "message strip: no message of type " + std::to_string(type));
    return;
  }
  // Stops the previous message's sequence, which would otherwise go on fading and hide the new
  // text.
  seq_.kill();
  std::string t;
  if (auto* e = eng::Engine::get()) t = e->strings().GetStringByKey(kMessages[static_cast<std::size_t>(type)], "");
  if (!n->text) n->setText("");
  n->text->text = t;
  if (!n->group) n->group = eng::GroupPart{1.f, false, false};
  n->group->alpha = 1;
  n->setActive(true);
  eng::NodeRef ref = n->ref();
  auto seq = eng::tween::sequence(n);
  seq.appendInterval(kStay);
  seq.append(eng::tween::groupFadeTo(n, 0.f, kFade));
  // Holds a node reference rather than this, so completing after the node is gone does nothing.
  // Alpha returns to 1 for the next message.
  seq.onComplete([ref] {
    if (auto node = ref.lock()) {
      node->setActive(false);
      if (node->group) node->group->alpha = 1;
    }
  });
  seq_ = seq;
}

void MessageStrip::showNotice(const std::string& text) {
  eng::Node* n = node();
  if (!n) return;
  seq_.kill();
  std::string t = text;
  // The text is both the lookup key and the fallback, so an untranslated notice still appears.
  if (auto* e = eng::Engine::get()) t = e->strings().GetStringByKey(text, text);
  if (!n->text) n->setText("");
  n->text->text = t;
  if (!n->group) n->group = eng::GroupPart{1.f, false, false};
  n->group->alpha = 1;
  n->setActive(true);
}

void MessageStrip::finishNow() {
  if (shown() && seq_.active()) seq_.complete();
}

void MessageStrip::update(float) {
  auto* e = eng::Engine::get();
  if (e && e->input().fingerDownThisFrame()) finishNow();  // a new swipe starts
}

}  // namespace game
