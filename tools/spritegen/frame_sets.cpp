/*
 * Draws vector art as SVG text and saves it as numbered animation frames with a play-order table
 * for each set. The frame functions keep no state: each maps a stage or frame number to a progress
 * value from 0 to 1 and derives sizes, positions and opacities from it, so frames can be made
 * alone and in any order. SVG paints in document order, so the order of the appended strings
 * decides what covers what. writeAll runs the functions, saves their results and reuses single
 * frames as still images.
 */
#include "tools/spritegen/frame_sets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace spritegen {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

// Creates missing parent directories first, so callers need not prepare the tree. Binary mode
// keeps each newline a single byte on every platform.
bool writeFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << text;
  return static_cast<bool>(f);
}

// extra goes inside the tag straight after the fill attribute, so it must begin with a space.
std::string circle(double x, double y, double r, const std::string& fill, const std::string& extra = "") {
  return "  <circle cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"" + num(r) + "\" fill=\"" + fill + "\"" + extra + "/>\n";
}

// A leaf shape from (x, y) pointing at angle a (degrees), length l.
std::string leaf(double x, double y, double a, double l, const std::string& fill) {
  // Two quadratic curves share the base and the tip. Each reaches half its control point's offset,
  // so a side bulges by 0.19 l and a leaf of length 100 is 38 wide. With y growing downwards,
  // negative angles point up.
  return "  <path transform=\"translate(" + num(x) + " " + num(y) + ") rotate(" + num(a) + ")\" d=\"M0 0 Q" +
         num(l * 0.5) + " " + num(-l * 0.38) + " " + num(l) + " 0 Q" + num(l * 0.5) + " " + num(l * 0.38) +
         " 0 0Z\" fill=\"" + fill + "\"/>\n";
}

const char* kHeader512 = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">\n";

std::string star(double cx, double cy, double r, const std::string& fill) {
  std::string d = "M";
  // Ten corners 36 degrees apart alternate between r and 0.45 r, starting straight up.
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + kPi * i / 5;
    const double rr = i % 2 ? r * 0.45 : r;
    d += num(cx + rr * std::cos(a)) + " " + num(cy + rr * std::sin(a)) + (i < 9 ? " L" : "Z");
  }
  return "  <path d=\"" + d + "\" fill=\"" + fill + "\" stroke=\"#1E2A47\" stroke-width=\"4\" stroke-linejoin=\"round\"/>\n";
}

}  // namespace

