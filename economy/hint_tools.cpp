/*
 * Runs the two hints of the puzzle board: the basic one opens a single cell, the multi-letter one
 * opens the empty cells of one chosen wheel letter. init() decides for each level whether the
 * second is offered, sets its price and picks the letter; a press then pays and sends the letters.
 * Both hints use flyLetter(), which marks a cell as filled at once and writes its letter after the
 * flight, and then completeFilledWords(), which finds the words this filled. handledCells and
 * wordsSinceUse carry a use over to endOutline(), which later takes the highlight away.
 */
#include "economy/hint_tools.h"

#include <algorithm>
#include <set>

#include "core/core_hooks.h"
#include "board/board_hooks.h"
#include "board/cell_view.h"
#include "board/puzzle_board.h"
#include "board/grid_cell.h"
#include "core/shared_state.h"
#include "economy/fly_arc.h"
#include "economy/hint_hooks.h"
#include "economy/flying_hint_letter.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

namespace {

constexpr int kClick = 0;
constexpr int kHintSound = 10;

plat::Prefs& prefs() { return plat::Prefs::shared(); }

// Splits by code point, not by byte, so that an index into the result is also a cell index in the
// word, for accented letters too.
std::vector<std::string> lettersOf(const std::string& s) {
  std::vector<std::string> out;
  for (char32_t c : plat::text::toU32(s)) out.push_back(plat::text::toUtf8(c));
  return out;
}

void setText(const eng::NodeRef& ref, const std::string& s) {
  if (auto n = ref.lock()) {
    if (!n->text) n->setText(s);
    else n->text->text = s;
  }
}

void setShown(const eng::NodeRef& ref, bool on) {
  if (auto n = ref.lock()) n->setActive(on);
}

eng::NodePtr label(eng::Node& parent, const std::string& name, eng::Vec2 pos, float fontSize) {
  auto n = parent.addChild(name);
  n->position = pos;
  n->size = {140, 60};
  n->setText("", fontSize).bold = true;
  return n;
}

// One multi-letter button: its letter in the middle, the price and the free count below.
eng::NodePtr buildButton(eng::Node& parent, const std::string& name, eng::Vec2 pos) {
  auto b = parent.addChild(name);
  b->position = pos;
  b->size = {150, 150};
  b->setImage("Sprites/btn_hint");
  label(*b, "Letter", {0, 8}, 52)->color = HintTools::kLetterColor;  // inside the bulb
  auto texts = b->addChild("Text");
  texts->position = {0, -95};
  texts->size = {140, 60};
  label(*texts, "Text", {0, 0}, 40);
  label(*texts, "LuckL", {0, 0}, 40)->setActive(false);
  b->setActive(false);  // shown only where a level offers the tool
  return b;
}

// A hint button's labels: the price while no free use is left, else the free uses ("x{0}").
void showPriceOrFreeUses(const eng::NodeRef& priceLabel, const eng::NodeRef& freeUsesLabel, int price, int freeUses) {
  if (freeUses <= 0) {
    setText(priceLabel, std::to_string(price));
    setShown(priceLabel, true);
    setShown(freeUsesLabel, false);
  } else {
    setText(freeUsesLabel, plat::text::format("x{0}", freeUses));
    setShown(freeUsesLabel, true);
    setShown(priceLabel, false);
  }
}

// The cell's look, when the grid is drawn.
CellView* lookOf(const GridCell& cell) {
  eng::Node* n = cell.node();
  return n ? n->getBehaviour<CellView>() : nullptr;
}

}  // namespace

PuzzleBoard* HintTools::board() { return PuzzleBoard::current(); }

