// Small builders shared by the popups and panels of every screen: named child nodes, pictures,
// boxed labels, buttons with captions, the popup's sliced panel and its close button, and
// the localized text of a string key.
#pragma once
#include <functional>
#include <string>

#include "engine/node.h"

namespace game::panel {

// The text of `key` in the language in use; `fallback` (or the key) when the table has none.
std::string localized(const std::string& key, const std::string& fallback = {});

eng::NodePtr child(eng::Node* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size);
eng::NodePtr picture(eng::Node* parent, const std::string& name, const std::string& sprite, eng::Vec2 pos, eng::Vec2 size);
// A bold label that fits its box.
eng::NodePtr label(eng::Node* parent, const std::string& name, const std::string& text, eng::Vec2 pos, eng::Vec2 size,
                   float fontSize, eng::Color color, bool outline = false);
// A sliced wide button with a caption child "caption".
eng::NodePtr button(eng::Node* parent, const std::string& name, const std::string& sprite, const std::string& caption,
                    eng::Vec2 pos, eng::Vec2 size, std::function<void()> onClick, float fontSize = 54);
// A "caption ... switch" row of an audio switch: the caption "<key>Text" on the left, the switch
// `switchName` (showing "on" until its owner shows the stored value) on the right.
eng::NodePtr switchRow(eng::Node* parent, const std::string& key, const std::string& caption, const std::string& switchName,
                       float y, float captionWidth, std::function<void()> onClick);
// A popup's root with the sliced popup background.
eng::NodePtr popupRoot(const std::string& name, eng::Vec2 size);
// The round close button in the popup's upper right corner.
eng::NodePtr closeButton(eng::Node* root, std::function<void()> onClick);
// Sets the text of a label node when it still exists.
void setText(const eng::NodeRef& ref, const std::string& text);
void setShown(const eng::NodeRef& ref, bool shown);

}  // namespace game::panel
