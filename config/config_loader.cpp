/*
 * Turns configuration text into installed strategy values: the text is parsed first, and the
 * resulting document goes to the strategy object only when parsing gave one. The packaged default
 * takes the same path once it has been read from the engine's resource store, and its failures are
 * logged and answered with false.
 */
#include "config/config_loader.h"

#include <string>

#include "config/config_parser.h"
#include "config/strategy_values.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace game {

bool ConfigLoader::installText(std::string_view text, std::string_view source) {
  auto result = ConfigParser::parse(text);
  if (!result.config) {
    eng::log::warn("config", "configuration from " + std::string(source) + " rejected: " + result.error);
    return false;
  }
  if (!StrategyValues::current().install(std::move(*result.config))) return false;
  eng::log::info("config", "configuration from " + std::string(source) + " installed");
  return true;
}

bool ConfigLoader::loadPackagedDefault(const eng::ResourceStore& resources) {
  auto text = resources.readText(kPackagedDefault);
  if (!text || text->empty()) {
    eng::log::error("config", std::string("configuration: packaged default \"") + kPackagedDefault +
                    "\" is missing; using the built-in strategy values");
    return false;
  }
  // When parsing fails, installText() has already logged the reason, so the line below adds only
  // the consequence.
  if (!installText(*text, "the packaged default")) {
    eng::log::error("config", "configuration: packaged default is invalid; using the built-in strategy values");
    return false;
  }
  return true;
}

bool ConfigLoader::loadPackagedDefault() {
  auto* engine = eng::Engine::get();
  if (!engine) {
    eng::log::error("config", "configuration: no engine, packaged default not read");
    return false;
  }
  return loadPackagedDefault(engine->resources());
}

bool loadPackagedDefault() { return ConfigLoader::loadPackagedDefault(); }

}  // namespace game
