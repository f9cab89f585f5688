/*
 * Reads an archive as text and tells whether the stored progress has reached the total, through
 * one static instance made on first use. A failed unzip gives an empty string, and both stored
 * counters must reach the total.
 */
#include "core/generalfunction.h"

#include "core/share_class.h"
#include "core/zip_compress.h"
#include "platform/prefs.h"

namespace game {

Generalfunction& Generalfunction::instance() {
  static Generalfunction g;
  return g;
}

std::string Generalfunction::readZipTxt(std::string_view str) const {
  std::string text;
  if (!ZipCompress::UnzipFile(str, text)) return {};
  // A byte-order mark would become part of the first line's letters.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return text;
}

bool Generalfunction::isfinishPlay() const {
  auto& p = plat::Prefs::shared();
  int total = ShareClass::Guannum();
  return p.GetInt(ShareClass::FINISHNUM()) >= total && p.GetInt(ShareClass::NOWL()) >= total;
}

}  // namespace game
