// The start-up fetch of the configuration document against real servers: Debian's nginx with
// the game's own site (200, then 304 with the cached copy's validators, gzip), and the fault
// server for every way an answer can go wrong. Each run is the whole game booted on the splash,
// stepped frame by frame (in step with the wall clock while a transfer runs, as the window and
// the headless program are), until the start screen is on.
#include "config/remote_config.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/boot.h"
#include "config/config_loader.h"
#include "config/config_parser.h"
#include "config/strategy_values.h"
#include "core/game_state.h"
#include "core/shared_state.h"
#include "engine/headless/headless_runner.h"
#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/http_client.h"
#include "platform/prefs.h"
#include "test_servers.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr float kTimeout = 2.f;  // the test runs' time-out (a setting)

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const fs::path& p, std::string_view bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

std::string packagedText() { return readFile(fs::path(WG_SOURCE_RESOURCES) / "Config" / "BeanConfig.json"); }

// The packaged document with Quest_enable set to `marker`, so a test can tell which copy is in use.
std::string markedDocument(int marker) {
  json doc = json::parse(packagedText());
  doc["Strategies"]["Quest_enable"] = marker;
  return doc.dump(1);
}

constexpr int kCacheMarker = 7;
constexpr int kServerMarker = 3;

class RemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "wg_remote_config_XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(tmpl.data()));
    dir = tmpl;
    ::chmod(dir.c_str(), 0755);   // nginx's workers run as another user
    eng::log::setQuiet(true);
    eng::log::setSink([this](eng::log::Level level, std::string_view m) {
      std::lock_guard lock(logMutex);
      logs.push_back({level, std::string(m)});
    });
  }
  void TearDown() override {
    stop();
    eng::log::setSink(nullptr);
    eng::log::setQuiet(false);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  fs::path data() const { return dir / "data"; }
  fs::path cacheFile() const { return data() / "marlin_config"; }

  // Boots the game on the splash with `url` as the configuration server and steps it until the
  // start screen is on (or 30 s of game time have passed). Answers the game time it took.
  double startGame(const std::string& url, std::size_t maxBytes = std::size_t{1} << 20) {
    stop();
    state = std::make_unique<GameState>();
    plat::DataDir::init(data().string());
    plat::Prefs::shared().open((data() / "prefs.db").string());
    runner = std::make_unique<eng::HeadlessRunner>(WG_SOURCE_RESOURCES);
    app::BootOptions o;
    o.resourceRoot = WG_SOURCE_RESOURCES;
    o.lang = 0;
    o.configServerUrl = url;
    o.configTimeoutSeconds = kTimeout;
    o.configMaxBytes = maxBytes;
    app::bootGame(runner->engine(), o);
    auto& engine = runner->engine();
    while (engine.scenes().currentName() != "Start2" && engine.time() < 30.f) {
      engine.step(1.f / 60.f);
      if (plat::HttpClient::running() > 0) std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    return engine.timePrecise();
  }
  void stop() {
    if (!runner) return;
    plat::Prefs::shared().flush();
    runner.reset();
    plat::Prefs::shared().close();
    state.reset();
  }
  bool onStartScreen() const { return runner && runner->engine().scenes().currentName() == "Start2"; }

  // The Quest_enable of the installed document (-1 without one).
  int installedMarker() const {
    const auto& values = StrategyValues::current();
    if (!values.config || !values.config->Strategies) return -1;
    return values.config->Strategies->Quest_enable.value_or(-1);
  }
  std::vector<std::string> lines(eng::log::Level level, std::string_view part) {
    std::lock_guard lock(logMutex);
    std::vector<std::string> out;
    for (auto& [l, m] : logs)
      if (l == level && m.find(part) != std::string::npos) out.push_back(m);
    return out;
  }
  int infoLines(std::string_view part) { return static_cast<int>(lines(eng::log::Level::Info, part).size()); }
  std::vector<std::string> configWarnings() { return lines(eng::log::Level::Warn, "[config]"); }

  fs::path dir;
  std::unique_ptr<GameState> state;
  std::unique_ptr<eng::HeadlessRunner> runner;
  std::mutex logMutex;
  std::vector<std::pair<eng::log::Level, std::string>> logs;
};

// Every bad answer: the start screen comes within the time-out plus a second, on the cached copy
// (or, without one, the packaged default), with one warning naming the fault, and the cache is
// exactly as it was.
TEST_F(RemoteConfigTest, BadAnswersFallBackWithinTheTimeOutAndCacheNothing) {
  writeFile(dir / "garbage.bin", std::string("\x89PNG\r\n\x1a\n\x00\x01 not a document {{{", 30));
  writeFile(dir / "wrong_types.json", [] {
    json doc = json::parse(packagedText());
    doc["Strategies"]["Quest_enable"] = "ten";   // a text where a whole number belongs
    return doc.dump();
  }());
  writeFile(dir / "no_strategies.json", json{{"Update", json::object()}}.dump());
  writeFile(dir / "valid.json", markedDocument(kServerMarker));
  writeFile(dir / "bom_only.json", "\xEF\xBB\xBF");
  struct Case {
    const char* name;
    const char* mode;
    std::string argument;
    const char* reason;          // part of the one warning
    std::size_t maxBytes = std::size_t{1} << 20;
  };
  const std::vector<Case> cases = {
      {"never answers", "hang", "", "no answer within 2.0 s"},
      {"server error", "status", "500", "HTTP 500"},
      {"not found", "status", "404", "HTTP 404"},
      {"truncated body", "truncated", (dir / "valid.json").string(), "transfer closed"},
      {"garbage", "body", (dir / "garbage.bin").string(), "rejected"},
      {"wrong types", "body", (dir / "wrong_types.json").string(), "Strategies.Quest_enable"},
      {"member missing", "body", (dir / "no_strategies.json").string(), "rejected"},
      {"only a byte-order mark", "body", (dir / "bom_only.json").string(), "empty"},
      {"body over the cap", "body", (dir / "valid.json").string(), "larger than 4096 bytes", 4096},
      {"connection reset", "reset", "", "reset"},
      {"slow trickle", "trickle", (dir / "valid.json").string(), "no answer within 2.0 s"},
  };
  for (const bool withCache : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withCache ? ", with a cache" : ", without a cache"));
      std::error_code ec;
      fs::remove_all(data(), ec);
      const std::string cached = markedDocument(kCacheMarker);
      if (withCache) writeFile(cacheFile(), cached);
      {
        std::lock_guard lock(logMutex);
        logs.clear();
      }
      FaultServer server(c.mode, c.argument);
      ASSERT_GT(server.port(), 0);
      const double took = startGame(server.url(), c.maxBytes);
      EXPECT_TRUE(onStartScreen());
      EXPECT_LE(took, kTimeout + 1.0);
      const auto warnings = configWarnings();
      ASSERT_EQ(warnings.size(), 1u) << (warnings.empty() ? "" : warnings[0]);
      EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
      if (withCache) {
        EXPECT_EQ(installedMarker(), kCacheMarker);
        EXPECT_EQ(infoLines("Use Cache"), 1);
        EXPECT_EQ(readFile(cacheFile()), cached);
      } else {
        EXPECT_EQ(installedMarker(), json::parse(packagedText())["Strategies"]["Quest_enable"].get<int>());
        EXPECT_EQ(infoLines("Use Default"), 1);
        EXPECT_FALSE(fs::exists(cacheFile()));
      }
    }
  }
}