HintTools* HintTools::create(eng::Node& parent, eng::Node* hintButton) {
  auto root = parent.addChild("Mulhint");
  root->size = {0, 0};
  buildButton(*root, "mulhintbtn", {440, 120});
  buildButton(*root, "mulhintbtn_NoLF", {-440, 120});
  if (hintButton) {
    // The labels are added only when missing, so a button that already has them does not get a
    // second pair.
    if (!hintButton->find("Price")) label(*hintButton, "Price", {0, -95}, 40);
    if (!hintButton->find("LuckH")) label(*hintButton, "LuckH", {0, -95}, 40)->setActive(false);
  }
  auto* m = root->addBehaviour<HintTools>();
  if (hintButton) {
    m->hintButton = hintButton->ref();
    if (eng::Node* p = hintButton->find("Price")) m->hintPriceText = p->ref();
    if (eng::Node* l = hintButton->find("LuckH")) m->hintFreeUsesText = l->ref();
  }
  // The basic hint's labels were assigned after the behaviour was added, so they are filled in
  // here.
  m->refreshLabels(0);
  return m;
}

void HintTools::awake() {
  makeCurrent();
  eng::Node* self = node();
  if (!letterBuilder) letterBuilder = [] { return FlyingHintLetter::build(); };
  // A reference set before waking is kept; the search by name only fills the gaps.
  if (multiLetterButton.expired())
    if (eng::Node* b = self->find("mulhintbtn")) multiLetterButton = b->ref();
  if (multiLetterButtonNoKeys.expired())
    if (eng::Node* b = self->find("mulhintbtn_NoLF")) multiLetterButtonNoKeys = b->ref();
  for (const eng::NodeRef& ref : {multiLetterButton, multiLetterButtonNoKeys})
    if (auto b = ref.lock()) {
      // The handler asks for the current tool instead of holding `this`, so it does not depend on
      // this object's life.
      if (!b->button) b->setButton([] {
        if (HintTools* tool = HintTools::current()) tool->multiLetterButtonPressed();
      });
      b->setActive(false);
    }
  auto& p = prefs();
  // Both keys must be present for the swap, the first with 0 and the second with another value.
  // From then on the tool drives the second button, and the label search below runs inside it.
  if (p.HasKey(keys::kLetterFrequencyTest) && p.GetInt(keys::kLetterFrequencyTest) == 0 && p.HasKey(keys::kLetterHintsPriceTest) && p.GetInt(keys::kLetterHintsPriceTest) != 0 &&
      !multiLetterButtonNoKeys.expired()) {
    multiLetterButton = multiLetterButtonNoKeys;
  }
  if (auto b = multiLetterButton.lock()) {
    if (letterText.expired())
      if (eng::Node* n = b->findPath("Letter")) letterText = n->ref();
    if (priceText.expired())
      if (eng::Node* n = b->findPath("Text/Text")) priceText = n->ref();
    if (freeUsesText.expired())
      if (eng::Node* n = b->findPath("Text/LuckL")) freeUsesText = n->ref();
  }
  refreshLabels(0);
  if (SharedState::dailyGame()) showButton(false);  // the daily board never offers the tool
}

void HintTools::onDestroy() {
  // The pulse's completion callback holds `this`, so it must not outlive the tool.
  pulse.kill();
  releaseCurrent();
}

bool HintTools::buttonShown() const {
  auto b = multiLetterButton.lock();
  return b && b->activeSelf();
}

void HintTools::showButton(bool on) { setShown(multiLetterButton, on); }

void HintTools::hide() {
  showButton(false);
  // Hiding alone would leave the press handler willing to act, so the tool is made unusable as
  // well.
  usable = false;
  tutorialUse = false;
}

// --- set-up ---

