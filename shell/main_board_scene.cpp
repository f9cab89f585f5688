#include "shell/shell_scenes.h"

#include "board/scene_parts.h"

#include <string>

#include "board/board_view.h"
#include "board/bonus_link.h"
#include "board/bonus_word_panel.h"
#include "board/themed_main_board.h"
#include "board/daily_board.h"
#include "board/board_screen_fit.h"
#include "board/board_buttons.h"
#include "board/letter_wheel.h"
#include "board/spelled_word_view.h"
#include "core/level_data.h"
#include "core/shared_state.h"
#include "economy/hint_tools.h"
#include "economy/coin_wallet.h"
#include "economy/lucky_time.h"
#include "economy/offer_badge.h"
#include "progress/quest_button.h"
#include "economy/free_coins_button.h"
#include "engine/engine.h"
#include "ui/banner_room.h"
#include "ui/popup_mask.h"
#include "ui/palette.h"

namespace game {

namespace {

constexpr float kGridHeight = 1000;
using palette::kNavy;
using palette::kCream;


eng::NodePtr roundButton(eng::Node& parent, const std::string& name, const char* sprite, eng::Vec2 anchor,
                         eng::Vec2 pos, void (*onTap)()) {
  auto button = parent.addChild(name);
  button->anchor = anchor;
  button->pivot = {0.5f, 0.5f};
  button->position = pos;
  button->size = {140, 140};
  button->setImage(sprite).preserveAspect = true;
  if (onTap) button->setButton([onTap] { onTap(); });
  return button;
}

eng::NodePtr label(eng::Node& parent, const std::string& name, eng::Vec2 pos, float fontSize) {
  auto labelNode = parent.addChild(name);
  labelNode->position = pos;
  labelNode->size = {140, 56};
  auto& text = labelNode->setText("", fontSize);
  text.bold = true;
  text.outline = kNavy;
  labelNode->color = kCream;
  return labelNode;
}

void buildGame(eng::Node& root) {
  if (LevelData::state().levelLines.empty()) LevelData::initLanguage(SharedState::state().language);

  root.size = eng::Engine::shownCanvas();  // the screen's shape
  const float kW = root.size.x;
  auto background = root.addChild("bg");
  background->size = root.size;
  background->setImage("Sprites/bg_board").raycastTarget = false;

  auto canvas = root.addChild("Canvas");
  canvas->size = root.size;

  // Grid above, wheel below.
  auto grid = anchoredPanel(*canvas, "valueP", {0.5f, 1.f}, {0, -170}, {kW, kGridHeight});
  auto cells = anchoredPanel(*grid, "valuePanl", {0.5f, 0.5f}, {0, 0}, {kW - 40, kGridHeight - 40});
  auto wheelPanel = anchoredPanel(*canvas, "keyP", {0.5f, 0.f}, {0, 0}, {kW, 820});
  auto area = anchoredPanel(*wheelPanel, "keypanl", {0.5f, 0.5f}, {0, 40}, {760, 760});
  area->setImage("Sprites/wheel_bg").raycastTarget = false;
  area->addBehaviour<LetterWheel>();

  auto display = SpelledWordView::build();
  canvas->addChild(display);
  display->anchor = {0.5f, 0.f};
  display->position = {0, 880};

  // Top bar: pause, title, coins. The title's box ends short of the coin badge's left edge
  // (x 732), so a long "Level N" shrinks instead of running under the badge.
  auto title = anchoredPanel(*canvas, "title", {0.5f, 1.f}, {0, -50}, {360, 100});
  auto& titleText = title->setText("", 64);
  titleText.bold = true;
  titleText.fit = true;
  titleText.minFontSize = 36;
  titleText.outline = kNavy;
  title->color = kCream;
  auto pause = roundButton(*canvas, "pausebtn", "Sprites/btn_pause", {0, 1}, {105, -95}, &BoardButtons::pause);
  pause->size = {120, 120};
  CoinWallet* wallet = CoinWallet::createBadge(canvas.get());
  eng::Node* badge = wallet->node();
  badge->anchor = {1, 1};
  badge->pivot = {0.75f, 0.5f};
  badge->position = {-100, -95};

  // The free-coins video button under the coin badge (hidden while no video may be offered).
  FreeCoinsButton::create(*canvas, {-150, -215});
  // The special-offer badge under the pause button and the lucky-time banner just under the
  // top bar (each hidden while it has nothing to show).
  OfferBadge::create(*canvas, {0, 1}, {100, -270});
  LuckyTimeBanner::create(*canvas, {0.5f, 1}, {0, -158});

  // Side buttons: shuffle on the left, hint and the letter-frequency tool on the right.
  auto shuffle = roundButton(*canvas, "shufflebtn", "Sprites/btn_shuffle", {0, 0}, {90, 700}, &BoardButtons::shuffle);
  auto hint = roundButton(*canvas, "hintbtn", "Sprites/btn_hint", {1, 0}, {-100, 700}, &BoardButtons::hint);
  label(*hint, "Price", {0, -88}, 40);
  auto buykey = roundButton(*canvas, "buykeybtn", "Sprites/key", {1, 0}, {-90, 480}, &BoardButtons::buyLetterCounts);
  auto keyLetters = buykey->addChild("ABC");
  keyLetters->size = {120, 80};
  keyLetters->setText("A?", 56).bold = true;
  keyLetters->color = kNavy;
  auto cover = buykey->addChild("zheim");
  cover->size = buykey->size;
  cover->setImage("Sprites/key").raycastTarget = false;
  cover->color = eng::Color{0, 0, 0, 0.45f};
  cover->setActive(false);
  auto keyPrice = buykey->addChild("Text");
  keyPrice->position = {0, -88};
  keyPrice->size = {140, 56};
  auto keyPriceText = label(*keyPrice, "Text", {0, 0}, 40);
  keyPrice->setActive(false);
  auto shop = roundButton(*canvas, "shangckeybtn", "Sprites/btn_shop", {1, 0}, {-90, 480}, nullptr);
  shop->setButton([] {
    if (auto* shownWallet = CoinWallet::current()) shownWallet->shopButton();
  });
  shop->setActive(false);
  auto quest = roundButton(*canvas, "Taskbtn", "Sprites/btn_quest", {0, 0}, {90, 260}, nullptr);
  QuestButton::attach(*quest);

  // The multi-letter hint: its button under the hint button, the other one on the left.
  HintTools* tool = HintTools::create(*canvas, hint.get());
  eng::Node* toolRoot = tool->node();
  toolRoot->anchor = {1, 0};
  toolRoot->position = {-540, 160};
  eng::Node* noLF = toolRoot->find("mulhintbtn_NoLF");
  for (eng::Node* button : {toolRoot->find("mulhintbtn"), noLF}) {
    if (!button) continue;
    button->size = {140, 140};
    button->image->sprite = "Sprites/btn_multihint";
  }
  if (noLF && !noLF->find("zheim")) {
    auto noLFCover = noLF->addChild("zheim");
    noLFCover->size = noLF->size;
    noLFCover->setImage("Sprites/btn_multihint").raycastTarget = false;
    noLFCover->color = eng::Color{0, 0, 0, 0.45f};
  }

  // Bonus panel and button, praise, message strip; the hint button's attention look.
  BonusParts bonus = placeBonusParts(*canvas, display.get(), hint.get());
  // One price label on the hint button is enough.
  if (eng::Node* extra = hint->find("hinttext")) extra->setActive(false);

  auto* fit = canvas->addBehaviour<BoardScreenFit>();
  fit->gridPanel = grid->ref();
  fit->cellPanel = cells->ref();
  fit->wheelPanel = wheelPanel->ref();
  fit->wheelArea = area->ref();
  fit->referenceGridHeight = kGridHeight;
  for (eng::Node* part : {display.get(), shuffle.get(), hint.get(), buykey.get(), shop.get(), toolRoot})
    fit->besideWheel.push_back(part->ref());

  // The banner ad along the bottom edge: the wheel gives up its height, the side buttons rise.
  auto* bannerRoom = canvas->addBehaviour<BannerRoom>();
  bannerRoom->squeeze(area.get());
  for (eng::Node* part : {shuffle.get(), hint.get(), buykey.get(), shop.get(), toolRoot}) bannerRoom->raise(part);

  // The scene's dimming mask, over everything on the canvas.
  PopupMask::build(*canvas);

  // The board: its view first, so the view follows the set-up in the same frame.
  auto boardNode = root.addChild("board");
  boardNode->size = {0, 0};
  boardNode->setActive(false);
  auto* view = boardNode->addBehaviour<BoardView>();
  view->gridPanel = cells->ref();
  view->wheel = area->ref();
  view->display = display->ref();
  auto* board = boardNode->addBehaviour<ThemedMainBoard>();
  board->title = title->ref();
  board->canvas = canvas->ref();
  board->boardView = boardNode->ref();
  const std::array<eng::Node*, ThemedMainBoard::kSlideCount> slides{
      grid.get(), wheelPanel.get(), pause.get(), badge, hint.get(), buykey.get(),
      bonus.panel ? bonus.panel->bonusButton.lock().get() : nullptr, title.get(), shuffle.get()};
  for (std::size_t i = 0; i < slides.size(); ++i)
    if (slides[i]) board->slidingParts[i] = slides[i]->ref();
  board->letterCountsButton = buykey->ref();
  board->letterCountsCover = cover->ref();
  board->letterCountsPriceText = keyPriceText->ref();
  board->letterCountsPriceGroup = keyPrice->ref();
  if (noLF) {
    board->multiHintButton = noLF->ref();
    if (eng::Node* priceText = noLF->find("Text")) board->multiHintPriceGroup = priceText->ref();
  }
  board->shopButton = shop->ref();
  // The daily board: only one of the two runs, as the daily flag says.
  auto* daily = boardNode->addBehaviour<DailyBoard>();
  daily->title = title->ref();
  daily->letterCountsButton = buykey->ref();
  boardNode->setActive(true);
}

}  // namespace

void buildGameScene(eng::Node& root) { buildGame(root); }

void registerGameScene(eng::Engine& engine) {
  engine.scenes().registerScene(kGameSceneName, [](eng::Node& root) { buildGame(root); });
}

}  // namespace game
