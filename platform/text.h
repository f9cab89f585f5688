// Text helpers: UTF-8 <-> code points, splitting, culture-aware comparison (ICU root collator)
// and simple per-code-point case mapping (ICU; "ß" stays one letter). Numbers are parsed and
// printed without the user's locale. format("{0} of {1:00}", a, b) never throws and never
// treats its text as a printf format.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace plat::text {

std::u32string toU32(std::string_view utf8);     // invalid bytes become U+FFFD
std::string toUtf8(std::u32string_view s);
std::string toUtf8(char32_t c);
std::size_t length(std::string_view utf8);       // code points

// Splits at every separator; "" gives no items; "a,,b" gives "a", "", "b".
std::vector<std::string> split(std::string_view s, char sep);
std::vector<std::string> split(std::string_view s, std::string_view seps);   // any of seps
// Splits into lines at CR, LF or CR LF, dropping empty lines.
std::vector<std::string> lines(std::string_view s);
std::string join(const std::vector<std::string>& items, std::string_view sep);

// Culture-aware comparison with the root collator, tertiary strength: <0, 0, >0.
int compare(std::string_view a, std::string_view b);
// Equal ignoring case (collator strength secondary).
bool equalsIgnoreCase(std::string_view a, std::string_view b);
char32_t toLower(char32_t c);
char32_t toUpper(char32_t c);
std::string toLower(std::string_view s);
std::string toUpper(std::string_view s);

// Locale-free number parsing ("." decimal point; surrounding white space and a leading "+"
// allowed); false when the text is not a whole number / finite float in range, and `out` is
// then left unchanged. fromFloat gives the shortest text that reads back as the same float
// ("7" for 7.0, "0.1" for 0.1f).
bool parseInt(std::string_view s, int& out);
bool parseFloat(std::string_view s, float& out);
std::string fromFloat(float v);

// Composite formatting: "{0}", "{1}", "{0:00}" (zero-padded width of a number), "{0,5}" /
// "{0,-5}" (padded to a width), "{{" and "}}" for braces. Bad placeholders and placeholders
// without an argument are left as they stand; another format after ":" inserts the argument
// unformatted. Never throws.
std::string formatv(std::string_view fmt, const std::vector<std::string>& args);
template <class... A>
std::string format(std::string_view fmt, const A&... a);

namespace detail {
inline std::string toArg(const std::string& s) { return s; }
inline std::string toArg(const char* s) { return s; }
inline std::string toArg(std::string_view s) { return std::string(s); }
inline std::string toArg(int v) { return std::to_string(v); }
inline std::string toArg(long v) { return std::to_string(v); }
inline std::string toArg(long long v) { return std::to_string(v); }
inline std::string toArg(unsigned v) { return std::to_string(v); }
inline std::string toArg(float v) { return fromFloat(v); }
inline std::string toArg(double v) { return fromFloat(static_cast<float>(v)); }
}  // namespace detail
template <class... A>
std::string format(std::string_view fmt, const A&... a) {
  return formatv(fmt, std::vector<std::string>{detail::toArg(a)...});
}

}  // namespace plat::text