void HintTools::init(bool frogTutorialNext) {
  auto& h = hintHooks();
  PuzzleBoard* b = board();
  // The daily board and a missing board refuse before any hook is asked; an empty hook falls back
  // to the default rule.
  const bool offered = !SharedState::state().dailyBoard && b && (h.multiLetterOffered ? h.multiLetterOffered() : defaultMultiLetterOffered());
  if (!offered) {
    // Not on this level: a button left over from another level must not stay usable.
    hide();
    return;
  }
  auto& p = prefs();
  const std::vector<std::string> wheel = lettersOf(b->levelLetters);
  const int n = static_cast<int>(wheel.size());
  // Any one of these keeps the tool away: the frog tutorial comes next and this hint was never
  // offered before, the wheel has 3 letters or fewer while kWordTest51 reads 0, the stored price
  // is 0, or hintToolsTestOn is off.
  if ((frogTutorialNext && !p.HasKey(keys::kMultiLetterHintLevel)) || (n <= 3 && p.GetInt(keys::kWordTest51) == 0) ||
      (p.HasKey(keys::kLetterHintsPriceTest) && p.GetInt(keys::kLetterHintsPriceTest) == 0) || !SharedState::state().hintToolsTestOn) {
    hide();
    return;
  }
  // A stored price wins over the hook and the default table. It must be set before
  // refreshLabels(1), which prints it.
  price = p.HasKey(keys::kLetterHintsPriceTest) ? p.GetInt(keys::kLetterHintsPriceTest)
                                : (h.multiLetterPrice ? h.multiLetterPrice(n) : defaultMultiLetterPrice(n));
  if (price < 0) {
    eng::log::warn("hints", "multi-letter hint price " + std::to_string(price) + " is invalid; the tool stays hidden");
    hide();
    return;
  }
  chosenLetter = selectLetter();
  if (chosenLetter.empty()) {
    // Every wheel letter repeats, or no single letter is in a word: nothing to offer.
    hide();
    return;
  }
  refreshLabels(1);
  showButton(true);
  usable = true;
  setText(letterText, chosenLetter);
  tutorialUse = false;
  handledCells.clear();
  // At 0 endOutline() only counts, so no outline is taken down before the tool has been used.
  wordsSinceUse = 0;
  // The key is created at the first offer, so its absence marks that offer: the tutorial opens and
  // the use is free. Later a level number left from another level is replaced by -1, while the
  // current level's number stays.
  if (p.HasKey(keys::kMultiLetterHintLevel)) {
    if (p.GetInt(keys::kMultiLetterHintLevel) != SharedState::state().level) p.SetInt(keys::kMultiLetterHintLevel, -1);
  } else {
    p.SetInt(keys::kMultiLetterHintLevel, -1);
    if (h.openMultiLetterTutorial) h.openMultiLetterTutorial();
    tutorialUse = true;
  }
}

// --- the letter ---

bool HintTools::splitWheelLetters(const std::vector<std::string>& wheel, std::vector<std::string>& letters,
                                  bool withRepeated) {
  // The wheel A, B, A, C gives the singles B, C and the repeated A. A letter moves over at its
  // second appearance, and later ones are skipped, as a third A would otherwise become a single
  // again.
  std::vector<std::string> singles, repeated;
  for (const auto& l : wheel) {
    if (std::find(repeated.begin(), repeated.end(), l) != repeated.end()) continue;
    auto it = std::find(singles.begin(), singles.end(), l);
    if (it == singles.end()) {
      singles.push_back(l);
    } else {
      singles.erase(it);
      repeated.push_back(l);
    }
  }
  letters = singles;
  if (withRepeated) letters.insert(letters.end(), repeated.begin(), repeated.end());
  return !repeated.empty();
}

// Counts each appearance, also several in one word, and keeps the order of first appearance. For
// the words CAB and BAB and the letters C and B the result is C 1, B 3.
std::vector<std::pair<std::string, int>> HintTools::countLetters(const std::vector<std::string>& words,
                                                               const std::vector<std::string>& letters) {
  std::vector<std::pair<std::string, int>> counts;
  for (const auto& word : words) {
    for (const auto& l : lettersOf(word)) {
      if (std::find(letters.begin(), letters.end(), l) == letters.end()) continue;
      auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& e) { return e.first == l; });
      if (it == counts.end()) counts.emplace_back(l, 1);
      else it->second += 1;
    }
  }
  return counts;
}