std::string FrameSets::treeStage(int stage) {
  // Stages 1 to 19 map to 0 to 1; stage 10 gives 0.5. The value is not clamped, so the caller must
  // keep to that range.
  const double t = (stage - 1) / 18.0;
  const double ground = 448;
  std::string s = kHeader512;
  s += "  <defs><linearGradient id=\"hill\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#7FDB6A\"/>"
       "<stop offset=\"1\" stop-color=\"#3E9A4B\"/></linearGradient></defs>\n";
  if (stage == 19) {
    s += "  <defs><radialGradient id=\"glow\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\"><stop offset=\"0.4\" stop-color=\"#FFE27A\" "
         "stop-opacity=\"0.9\"/><stop offset=\"1\" stop-color=\"#FFE27A\" stop-opacity=\"0\"/></radialGradient></defs>\n";
    s += circle(256, 200, 220, "url(#glow)");
  }
  s += "  <ellipse cx=\"256\" cy=\"" + num(ground + 22) + "\" rx=\"" + num(120 + 90 * t) +
       "\" ry=\"40\" fill=\"url(#hill)\" stroke=\"#1E2A47\" stroke-width=\"5\"/>\n";
  if (stage <= 3) {
    // A sprout with a few leaves.
    const double h = 70 + 35 * stage;
    s += "  <path d=\"M256 " + num(ground) + " Q246 " + num(ground - h * 0.5) + " 256 " + num(ground - h) +
         "\" fill=\"none\" stroke=\"#3E9A4B\" stroke-width=\"12\" stroke-linecap=\"round\"/>\n";
    const int leaves = stage + 1;
    for (int i = 0; i < leaves; ++i) {
      // Leaves spread from 45% of the stem's height to its tip. Stage 1 has two, about 47 and 105
      // units above the ground.
      const double y = ground - h * (0.45 + 0.55 * i / std::max(1, leaves - 1));
      const double a = i % 2 ? -30 - 10 * i : -150 + 10 * i;
      s += leaf(256, y, a, 60 + 12 * stage, i % 2 ? "#4CC25B" : "#7FDB6A");
    }
    s += "</svg>\n";
    return s;
  }
  const double trunkH = 80 + 120 * t;
  const double trunkW = 16 + 34 * t;
  const double top = ground - trunkH;
  // Trunk with two branches.
  s += "  <path d=\"M" + num(256 - trunkW) + " " + num(ground) + " Q" + num(256 - trunkW * 0.4) + " " +
       num(ground - trunkH * 0.5) + " " + num(256 - trunkW * 0.35) + " " + num(top) + " L" + num(256 + trunkW * 0.35) +
       " " + num(top) + " Q" + num(256 + trunkW * 0.4) + " " + num(ground - trunkH * 0.5) + " " + num(256 + trunkW) +
       " " + num(ground) + "Z\" fill=\"#8C5A3C\" stroke=\"#1E2A47\" stroke-width=\"5\" stroke-linejoin=\"round\"/>\n";
  const double canopyR = 60 + 100 * t;
  // The centre lies less than a blob's reach above the trunk's top, so the canopy hides the
  // trunk's upper end.
  const double cy = top - canopyR * 0.45;
  const int blobs = 4 + static_cast<int>(std::lround(t * 6));
  std::string back, front;
  for (int i = 0; i < blobs; ++i) {
    const double a = -kPi / 2 + 2 * kPi * i / blobs;
    const double bx = 256 + canopyR * 0.62 * std::cos(a);
    const double by = cy + canopyR * 0.48 * std::sin(a);
    back += circle(bx, by, canopyR * 0.52 + 5, "#1E2A47");
    front += circle(bx, by, canopyR * 0.52, i % 2 ? "#4CC25B" : "#3FB552");
  }
  // The dark discs, 5 units larger, go down before any green one, so only the outer silhouette
  // keeps an outline. Drawing blob by blob would leave dark lines inside the canopy.
  s += back + circle(256, cy, canopyR * 0.7 + 5, "#1E2A47") + front + circle(256, cy, canopyR * 0.7, "#4CC25B");
  s += circle(256 - canopyR * 0.3, cy - canopyR * 0.3, canopyR * 0.25, "#7FDB6A", " opacity=\"0.8\"");
  // Blossoms from stage 10, golden fruit from stage 14, a star on the last stage.
  const int decorations = stage >= 10 ? 3 + (stage - 10) : 0;
  for (int i = 0; i < decorations; ++i) {
    const double a = 2.399963 * i;  // golden angle: even spread
    // The square root gives each decoration an equal share of the area instead of crowding the
    // middle. Adding 0.5 keeps the first off the exact centre and the last inside 0.75 canopyR.
    const double rr = canopyR * 0.75 * std::sqrt((i + 0.5) / std::max(1, decorations));
    const double x = 256 + rr * std::cos(a), y = cy + rr * 0.8 * std::sin(a);
    if (stage >= 14 && i % 2 == 0)
      s += circle(x, y, 9 + 4 * t, "#FF9F1C", " stroke=\"#1E2A47\" stroke-width=\"3\"");
    else
      s += circle(x, y, 7 + 3 * t, "#FFF6E5", " stroke=\"#E8A0B8\" stroke-width=\"3\"");
  }
  if (stage == 19) s += star(256, cy - canopyR * 0.78, 34, "#FFD23F");
  s += "</svg>\n";
  return s;
}

