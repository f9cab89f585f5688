/*
 * Composes each sprite as SVG text from small string helpers and writes the results into the
 * Sprites folder. A sprite starts with header(), appends its shapes and closes the svg tag; later
 * shapes paint over earlier ones, so the order of the appends is the stacking order. Sizes and
 * colours are fixed in the code, and nothing depends on time or earlier runs, which keeps the
 * output identical.
 */
#include "tools/spritegen/popup_sprites.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace spritegen {
namespace {

// Leaves the svg element open, so the caller must append the closing tag. The viewBox equals the
// pixel size, so one unit in the shapes is one pixel at natural size.
std::string header(int w, int h) {
  const std::string sw = std::to_string(w), sh = std::to_string(h);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + sw + "\" height=\"" + sh + "\" viewBox=\"0 0 " + sw +
         " " + sh + "\">\n";
}

// The gradient runs from the top to the bottom of whichever shape refers to it as url(#id). An id
// must be unique within one SVG; the sprites here use "g" once each.
std::string verticalGradient(const std::string& id, const std::string& top, const std::string& bottom,
                             const std::string& topOpacity = "1", const std::string& bottomOpacity = "1") {
  return "  <defs><linearGradient id=\"" + id + "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" +
         top + "\" stop-opacity=\"" + topOpacity + "\"/><stop offset=\"1\" stop-color=\"" + bottom +
         "\" stop-opacity=\"" + bottomOpacity + "\"/></linearGradient></defs>\n";
}

// The attributes go in unescaped, so they must be complete name="value" pairs. Only rx is written,
// and SVG then uses the same radius for ry.
std::string rect(int x, int y, int w, int h, int r, const std::string& attributes) {
  return "  <rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) +
         "\" height=\"" + std::to_string(h) + "\" rx=\"" + std::to_string(r) + "\" " + attributes + "/>\n";
}

bool writeFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  // Binary mode keeps "\n" as it is on every platform, so the files have the same bytes
  // everywhere.
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << text;
  return static_cast<bool>(f);
}

// A rounded button face of w x h with its drop shadow and highlight band.
std::string buttonFace(int w, int h, const std::string& top, const std::string& bottom) {
  std::string s = header(w, h);
  s += verticalGradient("g", top, bottom);
  // The shadow has the face's size but sits 10 px lower. For h = 160 both are 138 high: the face
  // spans 6 to 144 and the shadow ends at 154, inside the image.
  s += rect(6, 16, w - 12, h - 22, 24, "fill=\"#1E2A47\"");
  s += rect(6, 6, w - 12, h - 22, 24, "fill=\"url(#g)\" stroke=\"#1E2A47\" stroke-width=\"6\"");
  // The band is a quarter of the face's height and its radius an eighth, which rounds the ends
  // fully: for h = 160 that is 34 high with radius 17.
  s += rect(24, 16, w - 48, (h - 22) / 4, (h - 22) / 8, "fill=\"#FFFFFF\" opacity=\"0.3\"");
  s += "</svg>\n";
  return s;
}

}  // namespace

std::string PopupSprites::panel() {
  // Cream body with a steel-blue header band as tall as the title's row.
  std::string s = header(960, 1360);
  s += verticalGradient("g", "#FFFBF2", "#FFF0D6");
  s += rect(8, 20, 944, 1332, 24, "fill=\"#1E2A47\" opacity=\"0.35\"");
  s += rect(8, 8, 944, 1332, 24, "fill=\"url(#g)\" stroke=\"#1E2A47\" stroke-width=\"8\"");
  s += rect(8, 8, 944, 170, 24, "fill=\"#4A6FA5\" stroke=\"#1E2A47\" stroke-width=\"8\"");
  // Squares off the header's lower corners, whose rounding starts at 178 - 24 = 154, by painting
  // over them from 140 to 174. It starts at x = 12 because the 8 px outline centred on x = 8
  // reaches that far in.
  s += rect(12, 140, 936, 34, 0, "fill=\"#4A6FA5\"");
  // Drawn last, so the header ends in a straight navy line across the full width.
  s += rect(8, 170, 944, 8, 0, "fill=\"#1E2A47\"");
  s += "</svg>\n";
  return s;
}

std::string PopupSprites::listEntry(bool chosen) {
  // Cream for an entry, orange for the chosen one (navy names read on both).
  return chosen ? buttonFace(820, 160, "#FFC766", "#FF9F1C") : buttonFace(820, 160, "#FFFFFF", "#F1E2C6");
}

std::string PopupSprites::chosenFrame() {
  // A gold ring around the chosen entry, outlined in navy on both sides; the middle stays clear.
  std::string s = header(836, 176);
  // A stroke is centred on its path, so the 12 px one covers 0 to 12 and just fits the image. The
  // 6 px gold stroke on the same path leaves 3 px of navy on each side.
  s += rect(6, 6, 824, 164, 30, "fill=\"none\" stroke=\"#1E2A47\" stroke-width=\"12\"");
  s += rect(6, 6, 824, 164, 30, "fill=\"none\" stroke=\"#FFD23F\" stroke-width=\"6\"");
  s += "</svg>\n";
  return s;
}

