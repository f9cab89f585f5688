// Shared helpers of the engine tests: a fresh engine per test, a root node on the persistent
// root (updated and hit-tested like a scene), and a log capture.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

namespace engtest {

// Collects log lines while alive and keeps stderr quiet.
class LogCapture {
 public:
  LogCapture() {
    eng::log::setQuiet(true);
    eng::log::setSink([this](eng::log::Level l, std::string_view m) { lines.push_back({l, std::string(m)}); });
  }
  ~LogCapture() {
    eng::log::setSink(nullptr);
    eng::log::setQuiet(false);
  }
  bool contains(std::string_view part) const {
    for (auto& l : lines)
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  }
  struct Line { eng::log::Level level; std::string text; };
  std::vector<Line> lines;
};

// The engine goes in TearDown, before the members of derived fixtures that its behaviours
// may still write to while they are destroyed.
class EngineTest : public ::testing::Test {
 protected:
  void TearDown() override { owned.reset(); }
  eng::Node& root() { return *engine.persistentRoot(); }
  eng::NodePtr add(const std::string& name, eng::Node* parent = nullptr) {
    return (parent ? parent : &root())->addChild(name);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step();
  }
  LogCapture logs;
  std::unique_ptr<eng::Engine> owned = std::make_unique<eng::Engine>();
  eng::Engine& engine = *owned;
};

}  // namespace engtest
