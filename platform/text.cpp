/*
 * Converts between UTF-8 and code points, compares and case-maps text through ICU, and parses,
 * prints and formats numbers without a locale. Decoding goes through decodeOne, which moves the
 * caller's index forward by at least one byte per call, so the loops in toU32 and length end on
 * malformed input too. Both comparisons use a collator kept per thread and strength, and fall back
 * to code point order when ICU cannot serve them. The number readers share numberBody, and formatv
 * lays out its arguments with zeroPad and length.
 */
#include "platform/text.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>

#include <charconv>
#include <cmath>
#include <memory>

#include "engine/log.h"

namespace plat::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isCont(unsigned char c) { return (c & 0xC0) == 0x80; }

void appendUtf8(std::string& out, char32_t c) {
  // Surrogates and values past U+10FFFF have no UTF-8 form, so they are written as U+FFFD, the
  // bytes EF BF BD.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC shows the split: the top 4 bits give E2, the middle 6 give 82 and the low 6 give AC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one code point at s[i], advancing i. A malformed sequence gives U+FFFD and skips
// the lead byte plus the continuation bytes that were valid so far (the "maximal subpart").
char32_t decodeOne(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int need;
  char32_t cp;
  char32_t min;
  // C0 and C1 could only start overlong forms and F5 to FF lie past U+10FFFF, so these, like a
  // stray continuation byte, fall to the last branch and cost one byte.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1, cp = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2, cp = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  std::size_t j = i + 1;
  for (int k = 0; k < need; ++k, ++j) {
    if (j >= s.size() || !isCont(static_cast<unsigned char>(s[j]))) {
      // The byte at j does not belong to this sequence and is left for the next call: E2 82 41
      // gives U+FFFD and then "A".
      i = j;
      return kReplacement;
    }
    cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    // Reject overlong forms, surrogates and values past U+10FFFF as early as the second byte
    // tells, so the bad byte is not swallowed.
    if (k == 0) {
      const auto b1 = static_cast<unsigned char>(s[j]);
      if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 > 0x9F) || (b0 == 0xF0 && b1 < 0x90) ||
          (b0 == 0xF4 && b1 > 0x8F)) {
        // Only the lead byte is used up, so the second byte is decoded again by itself. ED A0 80,
        // an encoded surrogate, therefore gives three U+FFFD.
        i = i + 1;
        return kReplacement;
      }
    }
  }
  i = j;
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

struct CollatorCloser {
  void operator()(UCollator* c) const { ucol_close(c); }
};

// The root collator at the given strength, one per thread (made on first use).
UCollator* collator(UColAttributeValue strength) {
  thread_local std::unique_ptr<UCollator, CollatorCloser> tertiary, secondary;
  // Shared by both strengths: after one failed open this thread does not try again, so the error
  // is logged once per thread. A collator that was already open stays in use.
  thread_local bool failed = false;
  // Any strength other than secondary lands in the tertiary slot and would keep the strength of
  // whoever opened it first, so callers must pass just these two.
  auto& slot = strength == UCOL_SECONDARY ? secondary : tertiary;
  if (!slot && !failed) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open("", &status);
    if (U_FAILURE(status) || !c) {
      failed = true;
      eng::log::error(std::string("text: cannot open the root collator: ") +
                      u_errorName(status) + "; comparing code points instead");
      if (c) ucol_close(c);
      return nullptr;
    }
    ucol_setStrength(c, strength);
    slot.reset(c);
  }
  return slot.get();
}

int codePointCompare(std::string_view a, std::string_view b) {
  // Malformed bytes compare as U+FFFD after decoding. Case counts here at both strengths: "Z"
  // (U+005A) sorts before "a" (U+0061).
  const std::u32string ua = toU32(a), ub = toU32(b);
  return ua < ub ? -1 : (ua == ub ? 0 : 1);
}

