// The spelled-word display above the wheel, as a model: the letters of the current swipe, a
// shown flag, and the record of what the board asked of it (shake, hide, empty, letters sent to
// the cells or to the bonus button). The look and its animations attach to it later.
#pragma once
#include <string>
#include <vector>

#include "engine/math.h"

namespace game {

class SpelledWord {
 public:
  // The display's look, told of every change (the swipe's letters, hide, empty, the shake, the
  // tiles sent to the cells or to the bonus button). Null = no look.
  struct Look {
    virtual ~Look() = default;
    virtual void onText(const std::string& /*t*/) {}
    virtual void onEmpty() {}
    virtual void onHide() {}
    virtual void onShake() {}
    virtual void onCells(const std::vector<eng::Vec2>& /*positions*/, float /*scale*/) {}
    virtual void onBonus() {}
  };
  Look* look = nullptr;

  virtual ~SpelledWord() = default;

  const std::string& text() const { return text_; }
  bool shown() const { return shown_; }

  // The swipe sets the letters.
  virtual void setText(const std::string& t) {
    text_ = t;
    shown_ = !t.empty();
    if (look) look->onText(t);
  }
  virtual void empty() {
    text_.clear();
    ops.push_back("empty");
    if (look) look->onEmpty();
  }
  virtual void hide() {
    shown_ = false;
    ops.push_back("hide");
    if (look) look->onHide();
  }
  // The wrong-word shake (it also ends the combo).
  virtual void shake();
  // The tiles fly to the cells of an accepted word, shrinking to `scale`.
  virtual void sendToCells(const std::vector<eng::Vec2>& positions, float scale) {
    ops.push_back("cells");
    if (look) look->onCells(positions, scale);
  }
  // The tiles fly to the bonus button.
  virtual void sendToBonus() {
    ops.push_back("bonus");
    if (look) look->onBonus();
  }

  std::vector<std::string> ops;

 private:
  std::string text_;
  bool shown_ = false;
};

}  // namespace game