std::string PopupSprites::edgeShadow(bool top) {
  // Navy fading out towards the list's inside, so entries seem to pass under the edge: bands of
  // falling opacity (plain bands draw the same in every rasteriser, gradient opacity does not).
  std::string s = header(880, 40);
  constexpr int kBands = 8;
  for (int band = 0; band < kBands; ++band) {
    // Band 0 is the darkest and lies at the outer edge: y = 0 for the top shadow, y = 35 for the
    // bottom one. Eight bands of 5 px fill the 40 px height, so kBands and the 5 must change
    // together.
    const int y = top ? band * 5 : 40 - (band + 1) * 5;
    char opacity[16];
    // Opacity falls in even steps of 0.05, from 0.40 in band 0 to 0.05 in band 7.
    std::snprintf(opacity, sizeof opacity, "%.2f", 0.4 * (kBands - band) / kBands);
    s += rect(0, y, 880, 5, 0, std::string("fill=\"#1E2A47\" opacity=\"") + opacity + "\"");
  }
  s += "</svg>\n";
  return s;
}

std::string PopupSprites::greenButton() { return buttonFace(420, 150, "#7EDB6E", "#3FAF4E"); }

namespace {

// A round button of 150 x 150 in the house look: navy shadow, gradient face, highlight arc.
std::string roundFace(const std::string& top, const std::string& bottom) {
  // Returned without the closing svg tag, so the caller can draw its picture on the face and then
  // close the element. The shadow circle sits 8 px below the face and ends at 81 + 66 = 147,
  // inside the 150 px image.
  std::string s = header(150, 150);
  s += verticalGradient("g", top, bottom);
  s += "  <circle cx=\"75\" cy=\"81\" r=\"66\" fill=\"#1E2A47\"/>\n";
  s += "  <circle cx=\"75\" cy=\"73\" r=\"66\" fill=\"url(#g)\" stroke=\"#1E2A47\" stroke-width=\"6\"/>\n";
  s += "  <path d=\"M40 44 A44 44 0 0 1 110 44\" fill=\"none\" stroke=\"#FFFFFF\" stroke-opacity=\"0.35\" "
       "stroke-width=\"8\" stroke-linecap=\"round\"/>\n";
  return s;
}

}  // namespace

std::string PopupSprites::dictionaryButton() {
  // An open book with lines of text on a blue face.
  std::string s = roundFace("#6FA8FF", "#3C73D6");
  s += "  <path d=\"M75 52 C62 44 44 44 34 48 L34 104 C44 100 62 100 75 108 Z\" fill=\"#FFF6E5\" stroke=\"#1E2A47\" "
       "stroke-width=\"5\" stroke-linejoin=\"round\"/>\n";
  // The mirror image of the left page about the spine at x = 75, each x being 150 minus its
  // counterpart (62 and 88, 34 and 116), so a change to one page needs the same change in the
  // other.
  s += "  <path d=\"M75 52 C88 44 106 44 116 48 L116 104 C106 100 88 100 75 108 Z\" fill=\"#FFF6E5\" stroke=\"#1E2A47\" "
       "stroke-width=\"5\" stroke-linejoin=\"round\"/>\n";
  for (int i = 0; i < 3; ++i) {
    // Lines start at y = 64, 76 and 88 on the outer side and end 2 px lower near the spine,
    // following the slope of the pages.
    const std::string y = std::to_string(64 + i * 12);
    s += "  <path d=\"M44 " + y + " L66 " + std::to_string(66 + i * 12) + " M84 " + std::to_string(66 + i * 12) +
         " L106 " + y + "\" stroke=\"#4A6FA5\" stroke-width=\"4\" stroke-linecap=\"round\"/>\n";
  }
  s += "</svg>\n";
  return s;
}

std::string PopupSprites::questButton() {
  // A rolled scroll with a gold seal on an orange face.
  std::string s = roundFace("#FFC766", "#FF9F1C");
  s += rect(42, 40, 66, 70, 8, "fill=\"#FFF6E5\" stroke=\"#1E2A47\" stroke-width=\"5\"");
  s += rect(36, 32, 78, 16, 8, "fill=\"#F1E2C6\" stroke=\"#1E2A47\" stroke-width=\"5\"");
  s += rect(36, 102, 78, 16, 8, "fill=\"#F1E2C6\" stroke=\"#1E2A47\" stroke-width=\"5\"");
  for (int i = 0; i < 3; ++i)
    s += rect(52, 58 + i * 13, 46 - (i == 2 ? 16 : 0), 5, 2, "fill=\"#4A6FA5\"");
  s += "  <circle cx=\"98\" cy=\"96\" r=\"13\" fill=\"#FFD23F\" stroke=\"#1E2A47\" stroke-width=\"4\"/>\n";
  s += "</svg>\n";
  return s;
}