// A count of 1 gives p = 1, the finished logo, and avoids dividing by zero.
std::string FrameSets::logoFrame(int frame, int count) {
  // The wheel grows in, the five keys pop one after another and the swipe curve is drawn.
  const double p = count > 1 ? static_cast<double>(frame) / (count - 1) : 1.0;
  const double grow = std::min(1.0, p * 3);
  // Growth ends at a third of the run, and the sine overshoots before the final size: of 16
  // frames, frame 4 has a radius of about 178 and frame 5 the final 170.
  const double wheelR = 170 * (grow < 1 ? 1.1 * std::sin(grow * kPi / 2) : 1.0);
  std::string s = kHeader512;
  s += "  <defs><radialGradient id=\"disc\" cx=\"0.5\" cy=\"0.4\" r=\"0.6\"><stop offset=\"0\" stop-color=\"#4A6FA5\"/>"
       "<stop offset=\"1\" stop-color=\"#2B3F6C\"/></radialGradient></defs>\n";
  s += circle(256, 256, wheelR + 10, "#1E2A47");
  s += circle(256, 256, wheelR, "url(#disc)");
  std::vector<std::pair<double, double>> keys;
  for (int i = 0; i < 5; ++i) {
    const double a = -kPi / 2 + 2 * kPi * i / 5;
    keys.emplace_back(256 + 108 * std::cos(a), 256 + 108 * std::sin(a));
  }
  // Curve through keys 0 -> 2 -> 4 -> 1, drawn progressively after the keys are in.
  const int order[4] = {0, 2, 4, 1};
  const double curve = std::clamp((p - 0.55) / 0.4, 0.0, 1.0);
  if (curve > 0) {
    std::string d = "M" + num(keys[0].first) + " " + num(keys[0].second);
    // The whole part of segs counts finished segments and the rest is the share of the next one.
    // Frame 12 of 16 has p 0.8, curve 0.625 and segs 1.875: the line from key 0 to 2 is complete
    // and the one from 2 to 4 is drawn to 87.5%.
    const double segs = 3 * curve;
    for (int k = 0; k < 3; ++k) {
      if (segs <= k) break;
      const double f = std::min(1.0, segs - k);
      const auto a = keys[static_cast<size_t>(order[k])], b = keys[static_cast<size_t>(order[k + 1])];
      d += " L" + num(a.first + (b.first - a.first) * f) + " " + num(a.second + (b.second - a.second) * f);
    }
    s += "  <path d=\"" + d + "\" fill=\"none\" stroke=\"#FF9F1C\" stroke-width=\"22\" stroke-linecap=\"round\" stroke-linejoin=\"round\" opacity=\"0.9\"/>\n";
  }
  // Keys are painted after the curve, so they cover its corners.
  for (int i = 0; i < 5; ++i) {
    const double appear = std::clamp((p - 0.2 - 0.07 * i) / 0.12, 0.0, 1.0);
    if (appear <= 0) continue;
    const double r = 44 * (appear < 1 ? 1.15 * std::sin(appear * kPi / 2) : 1.0);
    // Keys 0, 2 and 4 light up as soon as the curve starts, key 1 when it is finished; key 3 is
    // not on the curve and stays pale.
    const bool on = curve > 0 && (i == 0 || i == 2 || i == 4 || (i == 1 && curve >= 1));
    s += circle(keys[static_cast<size_t>(i)].first, keys[static_cast<size_t>(i)].second, r + 6, "#1E2A47");
    s += circle(keys[static_cast<size_t>(i)].first, keys[static_cast<size_t>(i)].second, r, on ? "#FF9F1C" : "#FFF6E5");
  }
  // A leaf on the rim once the wheel is complete.
  if (p >= 0.9) s += leaf(256 + 96, 256 - 142, -50, 80, "#4CC25B");
  s += "</svg>\n";
  return s;
}

namespace {

// The part of a band across the logo's disc (centre 256 256, radius r) between the lines at
// distances t1 < t2 from the centre along the band's normal, tilted `tilt` degrees from upright:
// two chords joined by arcs of the rim, so nothing of it lies outside the disc.
std::string bandInDisc(double t1, double t2, double r, double tilt, const std::string& fill, const std::string& opacity) {
  // Clamping drops what lies beyond the rim; a band wholly outside ends up with t2 <= t1 and gives
  // no path.
  t1 = std::max(t1, -r);
  t2 = std::min(t2, r);
  if (t2 <= t1) return "";
  const double a = tilt * kPi / 180;
  const double nx = std::cos(a), ny = std::sin(a);   // across the band
  const double dx = -std::sin(a), dy = std::cos(a);  // along the band
  auto end = [&](double t, double side) {
    // Half the chord's length at distance t. The max keeps rounding at the rim from making the
    // root's argument negative.
    const double h = std::sqrt(std::max(0.0, r * r - t * t));
    return std::pair<double, double>{256 + t * nx + side * h * dx, 256 + t * ny + side * h * dy};
  };
  auto pt = [](std::pair<double, double> p) { return num(p.first) + " " + num(p.second); };
  // Sweep flag of the short arc from p to q around the centre (y grows downwards).
  auto sweep = [](std::pair<double, double> p, std::pair<double, double> q) {
    // A positive cross product means clockwise on screen, which is sweep flag 1 in SVG.
    const double cross = (p.first - 256) * (q.second - 256) - (p.second - 256) * (q.first - 256);
    return cross > 0 ? "1" : "0";
  };
  const auto a1 = end(t1, 1), b1 = end(t1, -1), b2 = end(t2, -1), a2 = end(t2, 1);
  return "  <path d=\"M" + pt(a1) + " L" + pt(b1) + " A" + num(r) + " " + num(r) + " 0 0 " + sweep(b1, b2) + " " +
         pt(b2) + " L" + pt(a2) + " A" + num(r) + " " + num(r) + " 0 0 " + sweep(a2, a1) + " " + pt(a1) +
         "Z\" fill=\"" + fill + "\" opacity=\"" + opacity + "\"/>\n";
}

}  // namespace