// Picks among the wheel letters that appear once. If the wheel has a repeated letter, the most
// frequent single is taken, else the second most frequent. Counts A 3, B 2, C 2 without a repeat
// give the target 2, and `pick` decides between B and C.
std::string HintTools::chooseLetter(const std::vector<std::string>& wheel, const std::vector<std::string>& words,
                                   const std::function<int(int)>& pick) {
  std::vector<std::string> singles;
  const bool repeats = splitWheelLetters(wheel, singles, false);
  const auto counts = countLetters(words, singles);
  if (counts.empty()) return {};
  int largest = 0, second = 0;
  for (const auto& [l, c] : counts) {
    // A tie for the top fills both places: counts 3, 3, 1 make largest and second 3, so either of
    // the two top letters may be chosen.
    if (c >= largest) {
      second = largest;
      largest = c;
    } else if (c > second) {
      second = c;
    }
  }
  const int target = repeats ? largest : second;
  std::vector<std::string> tied;
  for (const auto& [l, c] : counts)
    if (c == target) tied.push_back(l);
  // With a single counted letter and no repeat, second stays 0 and matches nothing; the empty
  // result makes init() hide the tool.
  if (tied.empty()) return {};
  if (tied.size() == 1) return tied.front();
  const int i = pick ? pick(static_cast<int>(tied.size())) : 0;
  // The index is clamped, so a pick outside the list still gives one of the tied letters.
  return tied[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(tied.size()) - 1))];
}

std::string HintTools::selectLetter() {
  PuzzleBoard* b = board();
  if (!b) return {};
  return chooseLetter(lettersOf(b->levelLetters), b->levelWords, [](int n) { return eng::Random::shared().range(0, n); });
}

// Gives (word, letter index) pairs. A cell where two words cross is listed once for each word, so
// a caller that acts on cells has to drop the repeats.
std::vector<GridPoint> HintTools::cellsOfChosenLetter() const {
  std::vector<GridPoint> out;
  PuzzleBoard* b = board();
  if (!b || chosenLetter.empty()) return out;
  for (int word = 0; word < static_cast<int>(b->levelWords.size()); ++word) {
    const auto letters = lettersOf(b->levelWords[word]);
    for (int i = 0; i < static_cast<int>(letters.size()); ++i)
      if (letters[i] == chosenLetter && b->cellAt(word, i)) out.emplace_back(word, i);
  }
  return out;
}

// --- the button and a use ---

void HintTools::multiLetterButtonPressed() {
  PuzzleBoard* b = board();
  // A use clears `usable`, so a second press while the button is still visible does nothing.
  if (!b || !usable) return;
  for (auto& k : b->keys)
    if (k->selected) return;  // a swipe is in progress
  auto& bh = boardHooks();
  if (bh.popupOpen && bh.popupOpen()) {
    if (bh.closeTopPopup) bh.closeTopPopup();
    std::string free = "Free";
    if (auto* e = eng::Engine::get()) free = e->strings().GetStringByKey("Free", "Free");
    setText(priceText, free);
  }
  playSound(kClick);
  const int coins = bh.coins ? bh.coins() : 0;
  // This only tests whether the use can be paid for; useMultiLetterHint() chooses what is taken.
  if (coins >= price || tutorialUse || prefs().GetInt(keys::kLuckyLetterHint) > 0) {
    useMultiLetterHint();
    playSound(kHintSound);
  } else if (bh.openShop) {
    bh.openShop();
  }
}

