// The builders the daily challenge's screens and popups use: the shared popup builders
// (progress/panel_parts.h) and the look's palette, under the names these screens call them.
#pragma once
#include <functional>
#include <string>

#include "engine/node.h"
#include "ui/panel_parts.h"
#include "ui/palette.h"

namespace game::daily_parts {

using palette::kCream;
using palette::kGold;
using palette::kNavy;
inline constexpr eng::Color kGrey{0.55f, 0.58f, 0.64f, 1};  // days to come, chests not reached

using panel::child;
using panel::label;
using panel::localized;
using panel::picture;

// A wide button; its caption node is named "caption".
inline eng::NodePtr wideButton(eng::Node* parent, const std::string& name, const std::string& sprite,
                               const std::string& caption, eng::Vec2 pos, eng::Vec2 size, std::function<void()> onClick) {
  return panel::button(parent, name, sprite, caption, pos, size, std::move(onClick), 56);
}
inline eng::NodePtr popupPanel(const std::string& name, eng::Vec2 size) { return panel::popupRoot(name, size); }
// Sets the caption of a button made by wideButton.
inline void setCaption(eng::Node* button, const std::string& text) {
  if (!button) return;
  if (eng::Node* c = button->find("caption"); c && c->text) c->text->text = text;
}

}  // namespace game::daily_parts
