/*
 * Shows a notice at most once per raised flag: open() spends the flag it tests, passes the other
 * flag through unchanged, and returns false until the first is raised again.
 */
#include "progress/finishtishi.h"

#include "assets/play_sound.h"
#include "core/share_class.h"
#include "progress/finishparent.h"

namespace game {

bool finishtishi::open() {
  if (!finishparent::levelCflag()) return false;
  finishparent::setFlags(false, finishparent::pageFflag());
  tanchuang::CreatPrefabsForName(kTemplate, 0, true);
  return true;
}

void finishtishi::guanbtn() {
  PlaySound::playsound(0);
  backAction(node(), 0);
}

void finishtishi::tyback() { guanbtn(); }

void finishtishi::callback() {
  if (eng::Node* n = node()) n->setActive(false);
  ShareClass::zhepanlset(false);
}

}  // namespace game