std::string PopupSprites::frogIcon() {
  // A green frog's face: two eyes on top, a wide smile.
  std::string s = header(120, 120);
  s += "  <ellipse cx=\"60\" cy=\"72\" rx=\"50\" ry=\"38\" fill=\"#4CC25B\" stroke=\"#1E2A47\" stroke-width=\"5\"/>\n";
  // The eyes sit evenly about the middle at x = 60 and come after the head so that they overlap
  // its top. The pupil is centred 2 px below the white, which turns the gaze slightly down.
  for (int x : {34, 86}) {
    const std::string cx = std::to_string(x);
    s += "  <circle cx=\"" + cx + "\" cy=\"36\" r=\"18\" fill=\"#4CC25B\" stroke=\"#1E2A47\" stroke-width=\"5\"/>\n";
    s += "  <circle cx=\"" + cx + "\" cy=\"36\" r=\"9\" fill=\"#FFFFFF\"/>\n";
    s += "  <circle cx=\"" + cx + "\" cy=\"38\" r=\"5\" fill=\"#1E2A47\"/>\n";
  }
  s += "  <path d=\"M30 78 Q60 100 90 78\" fill=\"none\" stroke=\"#1E2A47\" stroke-width=\"5\" stroke-linecap=\"round\"/>\n";
  s += "</svg>\n";
  return s;
}

std::string PopupSprites::calendarIcon() {
  // A calendar page with a red top and a gold star on the day.
  std::string s = header(120, 120);
  s += rect(12, 18, 96, 92, 14, "fill=\"#FFF6E5\" stroke=\"#1E2A47\" stroke-width=\"5\"");
  // Shares the page's position, width and radius, so the red top lines up with the page's outline.
  // The two rings that follow begin 10 px above the page.
  s += rect(12, 18, 96, 28, 14, "fill=\"#E53935\" stroke=\"#1E2A47\" stroke-width=\"5\"");
  s += rect(34, 8, 10, 22, 4, "fill=\"#1E2A47\"");
  s += rect(76, 8, 10, 22, 4, "fill=\"#1E2A47\"");
  s += "  <path d=\"M60 56 L66 70 L81 71 L69 80 L73 95 L60 87 L47 95 L51 80 L39 71 L54 70 Z\" fill=\"#FFD23F\" "
       "stroke=\"#1E2A47\" stroke-width=\"4\" stroke-linejoin=\"round\"/>\n";
  s += "</svg>\n";
  return s;
}

std::string PopupSprites::sevenDayTile(int look) {
  static const char* const kTop[] = {"#FFFFFF", "#FFE37A", "#7FD8C8"};
  static const char* const kBottom[] = {"#F1E2C6", "#FFB627", "#3FA99A"};
  // A look outside 0..2 falls back to 0, the cream tile, which keeps both table lookups in range.
  const int i = look < 0 || look > 2 ? 0 : look;
  std::string s = header(120, 144);
  s += verticalGradient("g", kTop[i], kBottom[i]);
  s += rect(6, 14, 108, 124, 20, "fill=\"#1E2A47\" opacity=\"0.35\"");
  s += rect(6, 6, 108, 124, 20, "fill=\"url(#g)\" stroke=\"#1E2A47\" stroke-width=\"5\"");
  // The glow ring belongs to today's tile only and comes before the highlight band, which lies
  // over its upper edge.
  if (i == 1) s += rect(12, 12, 96, 112, 16, "fill=\"none\" stroke=\"#FFF6E5\" stroke-width=\"4\" opacity=\"0.8\"");
  s += rect(14, 12, 92, 14, 7, "fill=\"#FFFFFF\" opacity=\"0.45\"");
  s += "</svg>\n";
  return s;
}

bool PopupSprites::writeAll(const std::string& resources) {
  const std::filesystem::path dir = std::filesystem::path(resources) / "Sprites";
  bool ok = writeFile(dir / "popup_panel.svg", panel());
  // Every write stands before "&& ok", so one failed file does not keep the remaining sprites from
  // being written.
  ok = writeFile(dir / "lang_button.svg", listEntry(false)) && ok;
  ok = writeFile(dir / "lang_button_selected.svg", listEntry(true)) && ok;
  ok = writeFile(dir / "lang_frame.svg", chosenFrame()) && ok;
  ok = writeFile(dir / "list_shadow_top.svg", edgeShadow(true)) && ok;
  ok = writeFile(dir / "list_shadow_bottom.svg", edgeShadow(false)) && ok;
  ok = writeFile(dir / "button_green.svg", greenButton()) && ok;
  ok = writeFile(dir / "btn_dictionary.svg", dictionaryButton()) && ok;
  ok = writeFile(dir / "btn_quest.svg", questButton()) && ok;
  ok = writeFile(dir / "icon_frog.svg", frogIcon()) && ok;
  ok = writeFile(dir / "icon_daily.svg", calendarIcon()) && ok;
  ok = writeFile(dir / "box7_day_future.svg", sevenDayTile(0)) && ok;
  ok = writeFile(dir / "box7_day_today.svg", sevenDayTile(1)) && ok;
  ok = writeFile(dir / "box7_day_done.svg", sevenDayTile(2)) && ok;
  return ok;
}

}  // namespace spritegen
