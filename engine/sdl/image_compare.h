// Picture checks: compares two images pixel by pixel and says how far apart they are (mean
// absolute difference per channel, 0..255, and the share of pixels where some channel differs
// by more than a threshold), so a rendered screen can be held against a reference picture.
#pragma once
#include <SDL2/SDL.h>

#include <string>

namespace eng {

struct ImageTolerance {
  double maxMeanDiff = 2.0;          // mean absolute difference per channel, 0..255
  double maxDifferingPercent = 1.0;  // share of pixels (0..100) allowed to differ
  int pixelThreshold = 24;           // a pixel differs when a channel is off by more than this
};

struct ImageDiff {
  bool comparable = false;    // both loaded and the same size
  std::string error;          // why not comparable
  int width = 0, height = 0;
  double meanDiff = 0;        // over R, G, B and A of every pixel
  double differingPercent = 0;
  bool within(const ImageTolerance& t) const {
    return comparable && meanDiff <= t.maxMeanDiff && differingPercent <= t.maxDifferingPercent;
  }
  std::string describe() const;
};

class ImageCompare {
 public:
  explicit ImageCompare(ImageTolerance t = {}) : tol_(t) {}
  const ImageTolerance& tolerance() const { return tol_; }

  ImageDiff compareFiles(const std::string& a, const std::string& b) const;
  ImageDiff compareSurfaces(SDL_Surface* a, SDL_Surface* b) const;
  // Writes a picture of where the two differ (red where over the threshold); false on failure.
  bool writeDiff(const std::string& a, const std::string& b, const std::string& out) const;

 private:
  ImageTolerance tol_;
};

}  // namespace eng