int collate(std::string_view a, std::string_view b, UColAttributeValue strength) {
  UCollator* c = collator(strength);
  if (!c) return codePointCompare(a, b);
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult r =
      ucol_strcollUTF8(c, a.data(), static_cast<int32_t>(a.size()), b.data(),
                       static_cast<int32_t>(b.size()), &status);
  if (U_FAILURE(status)) return codePointCompare(a, b);
  return r == UCOL_LESS ? -1 : (r == UCOL_EQUAL ? 0 : 1);
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Trims ASCII white space and one leading '+' (which from_chars does not take).
std::string_view numberBody(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  // A second sign is left in place so that from_chars rejects "+-5" instead of reading it as -5; a
  // lone "+" stays and fails as well.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  return s;
}

// Applies a zero-padding format such as "00" or "000" to a number given as text; other text
// is returned as it is.
std::string zeroPad(const std::string& arg, std::size_t width) {
  long long v = 0;
  const std::string_view body = numberBody(arg);
  // Whole numbers are tried first so that long ones do not lose digits in a double. "12.5" stops
  // at the point, fails the end check below and is read again as a double, which rounds to 13.
  auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
  if (ec != std::errc() || p != body.data() + body.size()) {
    double d = 0;
    auto [p2, ec2] = std::from_chars(body.data(), body.data() + body.size(), d);
    // The 9e18 bound keeps the rounded value inside long long, whose limit is about 9.22e18;
    // llround has no defined result beyond it.
    if (ec2 != std::errc() || p2 != body.data() + body.size() || !std::isfinite(d) ||
        std::fabs(d) > 9e18) {
      return arg;
    }
    v = std::llround(d);  // custom numeric formats round half away from zero
  }
  // The sign is taken after rounding, so "-0.4" gives "00" at width 2. It does not count towards
  // the width: "-5" gives "-05". Erasing it from the text avoids negating the smallest long long,
  // which would overflow.
  const bool negative = v < 0;
  std::string digits = std::to_string(v);
  if (negative) digits.erase(0, 1);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

}  // namespace

std::u32string toU32(std::string_view utf8) {
  std::u32string out;
  // A code point takes at least one byte, so the byte count is an upper bound and the string does
  // not grow again.
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) out += decodeOne(utf8, i);
  return out;
}

std::string toUtf8(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) appendUtf8(out, c);
  return out;
}

std::string toUtf8(char32_t c) {
  std::string out;
  appendUtf8(out, c);
  return out;
}

std::size_t length(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++n) decodeOne(utf8, i);
  return n;
}

std::vector<std::string> split(std::string_view s, char sep) {
  // The view points at the local parameter, which is enough because the other overload returns
  // copies.
  return split(s, std::string_view(&sep, 1));
}

std::vector<std::string> split(std::string_view s, std::string_view seps) {
  std::vector<std::string> out;
  if (s.empty()) return out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = s.find_first_of(seps, start);
    // The rest after the last separator is added even when it is empty, so "a," gives "a" and "".
    if (at == std::string_view::npos) {
      out.emplace_back(s.substr(start));
      return out;
    }
    out.emplace_back(s.substr(start, at - start));
    start = at + 1;
  }
}

std::vector<std::string> lines(std::string_view s) {
  std::vector<std::string> out;
  // CR LF counts as two separators with an empty piece between them; dropping empty pieces is what
  // makes it one line break.
  for (auto& line : split(s, "\r\n")) {
    if (!line.empty()) out.push_back(std::move(line));
  }
  return out;
}

std::string join(const std::vector<std::string>& items, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += sep;
    out += items[i];
  }
  return out;
}

int compare(std::string_view a, std::string_view b) { return collate(a, b, UCOL_TERTIARY); }

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  return collate(a, b, UCOL_SECONDARY) == 0;
}