TEST_F(RemoteConfigTest, RefusedConnectionAndUnusableAddressesUseTheCache) {
  const std::string cached = markedDocument(kCacheMarker);
  struct Case {
    std::string url;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"http://127.0.0.1:" + std::to_string(freeLoopbackPort()), "connect to"},
      {"http://config.example.org", "plain http to another machine"},
      {"http://127.attacker.example", "plain http to another machine"},
      {"ftp://127.0.0.1", "not an http or https address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    std::error_code ec;
    fs::remove_all(data(), ec);
    writeFile(cacheFile(), cached);
    {
      std::lock_guard lock(logMutex);
      logs.clear();
    }
    EXPECT_LE(startGame(c.url), kTimeout + 1.0);
    EXPECT_TRUE(onStartScreen());
    const auto warnings = configWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
    EXPECT_EQ(installedMarker(), kCacheMarker);
    EXPECT_EQ(readFile(cacheFile()), cached);
  }
}

TEST_F(RemoteConfigTest, AServedDocumentWithOrWithoutByteOrderMarkIsInstalledAndCachedWithoutTheMark) {
  const std::string doc = markedDocument(kServerMarker);
  for (const bool bom : {true, false}) {
    SCOPED_TRACE(bom ? "with a byte-order mark" : "without one");
    std::error_code ec;
    fs::remove_all(data(), ec);
    writeFile(cacheFile(), markedDocument(kCacheMarker));
    writeFile(dir / "served.json", (bom ? std::string("\xEF\xBB\xBF") : std::string()) + doc);
    FaultServer server("body", (dir / "served.json").string());
    startGame(server.url());
    EXPECT_TRUE(onStartScreen());
    EXPECT_EQ(installedMarker(), kServerMarker);
    EXPECT_EQ(readFile(cacheFile()), doc);   // exactly the text after the mark
    EXPECT_TRUE(configWarnings().empty());
  }
}