std::string FrameSets::logoShineFrame(int frame, int count) {
  // A soft light band sweeping left to right across the logo's disc (its navy rim included),
  // clipped to the disc: a wide faint band with a brighter core.
  constexpr double kRim = 180, kHalfWidth = 46, kTilt = 20;
  const double p = count > 1 ? static_cast<double>(frame) / (count - 1) : 0.5;
  // kRim equals logoFrame's final wheel radius of 170 plus its rim of 10 and must follow it. The
  // centre runs from -226 to 226, so in the first and last frame the band just touches the rim and
  // nothing is drawn: the sweep starts and ends without a jump.
  const double centre = -kRim - kHalfWidth + p * 2 * (kRim + kHalfWidth);
  std::string s = kHeader512;
  s += bandInDisc(centre - kHalfWidth, centre + kHalfWidth, kRim, kTilt, "#FFFFFF", "0.45");
  s += bandInDisc(centre - kHalfWidth * 0.45, centre + kHalfWidth * 0.45, kRim, kTilt, "#FFFFFF", "0.55");
  s += "</svg>\n";
  return s;
}

std::string FrameSets::giftFrame(int frame, int count) {
  const double p = count > 1 ? static_cast<double>(frame) / (count - 1) : 1.0;
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
  // Phase 1 (p < 0.35): the closed box wobbles. Phase 2: the lid flies up. Phase 3: light and sparkles.
  double wobble = 0, lift = 0, tilt = 0;
  // Two full swings start and end at 0 degrees, so frame 0 is an upright closed box and the lid
  // phase starts from rest. The lid then needs until p 0.7 to reach its final place.
  if (p < 0.35) wobble = 6 * std::sin(p / 0.35 * 4 * kPi);
  else lift = std::min(1.0, (p - 0.35) / 0.35), tilt = -25 * lift;
  // The light starts before the lid has stopped. Of 12 frames, frame 7 is the first with rays, at
  // opacity 0.1; the last has 0.5.
  const double glow = std::clamp((p - 0.55) / 0.45, 0.0, 1.0);
  if (glow > 0) {
    for (int i = 0; i < 8; ++i) {
      // Angles from 189 to 351 degrees fan the rays over the upper half, since y grows downwards.
      // They come before the box in the document and so shine from behind it.
      const double a = kPi * (1.05 + 0.9 * i / 7);
      s += "  <path d=\"M128 130 L" + num(128 + 130 * std::cos(a - 0.08)) + " " + num(130 + 130 * std::sin(a - 0.08)) +
           " L" + num(128 + 130 * std::cos(a + 0.08)) + " " + num(130 + 130 * std::sin(a + 0.08)) +
           "Z\" fill=\"#FFD23F\" opacity=\"" + num(0.5 * glow) + "\"/>\n";
    }
  }
  // Turns about a point near the bottom of the box, so it rocks on its base. The lid's group is
  // nested inside and rocks with it.
  s += "  <g transform=\"rotate(" + num(wobble) + " 128 220)\">\n";
  // Box body.
  s += "  <rect x=\"48\" y=\"128\" width=\"160\" height=\"100\" rx=\"12\" fill=\"#E84855\" stroke=\"#1E2A47\" stroke-width=\"6\"/>\n";
  s += "  <rect x=\"114\" y=\"128\" width=\"28\" height=\"100\" fill=\"#FFD23F\" stroke=\"#1E2A47\" stroke-width=\"4\"/>\n";
  // Lid with bow.
  s += "  <g transform=\"translate(" + num(-30 * lift) + " " + num(-70 * lift) + ") rotate(" + num(tilt) + " 128 120)\">\n";
  s += "  <path d=\"M128 98 C100 60 70 80 96 98 Z M128 98 C156 60 186 80 160 98 Z\" fill=\"#FFD23F\" stroke=\"#1E2A47\" stroke-width=\"5\" stroke-linejoin=\"round\"/>\n";
  s += "  <rect x=\"38\" y=\"98\" width=\"180\" height=\"38\" rx=\"12\" fill=\"#FF6B7A\" stroke=\"#1E2A47\" stroke-width=\"6\"/>\n";
  s += "  <rect x=\"112\" y=\"98\" width=\"32\" height=\"38\" fill=\"#FFD23F\" stroke=\"#1E2A47\" stroke-width=\"4\"/>\n";
  s += "  </g>\n  </g>\n";
  if (glow > 0) {
    const double pts[4][2] = {{70, 70}, {190, 60}, {128, 30}, {210, 120}};
    for (int i = 0; i < 4; ++i) {
      const double r = 10 + 10 * glow * ((i % 2) ? 0.7 : 1.0);
      s += star(pts[i][0], pts[i][1] + 20 * (1 - glow), r, "#FFF6E5");
    }
  }
  s += "</svg>\n";
  return s;
}

