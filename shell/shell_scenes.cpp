/*
 * Builds the node trees of the splash and the start screen in code and registers them, with the
 * pack and level lists, under their scene names. The helpers make a node, place it and dress it as
 * a picture, label or button; the two builders put these together, later children lying over
 * earlier ones. Each builder ends by adding the scene's controller to an inactive node, filling in
 * its references and then activating it. Both place the logo from kTitleStartY, so that it does
 * not jump when the start screen replaces the splash.
 */
#include "shell/shell_scenes.h"

#include "progress/quest_button.h"

#include <array>
#include <string>

#include "shell/language_picker.h"
#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "economy/coin_wallet.h"
#include "economy/offer_badge.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "shell/loading_indicator.h"
#include "ui/banner_room.h"
#include "ui/popup_mask.h"
#include "shell/splash.h"
#include "ui/popup.h"
#include "shell/logo_animation.h"
#include "shell/level_list.h"
#include "shell/pack_list.h"
#include "shell/start_screen.h"
#include "ui/palette.h"

namespace game {

namespace {

using palette::kNavy;
using palette::kCream;
using palette::kGold;
// Where the title stands when the start screen opens after the splash.
constexpr float kTitleStartY = 170.f;

eng::NodePtr element(eng::Node& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size) {
  auto child = parent.addChild(name);
  child->position = pos;
  child->size = size;
  return child;
}

// Pictures let presses through to what lies beneath, so decoration laid over a button does not
// block it. The sprite keeps its proportions within the box unless the caller turns preserveAspect
// off, as the backgrounds do to fill the canvas.
eng::NodePtr picture(eng::Node& parent, const std::string& name, const std::string& sprite, eng::Vec2 pos,
                     eng::Vec2 size) {
  auto pictureNode = element(parent, name, pos, size);
  auto& image = pictureNode->setImage(sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return pictureNode;
}

// The outline is navy whatever the text colour, so navy text needs it removed, as the level label
// does.
eng::NodePtr label(eng::Node& parent, const std::string& name, const std::string& text, eng::Vec2 pos,
                   eng::Vec2 size, float fontSize, eng::Color color = kCream) {
  auto labelNode = element(parent, name, pos, size);
  auto& style = labelNode->setText(text, fontSize);
  style.bold = true;
  style.outline = kNavy;
  style.fitBox();
  labelNode->color = color;
  return labelNode;
}

std::string localized(const std::string& key) {
  if (auto* engine = eng::Engine::get()) return engine->strings().GetStringByKey(key, key);
  return key;
}

// Runs `action` on the start screen's controller (the button's scene may outlive nothing else).
void onStart(eng::Node& button, void (StartScreen::*action)(), bool click = true) {
  button.setButton([action, click] {
    if (click) SoundPlayer::playEffect(0);
    // The screen is looked up at each press and not captured, so a press while no start screen is
    // current does nothing beyond the click.
    if (auto* screen = StartScreen::current()) (screen->*action)();
  });
}

eng::NodePtr roundButton(eng::Node& parent, const std::string& name, const std::string& sprite, eng::Vec2 anchor,
                         eng::Vec2 pos) {
  auto button = element(parent, name, pos, {150, 150});
  button->anchor = anchor;
  button->setImage(sprite).preserveAspect = true;
  return button;
}

// The caption is a child named "text", which buildStartScene() finds again by that name. Its box
// is smaller than the button: 540 x 180 leaves 500 x 150 for the text.
eng::NodePtr wideButton(eng::Node& parent, const std::string& name, const std::string& sprite,
                        const std::string& text, eng::Vec2 pos, eng::Vec2 size, float fontSize) {
  auto button = element(parent, name, pos, size);
  button->setImage(sprite).sliced = true;
  label(*button, "text", text, {0, 6}, {size.x - 40, size.y - 30}, fontSize, eng::Color{1, 1, 1, 1});
  return button;
}

}  // namespace

void buildSplashScene(eng::Node& root) {
  root.size = eng::Engine::shownCanvas();  // the screen's shape
  const float kW = root.size.x, kH = root.size.y;
  auto background = picture(root, "BG", "Sprites/bg_start", {0, 0}, {kW, kH});
  background->image->preserveAspect = false;

  // Logo and name stand exactly where the start screen's title begins, so the switch is seamless.
  auto glow = picture(root, "glow", "Sprites/particle_dot", {0, kTitleStartY + 60}, {760, 760});
  glow->color = eng::Color{1.f, 0.965f, 0.898f, 0.18f};
  // The logo's centre is at 170 + 60 = 230 and the name's at 170 - 165 = 5. The start screen gets
  // the same heights from a title at 170 with children at 60 and -165, so a change to one builder
  // needs the same change in the other.
  auto logo = picture(root, "logo", "Sprites/logo", {0, kTitleStartY + 60}, {320, 320});
  label(root, "name", "Word Wheel", {0, kTitleStartY - 165}, {900, 170}, 104, kGold);

  auto frame = element(root, "progress", {0, -640}, {640, 60});
  frame->setImage("Sprites/progress_frame").sliced = true;
  frame->image->raycastTarget = false;
  auto fill = element(*frame, "fill", {0, 0}, {628, 48});
  fill->setImage("Sprites/progress_fill").raycastTarget = false;
  fill->image->fillAmount = Splash::kStartProgress;
  // This is a first text: Splash::start() writes it again once the stored language's strings are
  // selected.
  auto loading = label(root, "loading", localized("Loading") + " ...", {0, -560}, {640, 70}, 44, Splash::kLoadingTextColor);

  auto control = root.addChild("SplashControl");
  // The node stays inactive until its references are set, because Splash::start() uses the bar and
  // the label right away.
  control->setActive(false);
  auto* splash = control->addBehaviour<Splash>();
  splash->background = background->ref();
  splash->progressBar = fill->ref();
  splash->logo = logo->ref();
  splash->loadingLabel = loading->ref();
  control->setActive(true);
}

void buildStartScene(eng::Node& root) {
  root.size = eng::Engine::shownCanvas();  // the screen's shape
  const float kW = root.size.x, kH = root.size.y;
  auto background = picture(root, "bg", "Sprites/bg_start", {0, 0}, {kW, kH});
  background->image->preserveAspect = false;

  auto canvas = element(root, "Canvas", {0, 0}, {kW, kH});

  // Particles behind the tree and the title.
  auto particleLayer = element(*canvas, "lizi", {0, 0}, {kW, kH});
  auto leafParticles = element(*particleLayer, "liziPs", {0, 240}, {10, 10});
  leafParticles->particles.emplace().sprite = "Sprites/leaf";
  leafParticles->particles->gravity = {0, -350};
  auto sparkleParticles = element(*particleLayer, "specialLiziPs", {0, StartScreen::kTitleY}, {10, 10});
  sparkleParticles->particles.emplace().sprite = "Sprites/sparkle";
  sparkleParticles->particles->gravity = {0, -250};

  // Title: the logo (as the splash left it) and the game's name. It starts where the splash
  // logo stood and moves up on the first visit.
  const bool firstVisit = !SharedState::state().startScreenSeen;
  // On the first visit the title starts at 170, which puts the logo at 230 as on the splash;
  // afterwards it is placed at kTitleY straight away.
  auto title = element(*canvas, "title", {0, firstVisit ? kTitleStartY : StartScreen::kTitleY}, {760, 460});
  auto logo = picture(*title, "logo", "Sprites/logo", {0, 60}, {320, 320});
  logo->clipChildren = true;
  // The light sweep: frames drawn within the logo's disc, over the logo and under the mask.
  auto shine = picture(*logo, "saoguang", "Sprite/logoShine/shine00", {0, 0}, logo->size);
  shine->color = eng::Color{1, 1, 1, 0.6f};
  shine->setActive(false);
  logo->addBehaviour<LogoAnimation>()->shine = shine->ref();
  label(*title, "name", "Word Wheel", {0, -165}, {900, 170}, 104, kGold);

  // The word tree, its caption and its progress.
  auto tree = element(*canvas, "tree", {0, 10}, {640, 880});
  // Zero scale keeps the tree laid out but invisible. Play and the daily button start the same
  // way, and all three must be scaled up before they can be seen.
  tree->scale = {0, 0};
  auto treeImage = picture(*tree, "su", "Sprites/leaf", {0, 160}, {620, 620});
  auto treeMaxBadge = element(*tree, "sumax", {200, 380}, {150, 80});
  treeMaxBadge->setImage("Sprites/word_tile").sliced = true;
  label(*treeMaxBadge, "text", "MAX", {0, 2}, {130, 60}, 40, kGold);
  treeMaxBadge->setActive(false);
  auto caption = label(*tree, "treeText", "word tree", {0, -185}, {600, 90}, 50);
  auto bar = element(*tree, "bar", {20, -270}, {520, 56});
  bar->setImage("Sprites/progress_frame").sliced = true;
  bar->image->raycastTarget = false;
  auto fill = element(*bar, "fill", {0, 0}, {508, 44});
  fill->setImage("Sprites/progress_fill").raycastTarget = false;
  auto barText = label(*bar, "sujdText", "0/0", {0, 2}, {500, 50}, 36, eng::Color{1, 1, 1, 1});
  // The leaf spans x -333 to -237, so it covers the bar's left end at -260; being added last, it
  // lies over the frame and the fill.
  picture(*bar, "leaf", "Sprites/leaf", {-285, 4}, {96, 96});

  // Play and the daily button (hidden until the daily challenge is offered).
  auto play = wideButton(*canvas, "playBtn", "Sprites/btn_wide_green", localized("PLAY"), {0, -520}, {540, 180}, 86);
  play->scale = {0, 0};
  onStart(*play, &StartScreen::play);
  auto daily = wideButton(*canvas, "dailyBtn", "Sprites/btn_wide_orange", localized("Daily Challenge"), {0, -730},
                          {540, 150}, 50);
  daily->scale = {0, 0};
  onStart(*daily, &StartScreen::openCalendar, false);
  auto ying = element(*daily, "ying", {250, 55}, {56, 56});
  ying->setImage("Sprites/badge").raycastTarget = false;
  ying->setActive(false);
  auto dot = element(*daily, "dianobj", {-250, 55}, {44, 44});
  dot->setImage("Sprites/badge").raycastTarget = false;
  dot->setActive(false);
  auto fresh = label(*daily, "newobj", "NEW", {-215, 62}, {130, 56}, 36, kGold);
  fresh->setActive(false);
  daily->setActive(false);

  // The five side elements, placed slid out; the entrance brings them in.
  std::array<eng::NodePtr, 5> side;
  // The index ties each element to its slot in StartScreen::kHiddenX and in sideElements, so
  // reordering this array means reordering those too.
  side[0] = element(*canvas, "levelInfo", {StartScreen::kHiddenX[0], -90}, {365, 110});
  side[0]->anchor = {0, 1};
  // With the pivot on the right edge and the anchor on the screen's left, x says where the
  // element's right edge stands: at 0 it is just out of view.
  side[0]->pivot = {1, 0.5f};
  // At 330 wide and shifted by -17.5 in a box of 365, the tile sits flush left and leaves 35 free
  // on the right.
  auto tile = element(*side[0], "tile", {-17.5f, 0}, {330, 110});
  tile->setImage("Sprites/word_tile").sliced = true;
  tile->image->raycastTarget = false;
  auto levelText = label(*tile, "level", "Level 1", {0, 2}, {300, 80}, 48, kNavy);
  levelText->text->outline = {0, 0, 0, 0};

  side[1] = element(*canvas, "coins", {StartScreen::kHiddenX[1], -90}, {365, 110});
  side[1]->anchor = {1, 1};
  side[1]->pivot = {1, 0.5f};
  CoinWallet::createBadge(side[1].get(), {-17.5f, 0});

  side[2] = roundButton(*canvas, "setBtn", "Sprites/btn_settings", {0, 0.5f}, {StartScreen::kHiddenX[2], 330});
  // onStart() plays no click here; SettingsPopup::open() plays the same effect itself when it does
  // open.
  onStart(*side[2], &StartScreen::openSettings, false);
  side[3] = roundButton(*canvas, "langBtn", "Sprites/btn_language", {0, 0.5f}, {StartScreen::kHiddenX[3], 150});
  // The picker opens through a static call and needs no StartScreen, so this button does without
  // onStart().
  side[3]->setButton([] {
    SoundPlayer::playEffect(0);
    LanguagePicker::open();
  });
  side[4] = roundButton(*canvas, "Taskbtn", "Sprites/btn_quest", {1, 0.5f}, {StartScreen::kHiddenX[4], 330});
  QuestButton::attach(*side[4]);
  // The special-offer badge under the quest button (hidden while no offer window runs).
  OfferBadge::create(*canvas, {1, 0.5f}, {-100, 130});

  // The banner ad along the bottom edge: Play and the daily button rise clear of it.
  auto* bannerRoom = canvas->addBehaviour<BannerRoom>();
  bannerRoom->raise(play.get());
  bannerRoom->raise(daily.get());

  // Built after the screen's elements so that it lies over them; the covers below come later still
  // and lie over the mask.
  eng::Node* mask = PopupMask::build(*canvas);

  // Loading covers, shown on the first play of the run while the board activates.
  auto cover = [&](const std::string& name) {
    auto coverNode = element(*canvas, name, {0, 0}, {kW, kH});
    // As a press target over the whole canvas, the cover keeps the buttons under it from being
    // pressed while the board loads.
    coverNode->setImage("Sprites/bg_board").raycastTarget = true;
    coverNode->pointer = eng::PointerPart{};
    picture(*coverNode, "logo", "Sprites/logo", {0, 260}, {420, 420});
    LoadingIndicator::create(coverNode.get(), {0, -260});
    coverNode->setActive(false);
    return coverNode;
  };
  auto loading = cover("loadingImg");
  auto dailyLoading = cover("DailyloadingImg");

  auto control = root.addChild(StartScreen::kObjectName);
  control->setActive(false);
  auto* screen = control->addBehaviour<StartScreen>();
  screen->mask = mask->ref();
  screen->loadingCover = loading->ref();
  screen->dailyLoadingCover = dailyLoading->ref();
  screen->treeImage = treeImage->ref();
  screen->treeMaxBadge = treeMaxBadge->ref();
  screen->treeProgressText = barText->ref();
  screen->treeProgressFill = fill->ref();
  screen->treeCaption = caption->ref();
  screen->leafParticles = leafParticles->ref();
  screen->sparkleParticles = sparkleParticles->ref();
  screen->particleLayer = particleLayer->ref();
  // The entry and the button are the same node here, so hiding or scaling one affects the other.
  screen->dailyEntry = daily->ref();
  screen->dailyButton = daily->ref();
  screen->taskButton = side[4]->ref();
  screen->title = title->ref();
  screen->tree = tree->ref();
  screen->playButton = play->ref();
  for (std::size_t i = 0; i < side.size(); ++i) screen->sideElements[i] = side[i]->ref();
  screen->startCanvas = canvas->ref();
  screen->levelText = levelText->ref();
  if (eng::Node* caption = play->find("text")) screen->playLabel = caption->ref();
  if (eng::Node* caption = daily->find("text")) screen->dailyLabel = caption->ref();
  control->setActive(true);
}

void registerShellScenes(eng::Engine& engine) {
  // The builders run when a scene is loaded, not here, so the canvas size, the language and the
  // first-visit flag are read at that time.
  engine.scenes().registerScene(Splash::kSceneName, [](eng::Node& root) { buildSplashScene(root); });
  // Splash::start() loads this scene as Splash::kStartScene, so the two names must stay equal.
  engine.scenes().registerScene(StartScreen::kSceneName, [](eng::Node& root) { buildStartScene(root); });
  LanguagePicker::registerTemplate();
  PackList::registerScene(engine);
  LevelList::registerScene(engine);
}

}  // namespace game