void HintTools::useMultiLetterHint() {
  PuzzleBoard* b = board();
  if (!b) return;
  auto& p = prefs();
  playSound(kClick);
  usable = false;
  // The tutorial use goes first, then a free use, then coins. With 500 coins, a price of 200 and 2
  // free uses, one free use is taken and the coins stay.
  if (tutorialUse) {
    tutorialUse = false;
  } else if (p.GetInt(keys::kLuckyLetterHint) <= 0) {
    if (auto& spend = boardHooks().spendCoins) spend(price);
  } else {
    p.SetInt(keys::kLuckyLetterHint, p.GetInt(keys::kLuckyLetterHint) - 1);
    refreshLabels(1);
  }
  // This number is what makes the default offer rule refuse the tool for the rest of the level.
  p.SetInt(keys::kMultiLetterHintLevel, SharedState::state().level);

  handledCells.clear();
  std::vector<GridPoint> alreadyOpen;
  std::set<const GridCell*> handled;  // crossing words share cells
  int revealed = 0;
  for (const GridPoint& pt : cellsOfChosenLetter()) {
    // cellsOfChosenLetter() lists only cells that exist, so the pointer needs no null check.
    GridCell* cell = b->cellAt(pt.x, pt.y);
    if (!handled.insert(cell).second) continue;
    handledCells.push_back(pt);
    // Open cells join the pulse but get no flying letter.
    if (cell->state != GridCell::kEmpty) {
      alreadyOpen.push_back(pt);
    } else {
      flyLetter(pt, multiLetterButton.lock().get());
      ++revealed;
    }
  }
  if (auto& frog = hintHooks().frogHintUsed) frog();
  // From here the value counts the calls of endOutline(). If it is still 0 further down, no word's
  // reveal has called it since.
  wordsSinceUse = 0;
  if (revealed > 0) completeFilledWords();

  if (!b->levelSolved) {
    if (wordsSinceUse == 0 && !handledCells.empty()) {
      for (const GridPoint& pt : alreadyOpen)
        if (GridCell* cell = b->cellAt(pt.x, pt.y))
          if (CellView* look = lookOf(*cell)) look->showFrameHighlight(1);
      // The value -1 arms endOutline(): its next call takes the highlight down instead of
      // counting.
      wordsSinceUse = -1;
    }
    // An older pulse is dropped without finishing, since its completion would hide the button and
    // rescale the cells.
    pulse.kill();
    pulse = eng::tween::sequence(node());
    for (const GridPoint& pt : handledCells) {
      GridCell* cell = b->cellAt(pt.x, pt.y);
      eng::Node* n = cell ? cell->node() : nullptr;
      if (!n) continue;
      // The cells grow from 0 to 0.3 s, hold until 0.5 s and change to the second scale by 0.8 s.
      // The second loop runs this backwards, so the button goes after about 1.6 s.
      pulse.insert(0.f, eng::tween::scaleTo(n, kPulseScaleUp, 0.3f));
      pulse.insert(0.5f, eng::tween::scaleTo(n, kPulseScaleDown, 0.3f));
    }
    pulse.insertCallback(0.8f, [] {});  // the pulse lasts its full length without drawn cells too
    pulse.loops(2, eng::LoopType::Yoyo);
    pulse.onComplete([this] {
      setCellsScale(1.f);
      showButton(false);
    });
  }
  // By now each opened cell is marked as filled, so the save need not wait for the letters to
  // land.
  b->saveProgress();
}

// --- the shared reveal ---

void HintTools::revealBasicHint(GridPoint p) {
  PuzzleBoard* b = board();
  if (!b) return;
  // An outline left by an earlier multi-letter use is ended before this hint changes any cell.
  endOutline();
  flyLetter(p, hintButton.lock().get());
  completeFilledWords();
  b->saveProgress();
  if (auto& frog = hintHooks().frogHintUsed) frog();
}

void HintTools::flyLetter(GridPoint p, eng::Node* from) {
  PuzzleBoard* b = board();
  // The word list and the cell list may differ in length, so the point is checked against both
  // before either is read; a point outside does nothing.
  if (!b || p.x < 0 || p.x >= static_cast<int>(b->levelWords.size()) || p.x >= static_cast<int>(b->wordCells.size())) return;
  const auto letters = lettersOf(b->levelWords[p.x]);
  const auto& cells = b->wordCells[p.x];
  if (p.y < 0 || p.y >= static_cast<int>(letters.size()) || p.y >= static_cast<int>(cells.size())) return;
  std::shared_ptr<GridCell> cell = cells[p.y];
  // The builder copies the letter while it builds, so the state has to be filled before
  // letterBuilder() runs.
  FlyingHintLetter::state().nextLetter = letters[p.y];
  FlyingHintLetter::state().landingSize = b->cellSize;
  // Without a source node or a builder only the flight is left out; the letter is still written
  // after the same time.
  if (from && letterBuilder) {
    if (eng::NodePtr fly = letterBuilder()) {
      from->addChild(fly);
      fly->position = {0, 0};
      fly->scale = {1, 1};
      if (auto* arc = fly->getBehaviour<FlyArc>()) arc->end = cell->screenPosition();
    }
  }
  cell->state = GridCell::kFlying;  // counts as filled from now on
  startRoutine(writeLetterAfterFlight(cell, letters[p.y]));
}