TEST_F(RemoteConfigTest, DamagedCacheFallsThroughToThePackagedDefault) {
  for (const std::string& damaged : {std::string(), std::string("{\"Update\":{}, \"Strat"), std::string("[1,2,3]")}) {
    SCOPED_TRACE(damaged);
    std::error_code ec;
    fs::remove_all(data(), ec);
    writeFile(cacheFile(), damaged);
    {
      std::lock_guard lock(logMutex);
      logs.clear();
    }
    startGame("");   // no server
    EXPECT_TRUE(onStartScreen());
    EXPECT_EQ(installedMarker(), json::parse(packagedText())["Strategies"]["Quest_enable"].get<int>());
    EXPECT_EQ(infoLines("Use Default"), 1);
  }
}

// nginx with the game's site: the first start gets the document (gzip-compressed), the second
// sends the cached copy's validators and gets 304, and the cache stays; a changed document on
// the server replaces it at the next start.
TEST_F(RemoteConfigTest, NginxServesTheDocumentThenNotModified) {
  if (NginxServer::program().empty()) GTEST_SKIP() << "nginx is not installed (scripts/deps.sh test installs it)";
  const fs::path documents = dir / "documents";
  writeFile(documents / "WordServer" / "kestrel_config.json", "\xEF\xBB\xBF" + markedDocument(kServerMarker));
  NginxServer nginx(dir / "nginx", documents);
  ASSERT_TRUE(nginx.ready()) << nginx.errors();

  startGame(nginx.url());
  EXPECT_TRUE(onStartScreen());
  EXPECT_EQ(installedMarker(), kServerMarker);
  EXPECT_EQ(infoLines("Get Json"), 1);
  const std::string cached = readFile(cacheFile());
  EXPECT_EQ(cached, markedDocument(kServerMarker));
  ASSERT_TRUE(fs::exists(data() / "marlin_config.validators"));
  const auto before = fs::last_write_time(cacheFile());

  {
    std::lock_guard lock(logMutex);
    logs.clear();
  }
  startGame(nginx.url());
  EXPECT_TRUE(onStartScreen());
  EXPECT_EQ(installedMarker(), kServerMarker);
  EXPECT_EQ(infoLines("Use Cache (the server's document is unchanged)"), 1);
  EXPECT_EQ(readFile(cacheFile()), cached);
  EXPECT_EQ(fs::last_write_time(cacheFile()), before);   // not rewritten
  EXPECT_TRUE(configWarnings().empty());

  auto requests = nginx.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(requests[0].starts_with("200 ||")) << requests[0];
  EXPECT_NE(requests[0].find("gzip"), std::string::npos) << requests[0];
  EXPECT_TRUE(requests[1].starts_with("304 W/\"")) << requests[1];   // the weak ETag of a gzip answer

  // A new document on the server, one byte longer, so its ETag differs even within the same
  // second of modification time.
  json changed = json::parse(markedDocument(5));
  const std::string changedText = changed.dump(2);   // wider indents: another length
  writeFile(dir / "nginx" / "root" / "WordServer" / "kestrel_config.json", changedText);
  ::chmod((dir / "nginx" / "root" / "WordServer" / "kestrel_config.json").c_str(), 0644);
  startGame(nginx.url());
  EXPECT_EQ(installedMarker(), 5);
  EXPECT_EQ(readFile(cacheFile()), changedText);
  requests = nginx.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_TRUE(requests[2].starts_with("200 W/\"")) << requests[2];
}