bool FrameSets::writeAll(const std::string& resources) {
  namespace fs = std::filesystem;
  const fs::path root(resources);
  bool ok = true;
  auto table = [&](const std::string& name, const std::vector<std::string>& frames) {
    std::string lines;
    for (const std::string& f : frames) lines += "Sprite/" + name + "/" + f + "\n";
    // The write comes before && ok, so one failed file does not stop the others, yet the result
    // stays false.
    ok = writeFile(root / "Sprite" / (name + ".txt"), lines) && ok;
  };
  std::vector<std::string> names;
  for (int st = 1; st <= 19; ++st) {
    char n[16];
    std::snprintf(n, sizeof n, "shu%02d", st);
    names.push_back(n);
    ok = writeFile(root / "Sprite" / "shu" / (std::string(n) + ".svg"), treeStage(st)) && ok;
  }
  table("shu", names);
  names.clear();
  const int logoFrames = 16;
  for (int f = 0; f < logoFrames; ++f) {
    char n[16];
    std::snprintf(n, sizeof n, "logo%02d", f);
    names.push_back(n);
    ok = writeFile(root / "Sprite" / "logoAnim" / (std::string(n) + ".svg"), logoFrame(f, logoFrames)) && ok;
  }
  table("logoAnim", names);
  names.clear();
  const int shineFrames = 40;
  for (int f = 0; f < shineFrames; ++f) {
    char n[16];
    std::snprintf(n, sizeof n, "shine%02d", f);
    names.push_back(n);
    ok = writeFile(root / "Sprite" / "logoShine" / (std::string(n) + ".svg"), logoShineFrame(f, shineFrames)) && ok;
  }
  table("logoShine", names);
  names.clear();
  const int giftFrames = 12;
  for (int f = 0; f < giftFrames; ++f) {
    char n[16];
    std::snprintf(n, sizeof n, "hezi%02d", f);
    names.push_back(n);
    ok = writeFile(root / "Sprite" / "AnimationSprites" / (std::string(n) + ".svg"), giftFrame(f, giftFrames)) && ok;
  }
  table("AnimationSprites", names);
  // The stills are end frames of the animations, so changing from one to the other shows no jump.
  ok = writeFile(root / "Sprites" / "gift_closed.svg", giftFrame(0, giftFrames)) && ok;
  ok = writeFile(root / "Sprites" / "gift_open.svg", giftFrame(giftFrames - 1, giftFrames)) && ok;
  ok = writeFile(root / "Sprites" / "logo.svg", logoFrame(logoFrames - 1, logoFrames)) && ok;
  return ok;
}

}  // namespace spritegen