char32_t toLower(char32_t c) {
  // Checked before the cast because ICU's UChar32 is signed and large values would turn negative.
  if (c > 0x10FFFF) return c;
  return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

char32_t toUpper(char32_t c) {
  if (c > 0x10FFFF) return c;
  return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

// Works on one code point at a time, so their number stays the same, though the byte length may
// change. Malformed input comes back as U+FFFD.
std::string toLower(std::string_view s) {
  std::u32string u = toU32(s);
  for (char32_t& c : u) c = toLower(c);
  return toUtf8(u);
}

std::string toUpper(std::string_view s) {
  std::u32string u = toU32(s);
  for (char32_t& c : u) c = toUpper(c);
  return toUtf8(u);
}

bool parseInt(std::string_view s, int& out) {
  const std::string_view body = numberBody(s);
  if (body.empty()) return false;
  int v = 0;
  auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
  // The whole body must be used up, so "12abc" and "12.0" fail. Parsing into v keeps out untouched
  // on failure.
  if (ec != std::errc() || p != body.data() + body.size()) return false;
  out = v;
  return true;
}

bool parseFloat(std::string_view s, float& out) {
  const std::string_view body = numberBody(s);
  if (body.empty()) return false;
  float v = 0;
  auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), v,
                                 std::chars_format::general);
  // from_chars also accepts "inf" and "nan", which the isfinite test turns away.
  if (ec != std::errc() || p != body.data() + body.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

std::string fromFloat(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0.f) return "0";  // also for -0
  char buf[64];
  // Without a format argument to_chars picks the shorter of fixed and scientific notation, so
  // 1e10f gives "1e+10".
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return "0";
  return std::string(buf, p);
}

// Makes one pass over fmt; inserted arguments are not scanned again, so braces inside them come
// out unchanged.
std::string formatv(std::string_view fmt, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(fmt.size() + 16);
  std::size_t i = 0;
  while (i < fmt.size()) {
    const char c = fmt[i];
    if (c == '}') {
      out += '}';
      i += (i + 1 < fmt.size() && fmt[i + 1] == '}') ? 2 : 1;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < fmt.size() && fmt[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // A placeholder: {index[,alignment][:format]}. Anything else is copied as it stands.
    const std::size_t close = fmt.find('}', i + 1);
    if (close == std::string_view::npos) {
      out.append(fmt.substr(i));
      break;
    }
    const std::string_view inner = fmt.substr(i + 1, close - i - 1);
    const std::string_view whole = fmt.substr(i, close - i + 1);
    i = close + 1;

    std::size_t k = 0;
    std::size_t index = 0;
    bool haveIndex = false;
    // The bound stops index at 999999 at most, so it cannot overflow. A digit left over is neither
    // ',' nor ':', which makes the placeholder a bad one.
    while (k < inner.size() && inner[k] >= '0' && inner[k] <= '9' && index < 100000) {
      index = index * 10 + static_cast<std::size_t>(inner[k] - '0');
      haveIndex = true;
      ++k;
    }
    long align = 0;
    bool ok = haveIndex;
    if (ok && k < inner.size() && inner[k] == ',') {
      ++k;
      const bool left = k < inner.size() && inner[k] == '-';
      if (left) ++k;
      std::size_t digits = 0;
      while (k < inner.size() && inner[k] >= '0' && inner[k] <= '9' && align < 10000) {
        align = align * 10 + (inner[k] - '0');
        ++k;
        ++digits;
      }
      if (digits == 0) ok = false;
      if (left) align = -align;
    }
    std::string_view spec;
    if (ok && k < inner.size()) {
      if (inner[k] == ':') {
        spec = inner.substr(k + 1);
      } else {
        ok = false;
      }
    }
    if (!ok || index >= args.size()) {
      out.append(whole);
      continue;
    }
    std::string value = args[index];
    // A spec of zeros gives its length as the width, and also rounds: "{0:0}" turns "2.5" into
    // "3".
    if (!spec.empty() && spec.find_first_not_of('0') == std::string_view::npos) {
      value = zeroPad(value, spec.size());
    }
    // Width is counted in code points, not bytes, and after zero-padding: "{0,5:00}" with "7"
    // gives three spaces and "07".
    const auto len = static_cast<long>(length(value));
    const long width = align < 0 ? -align : align;
    if (len < width) {
      const std::string pad(static_cast<std::size_t>(width - len), ' ');
      value = align < 0 ? value + pad : pad + value;
    }
    out += value;
  }
  return out;
}

}  // namespace plat::text