// The arguments are taken by value because the routine goes on after its caller has returned; the
// shared pointer keeps the cell alive until then.
eng::Routine HintTools::writeLetterAfterFlight(std::shared_ptr<GridCell> cell, std::string letter) {
  cell->state = GridCell::kFlying;
  co_await eng::wait(FlyingHintLetter::kFlightTime);
  // A word found while the letter flew keeps its solved letter.
  if (cell->state != GridCell::kSolved) cell->setLetter(letter, GridCell::kHinted);
}

void HintTools::completeFilledWords() {
  PuzzleBoard* b = board();
  if (!b) return;
  for (int i = 0; i < static_cast<int>(b->levelWords.size()) && i < static_cast<int>(b->wordCells.size()); ++i) {
    // Skipping found words keeps a word from being added and revealed twice, as this runs after
    // every hint.
    if (b->isFound(b->levelWords[i])) continue;
    const auto& cells = b->wordCells[i];
    // A word without cells would pass the test below as full, so it is left out.
    if (cells.empty()) continue;
    bool full = true;
    // A flying letter counts as filled, so a word is found before its last letter lands. One new
    // cell can complete two crossing words in the same pass.
    for (auto it = cells.rbegin(); it != cells.rend() && full; ++it) full = (*it)->state != GridCell::kEmpty;
    if (!full) continue;
    b->foundWords.push_back(b->levelWords[i]);
    b->startRoutine(b->revealWord(i, true));
  }
  // The check for an empty list is needed because 0 found of 0 words would otherwise count as
  // solved.
  if (!b->levelWords.empty() && b->foundWords.size() >= b->levelWords.size()) {
    b->levelSolved = true;
    SharedState::showDimmingMask(true);
    // The mask is up but almost fully transparent, so the board stays visible.
    if (eng::Node* mask = SharedState::dimmingMask()) mask->color = eng::Color{0, 0, 0, 0.0001f};
  }
}

void HintTools::endOutline() {
  // While the value is 0 or more, the call is only counted. At -1 the outline is taken down once;
  // later calls stop at the empty cell list until init() or a new use resets the value.
  if (wordsSinceUse >= 0) {
    wordsSinceUse += 1;
    return;
  }
  if (handledCells.empty()) return;
  // The pulse is completed, not killed, so that its completion step still hides the button when
  // the outline ends early.
  pulse.complete();
  setCellsScale(1.f);
  outline(false);
  // The two steps above walk through this list, so it is cleared after them.
  handledCells.clear();
  pulse = eng::Tween{};
}

void HintTools::setCellsScale(float scale) {
  PuzzleBoard* b = board();
  if (!b) return;
  for (const GridPoint& pt : handledCells)
    if (GridCell* cell = b->cellAt(pt.x, pt.y))
      if (eng::Node* n = cell->node()) n->scale = {scale, scale};
}

void HintTools::outline(bool on) {
  PuzzleBoard* b = board();
  if (!b) return;
  for (const GridPoint& pt : handledCells)
    if (GridCell* cell = b->cellAt(pt.x, pt.y))
      if (CellView* look = lookOf(*cell)) look->showFrameHighlight(on ? 1 : 0);
}

// --- labels ---

void HintTools::refreshLabels(int which) {
  auto& p = prefs();
  // 1 stands for the multi-letter button, any other value for the basic hint, whose free uses are
  // kept under a different key.
  if (which == 1) {
    showPriceOrFreeUses(priceText, freeUsesText, price, p.GetInt(keys::kLuckyLetterHint));
  } else {
    auto& hintPrice = boardHooks().hintPrice;
    const int freeUses = p.GetInt(keys::kLuckyHint);
    // The price is asked for only when it is shown.
    showPriceOrFreeUses(hintPriceText, hintFreeUsesText, freeUses <= 0 && hintPrice ? hintPrice() : 0, freeUses);
  }
}

}  // namespace game
