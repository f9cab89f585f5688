// Small builders the daily challenge's screens and popups share: a sized child, a picture, a
// fitted label, a wide button with its caption, a popup panel, and the localized text of a key.
#pragma once
#include <functional>
#include <string>

#include "engine/node.h"

namespace game::daily_parts {

inline constexpr eng::Color kNavy{0.118f, 0.165f, 0.278f, 1};
inline constexpr eng::Color kCream{1.f, 0.965f, 0.898f, 1};
inline constexpr eng::Color kGold{1.f, 0.824f, 0.247f, 1};
inline constexpr eng::Color kGrey{0.55f, 0.58f, 0.64f, 1};

std::string localized(const std::string& key, const std::string& fallback = {});
eng::NodePtr child(eng::Node* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size);
eng::NodePtr picture(eng::Node* parent, const std::string& name, const std::string& sprite, eng::Vec2 pos, eng::Vec2 size);
eng::NodePtr label(eng::Node* parent, const std::string& name, const std::string& text, eng::Vec2 pos, eng::Vec2 size,
                   float fontSize, eng::Color color, bool outline = false);
// A wide button; its caption node is named "caption".
eng::NodePtr wideButton(eng::Node* parent, const std::string& name, const std::string& sprite, const std::string& caption,
                        eng::Vec2 pos, eng::Vec2 size, std::function<void()> onClick);
eng::NodePtr popupPanel(const std::string& name, eng::Vec2 size);
void setCaption(eng::Node* button, const std::string& text);

}  // namespace game::daily_parts