TEST_F(RemoteConfigTest, TestModeAsksForTheTestDocument) {
  const std::string doc = markedDocument(kServerMarker);
  writeFile(dir / "d.json", doc);
  state = std::make_unique<GameState>();
  SharedState::state().testMode = true;
  RemoteConfig::settings().serverUrl = "https://config.example.org/";
  std::string why;
  EXPECT_EQ(RemoteConfig::documentUrl(why), "https://config.example.org/WordServer/kestrel_test.json");
  SharedState::state().testMode = false;
  EXPECT_EQ(RemoteConfig::documentUrl(why), "https://config.example.org/WordServer/kestrel_config.json");
  state.reset();
}

// Certificate checks are on: an https server whose certificate no authority signed is refused.
TEST_F(RemoteConfigTest, UntrustedCertificateIsRefused) {
  if (NginxServer::program().empty() || ::access("/usr/bin/openssl", X_OK) != 0)
    GTEST_SKIP() << "nginx or openssl is not installed";
  const fs::path tls = dir / "tls";
  fs::create_directories(tls);
  const std::string make = "/usr/bin/openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " +
                           (tls / "key.pem").string() + " -out " + (tls / "cert.pem").string() + " 2>/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0);
  const int port = freeLoopbackPort();
  const fs::path prefix = dir / "nginx_tls";
  fs::create_directories(prefix / "logs");
  fs::create_directories(prefix / "root" / "WordServer");
  writeFile(prefix / "root" / "WordServer" / "kestrel_config.json", markedDocument(kServerMarker));
  const std::string p = prefix.string();
  writeFile(prefix / "nginx.conf",
            "worker_processes 1;\npid " + p + "/nginx.pid;\nerror_log " + p + "/logs/error.log;\nevents {}\nhttp {\n"
            "  access_log off; client_body_temp_path " + p + "/b; proxy_temp_path " + p + "/p; fastcgi_temp_path " + p +
            "/f; uwsgi_temp_path " + p + "/u; scgi_temp_path " + p + "/s;\n  server { listen 127.0.0.1:" + std::to_string(port) +
            " ssl; ssl_certificate " + (tls / "cert.pem").string() + "; ssl_certificate_key " + (tls / "key.pem").string() +
            "; root " + p + "/root; }\n}\n");
  for (auto& e : fs::recursive_directory_iterator(dir)) ::chmod(e.path().c_str(), e.is_directory() ? 0755 : 0644);
  ::chmod(dir.c_str(), 0755);
  pid_t pid = -1;
  std::string a0 = NginxServer::program(), a1 = "-p", a2 = p, a3 = "-c", a4 = p + "/nginx.conf", a5 = "-e", a6 = p + "/logs/e.log",
              a7 = "-g", a8 = "daemon off;";
  char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), a6.data(), a7.data(), a8.data(), nullptr};
  ASSERT_EQ(posix_spawn(&pid, a0.c_str(), nullptr, nullptr, argv, environ), 0);
  for (int i = 0; i < 500 && !accepts(port); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(accepts(port));

  plat::HttpRequest request;
  request.url = "https://127.0.0.1:" + std::to_string(port) + "/WordServer/kestrel_config.json";
  const auto answer = plat::HttpClient::perform(request);
  ::kill(pid, SIGQUIT);
  ::waitpid(pid, nullptr, 0);
  EXPECT_FALSE(answer.ok);
  EXPECT_TRUE(answer.body.empty());
  EXPECT_NE(answer.error.find("certificate"), std::string::npos) << answer.error;
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The documents in server/ are what players get: each must pass the game's own validation.
TEST(ServedDocuments, PassTheGamesValidation) {
  for (const char* name : {"kestrel_config.json", "kestrel_test.json"}) {
    const std::string text = readFile(fs::path(WG_SOURCE_ROOT) / "server" / "WordServer" / name);
    ASSERT_FALSE(text.empty()) << name;
    const auto result = ConfigParser::parse(text);
    EXPECT_TRUE(result.config) << name << ": " << result.error;
  }
}

}  // namespace
}  // namespace game::test
