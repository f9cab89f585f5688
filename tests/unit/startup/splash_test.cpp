// The splash: its progress bar on virtual time (configuration pending, applied, not applied),
// the start screen's activation held until the bar is full, and what a fresh install has once
// the start screen is up.
#include <string>
#include <vector>

#include "config/config_loader.h"
#include "engine/resources.h"
#include "startup_env.h"

namespace game::test {
namespace {

class SplashBar : public StartupEnv {
 protected:
  // Opens the splash and reads the bar after each of the given moments (seconds since the
  // scene switch frame).
  std::vector<float> barAt(const std::vector<float>& moments) {
    engine().scenes().load(Splash::kSceneName);
    std::vector<float> out;
    float now = 0;
    for (float m : moments) {
      run(m - now);
      now = m;
      out.push_back(Splash::current() ? Splash::current()->shown() : -1.f);
    }
    return out;
  }
  // Every distinct value the bar shows from now until the start screen is up.
  std::vector<float> barValuesUntilStart() {
    std::vector<float> seen;
    for (int i = 0; i < 1000 && scene() != StartScreen::kSceneName; ++i) {
      if (auto* s = Splash::current())
        if (seen.empty() || std::abs(seen.back() - s->shown()) > 1e-4f) seen.push_back(s->shown());
      engine().step(kStep);
    }
    return seen;
  }
  std::string packagedDefault() { return engine().resources().readText(ConfigLoader::kPackagedDefault).value_or(""); }

  bool release = false;
  bool applyOnRelease = true;
};

// A fetch that waits until the test releases it, then applies the packaged document (or not).
eng::Routine heldFetch(Splash& s, const bool* release, bool apply, std::string text) {
  co_await eng::until([release] { return *release; });
  if (apply) s.applyConfig(text);
}

TEST_F(SplashBar, CreepsWhileTheConfigurationIsPendingAndHoldsAtSixTenths) {
  startHooks().remoteFetch = [this](Splash& s) { return heldFetch(s, &release, true, packagedDefault()); };
  // The first step shows at once (0.11), then one step of 0.01 every 0.02 s.
  const auto bar = barAt({0.01f, 0.21f, 0.51f, 1.5f, 3.f});
  const float expected[] = {0.11f, 0.21f, 0.36f, 0.6f, 0.6f};
  for (std::size_t i = 0; i < bar.size(); ++i) EXPECT_NEAR(bar[i], expected[i], 1e-4f) << "moment " << i;
  EXPECT_EQ(scene(), Splash::kSceneName) << "the start screen waits for the bar";
  ASSERT_TRUE(Splash::current()->startScreenLoad);
  EXPECT_FALSE(Splash::current()->startScreenLoad->allowActivation);

  release = true;
  const auto after = barValuesUntilStart();
  // Settled at 0.6 with a document: 0.12 every 0.01 s to full.
  ASSERT_GE(after.size(), 4u);
  EXPECT_NEAR(after[after.size() - 4], 0.72f, 1e-4f);
  EXPECT_NEAR(after[after.size() - 3], 0.84f, 1e-4f);
  EXPECT_NEAR(after[after.size() - 2], 0.96f, 1e-4f);
  EXPECT_FLOAT_EQ(after.back(), 1.f);
  EXPECT_EQ(scene(), StartScreen::kSceneName);
}

TEST_F(SplashBar, RunsToFullWhenTheDocumentIsAppliedAtOnce) {
  // The packaged default is applied at once: 0.05 every 0.02 s to 0.6, then 0.12 every 0.01 s.
  const auto bar = barAt({0.01f, 0.03f, 0.19f, 0.21f, 0.22f, 0.23f, 0.24f});
  const float expected[] = {0.16f, 0.21f, 0.61f, 0.73f, 0.85f, 0.97f, 1.f};
  for (std::size_t i = 0; i < bar.size(); ++i) EXPECT_NEAR(bar[i], expected[i], 1e-4f) << "moment " << i;
  EXPECT_TRUE(Splash::current()->documentApplied);
  EXPECT_TRUE(StrategyValues::current().hasDocument());
  EXPECT_FALSE(Splash::current()->startScreenLoad->allowActivation);
  // The last step's wait ends, the full bar is shown and activation is allowed at the end of
  // that frame; the switch follows in the next one.
  run(0.01f);
  EXPECT_EQ(scene(), Splash::kSceneName);
  EXPECT_TRUE(Splash::current()->startScreenLoad->allowActivation);
  run(0.01f);
  EXPECT_EQ(scene(), StartScreen::kSceneName);
}

TEST_F(SplashBar, JumpsFromSixTenthsToFullWithoutADocument) {
  startHooks().remoteFetch = [this](Splash& s) { return heldFetch(s, &release, false, ""); };
  engine().scenes().load(Splash::kSceneName);
  run(0.3f);
  release = true;
  const auto values = barValuesUntilStart();
  ASSERT_GE(values.size(), 2u);
  EXPECT_FLOAT_EQ(values.back(), 1.f);
  for (float v : values) EXPECT_FALSE(v > 0.6f + 1e-4f && v < 1.f) << "no finishing steps without a document: " << v;
  EXPECT_EQ(scene(), StartScreen::kSceneName);
  EXPECT_FALSE(StrategyValues::current().hasDocument());
  // The level data are read with the built-in values all the same.
  EXPECT_FALSE(LevelData::state().levelLines.empty());
  EXPECT_EQ(prefs().GetInt("MaxEnglishLevels_5_3"), LevelData::kEnglishBaseLevels);
}

class SplashStartUp : public StartupEnv {};

TEST_F(SplashStartUp, FreshInstallReachesTheStartScreenWithStateAndLevelsReady) {
  SharedState::state().level = 12;
  launch();
  EXPECT_EQ(scene(), StartScreen::kSceneName);
  EXPECT_TRUE(prefs().HasKey("Totalcoin")) << "first-install set-up ran";
  EXPECT_EQ(prefs().GetInt("launch"), 1);
  EXPECT_TRUE(StrategyValues::current().hasDocument());
  EXPECT_FALSE(LevelData::state().levelLines.empty());
  EXPECT_TRUE(prefs().HasKey("MaxEnglishLevels_5_3"));
  EXPECT_TRUE(GiftBoxAnimation::frames().loaded);
  EXPECT_FALSE(GiftBoxAnimation::frames().sprites.empty());
  EXPECT_EQ(SharedState::state().level, -1);
  ASSERT_NE(StartScreen::current(), nullptr);
  ASSERT_NE(find("sujdText"), nullptr);
  EXPECT_EQ(find("sujdText")->text->text, "0/2") << "no level finished: stage 1 needs 2 leaves";
}

TEST_F(SplashStartUp, AnalyticsFailureOnlyLogs) {
  startHooks().analyticsDependencies = [] { return std::string("MissingDependency"); };
  launch();
  EXPECT_EQ(logsWith("Could not resolve all Firebase dependencies: MissingDependency"), 1);
  EXPECT_EQ(scene(), StartScreen::kSceneName);
}

}  // namespace
}  // namespace game::test
