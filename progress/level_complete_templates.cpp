/*
 * Builds the node trees of the two level-completion popups in code and registers the builders by
 * template name. Each builder creates the root, attaches the popup behaviour to it, then adds the
 * parts, parents before children, and stores the ones the popup works with later in the
 * behaviour's reference fields. Button callbacks capture a plain pointer to that behaviour, which
 * sits on the root of the same tree. Many parts start inactive or at scale 0 and wait for the
 * popup to reveal them, so a part added here without a matching reference or reveal step stays as
 * it was built.
 */
#include "progress/level_complete_templates.h"

#include <cmath>

#include "engine/engine.h"
#include "progress/all_levels_notice.h"
#include "progress/tree_progress_bar.h"
#include "progress/level_complete_hooks.h"
#include "progress/leaf_counter.h"
#include "progress/themed_level_complete_popup.h"
#include "ui/template_store.h"
#include "ui/palette.h"

namespace game {

namespace {

using palette::kNavy;
using palette::kCream;
using palette::kGold;
using palette::kGreen;
// The face of the title ribbon (940 x 210), between its folded ends.
constexpr eng::Vec2 kBannerFace{700, 120};
// The finished-pack stamp: its picture (or text) ends inside the popup even when turned.
constexpr eng::Vec2 kStampBox{330, 130};

// Without an engine the fallback itself is returned, so a key given without one yields an empty
// text.
std::string localized(const char* key, const char* fallback = "") {
  eng::Engine* e = eng::Engine::get();
  return e ? e->strings().GetStringByKey(key, fallback) : std::string(fallback);
}

eng::NodePtr child(eng::Node* parent, const char* name, eng::Vec2 pos, eng::Vec2 size) {
  eng::NodePtr n = parent->addChild(name);
  n->position = pos;
  n->size = size;
  return n;
}

// Pictures are decoration: they take no presses, so one laid over a button leaves the button
// usable. They keep their aspect, which makes `size` a box to fit into rather than the drawn size.
eng::NodePtr picture(eng::Node* parent, const char* name, const char* sprite, eng::Vec2 pos, eng::Vec2 size) {
  eng::NodePtr n = child(parent, name, pos, size);
  n->setImage(sprite).raycastTarget = false;
  n->image->preserveAspect = true;
  return n;
}

// The text is fitted to its box, so `fontSize` is the wanted size and a long translation comes out
// smaller. The color is set on the node; only the outline belongs to the text part.
eng::NodePtr label(eng::Node* parent, const char* name, const std::string& text, eng::Vec2 pos, eng::Vec2 size,
                   float fontSize, eng::Color color, bool outline = false) {
  eng::NodePtr n = child(parent, name, pos, size);
  auto& t = n->setText(text, fontSize);
  t.bold = true;
  t.fitBox();
  if (outline) t.outline = kNavy;
  n->color = color;
  return n;
}

// The emitter is built inactive and shows nothing until the popup switches it on. Positions grow
// upwards, so the negative y gravity makes the sparkles fall.
eng::NodePtr particles(eng::Node* parent, const char* name, eng::Vec2 pos) {
  eng::NodePtr n = child(parent, name, pos, {40, 40});
  n->particles.emplace();
  n->particles->sprite = "Sprites/sparkle";
  n->particles->gravity = {0, -500};
  n->setActive(false);
  return n;
}

// A wide button with its caption; `captions` collects the caption for the popup.
eng::NodePtr wideButton(eng::Node* parent, const char* name, const char* sprite, eng::Vec2 pos, eng::Vec2 size,
                        std::function<void()> onClick, eng::NodeRef* caption) {
  eng::NodePtr b = child(parent, name, pos, size);
  b->setImage(sprite).sliced = true;
  b->setButton(std::move(onClick));
  // The caption box leaves 20 units free at each side: a 460 x 160 button gets a 420 x 130
  // caption. Its text is empty here; the popup writes it through the reference, and a caller that
  // passes null sets it itself.
  eng::NodePtr c = label(b.get(), "caption", "", {0, 4}, {size.x - 40, size.y - 30}, 60, kCream, true);
  if (caption) *caption = c->ref();
  return b;
}

// A block of what the level earned (at scale 0 until it pops in): its icon, the point its
// flights leave from and its "+N" text.
struct EarningsBlock {
  eng::NodePtr block;
  eng::NodeRef origin, text;
};

EarningsBlock earningsBlock(eng::Node* parent, const char* name, eng::Vec2 pos, const char* icon,
                            const char* originName, const char* textName, eng::Color color) {
  EarningsBlock e;
  e.block = child(parent, name, pos, {360, 130});
  e.block->scale = {0, 0};
  picture(e.block.get(), "icon", icon, {-80, 0}, {100, 100});
  // A node without a picture at the icon's own position, so that flights start from the icon and
  // not from the middle of the block.
  e.origin = child(e.block.get(), originName, {-80, 0}, {10, 10});
  e.text = label(e.block.get(), textName, "+0", {60, 0}, {200, 100}, 68, color, true);
  return e;
}

// A popup's root: the template's name, its size, the sliced popup background.
eng::NodePtr popupPanel(const char* name, eng::Vec2 size) {
  eng::NodePtr root = eng::Node::create(name);
  root->size = size;
  root->setImage("Sprites/popup_bg").sliced = true;
  return root;
}

}  // namespace

eng::NodePtr buildLevelCompletePopup() {
  eng::NodePtr root = popupPanel(LevelCompletePopup::kTemplate, {980, 1400});
  // The behaviour comes first because the steps below write into its fields and also read its
  // sprite names for the banner and the pack bar.
  auto* p = root->addBehaviour<ThemedLevelCompletePopup>();
  eng::Node* r = root.get();

  // Light behind everything, turning slowly.
  eng::NodePtr light = picture(r, "lightAnim", "Sprites/sparkle", {0, 250}, {940, 940});
  light->color = eng::Color{kGold.r, kGold.g, kGold.b, 0.22f};
  p->turningLight = light;

  // Title banner.
  eng::NodePtr titleBanner = child(r, "titlebj", {0, 650}, {940, 210});
  titleBanner->setImage(p->bannerSprites[0]).raycastTarget = false;
  // Scale 0 on a parent hides its children too, so the banner, title picture and title text appear
  // together when this one node is scaled up.
  titleBanner->scale = {0, 0};
  p->titleBanner = titleBanner;
  // The title (the language's banner picture, or else its text) stays on the ribbon's face,
  // clear of its folded ends: a long title is made smaller, never wider.
  eng::NodePtr title = picture(titleBanner.get(), "title", "Sprites/ribbon", {0, 8}, kBannerFace);
  p->titleImage = title;
  // The text shares the picture's box and starts inactive, so that only one of the two titles is
  // seen at a time.
  eng::NodePtr titleText = label(titleBanner.get(), "titleText", "", {0, 8}, kBannerFace, 84, kGold, true);
  titleText->setActive(false);
  p->titleText = titleText;

  // The word tree: rays, background disc, light, the picture and its bar, the leaf counter.
  eng::NodePtr tree = child(r, "treeBlock", {0, 230}, {640, 640});
  tree->scale = {0, 0};
  p->treeBlock = tree;
  eng::NodePtr rays = picture(tree.get(), "zhuan", "Sprites/sparkle", {0, 40}, {780, 780});
  rays->color = eng::Color{kGold.r, kGold.g, kGold.b, 0.55f};
  rays->group.emplace();
  rays->setActive(false);
  p->rays = rays;
  eng::NodePtr disc = picture(tree.get(), "shudi", "Sprites/wheel_bg", {0, 40}, {520, 520});
  disc->setActive(false);
  p->treeDisc = disc;
  eng::NodePtr glow = picture(tree.get(), "shuguang", "Sprites/sparkle", {0, 40}, {680, 680});
  glow->setActive(false);
  p->treeGlow = glow;

  // This node spans the whole tree block and holds both the picture and the trough. Its behaviour
  // is attached only after the picture, the trough, the fill and the text are in place.
  eng::NodePtr bar = child(tree.get(), "jindu", {0, 0}, {640, 640});
  eng::NodePtr treeImage = picture(bar.get(), "su", "Sprites/leaf", {0, 40}, {430, 430});
  p->treePicture = treeImage;
  eng::NodePtr trough = child(bar.get(), "bar", {90, -262}, {420, 56});
  trough->setImage("Sprites/progress_frame").sliced = true;
  trough->image->raycastTarget = false;
  trough->group.emplace();
  // The fill is 12 units smaller than the trough in both directions (408 x 44 in 420 x 56), which
  // leaves a 6 unit rim of the frame visible all round.
  eng::NodePtr fill = child(trough.get(), "fill", {0, 0}, {408, 44});
  fill->setImage("Sprites/progress_fill").raycastTarget = false;
  label(trough.get(), "text", "0/0", {0, 0}, {400, 50}, 34, kCream, true);
  bar->addBehaviour<TreeProgressBar>();
  p->treeBar = bar;
  // The counter builds its own nodes. It sits at the trough's height and to its left: the trough
  // covers x from -120 to 300, the counter is placed at -230.
  LeafCounter* counter = LeafCounter::createCounter(tree.get(), {-230, -262});
  if (eng::Node* t = counter->node()->find("suyenum")) t->color = kNavy;
  p->leafCounter = counter->node()->ref();
  p->treeSparksTop = particles(tree.get(), "successlizi", {0, 120});
  p->treeSparksMiddle = particles(tree.get(), "successlizi1", {0, 0});

  // Leaves and bonus coins of the level.
  EarningsBlock leaves = earningsBlock(r, "leavesBlock", {-220, -130}, "Sprites/leaf", "suyeaddP", "suyenumText", kGreen);
  p->leavesBlock = leaves.block;
  p->leavesOrigin = leaves.origin;
  p->leavesText = leaves.text;
  EarningsBlock bonus = earningsBlock(r, "bonusBlock", {220, -130}, "Sprites/coin", "BonusaddP", "BonusNumtext", kGold);
  // Inactive on top of scale 0, because a level may bring no bonus coins. The two blocks are 360
  // wide at x -220 and 220, so 80 units stay free between them when both show.
  bonus.block->setActive(false);
  p->bonusBlock = bonus.block;
  p->bonusCoinsOrigin = bonus.origin;
  p->bonusCoinsText = bonus.text;

  // Pack progress with its gift box.
  eng::NodePtr chapter = child(r, "chapterPanl", {0, -345}, {880, 230});
  chapter->scale = {0, 0};
  p->packPanel = chapter;
  eng::NodePtr group = child(chapter.get(), "GropuAdd", {-70, 62}, {620, 80});
  group->group.emplace();
  p->packTextGroup = group;
  p->packText = label(group.get(), "chapterText", "", {0, 0}, {620, 80}, 50, kNavy);
  eng::NodePtr packBar = child(chapter.get(), "jinduBar", {-70, -28}, {620, 60});
  packBar->setImage("Sprites/progress_frame").sliced = true;
  packBar->image->raycastTarget = false;
  packBar->group.emplace();
  p->packBar = packBar;
  eng::NodePtr packFill = child(packBar.get(), "jinduim", {0, 0}, {606, 46});
  packFill->setImage(p->packFillSprites[0]).raycastTarget = false;
  // The bar starts empty; the pack step fills it by raising this amount, not by resizing the node.
  packFill->image->fillAmount = 0;
  p->packFill = packFill;
  eng::NodePtr box = picture(chapter.get(), "box", "Sprites/gift_closed", {330, -10}, {256, 256});
  // The pivot moves to the bottom edge so that a squash keeps the box standing on its base. The
  // position then has to be set again: at scale 0.47 the 256 unit box is about 120 high, so a base
  // at -70 puts its middle back near -10, where the opening animation is centred.
  box->pivot = {0.5f, 0.f};
  box->position = {330, -70};
  box->scale = {0.47f, 0.47f};
  eng::NodePtr anim = picture(chapter.get(), "heziAnim", "Sprite/AnimationSprites/hezi00", {330, -10}, {180, 180});
  anim->setActive(false);
  p->giftAnimation = anim;
  // The reward badge sits above the gift box and stays inactive until a pack reward is to be
  // shown.
  eng::NodePtr coin = child(chapter.get(), "Newcoin", {310, 110}, {240, 90});
  coin->group.emplace();
  coin->setActive(false);
  picture(coin.get(), "icon", "Sprites/coin", {-70, 0}, {80, 80});
  label(coin.get(), "Text", "+0", {40, 0}, {170, 90}, 60, kGold, true);
  p->packRewardBadge = coin;

  // The stamp of a finished pack, across the tree's corner.
  eng::NodePtr stamp = child(r, "zhang", {280, 450}, kStampBox);
  // Turned by 12 degrees, the 330 x 130 box reaches about 175 units to each side of its centre.
  // From x 280 that ends near 455, inside the popup's half width of 490; a larger box or angle
  // needs this sum again.
  stamp->rotation = 12;
  stamp->setImage("Sprites/ribbon").raycastTarget = false;
  stamp->image->preserveAspect = true;
  // The text stands in for the stamp picture and starts inactive, 10 units inside the stamp on
  // each side.
  label(stamp.get(), "label", localized("StampCompleted", "Completed"), {0, 0}, kStampBox - eng::Vec2{20, 20}, 56, kGreen, true)
      ->setActive(false);
  stamp->setActive(false);
  p->packStamp = stamp;

  // The replay notice.
  eng::NodePtr again = label(r, "AgainText", localized("ReplayNotice"), {0, -320}, {860, 220}, 50, kNavy);
  again->setActive(false);
  p->replayNotice = again;

  // Next, alone or with a video offer.
  eng::NodeRef caption;
  // Both callbacks are copied into several buttons, so every Next button and every video button
  // runs the same popup method whichever layout is chosen.
  auto onNext = [p] { p->next(); };
  auto onVideo = [p] { p->watchDoubleBonusVideo(); };
  // First of three alternative layouts around the same spot. All are built inactive and at scale
  // 0, so the popup has to activate the chosen one as well as scale it up.
  eng::NodePtr alone = wideButton(r, "nextbtn", "Sprites/btn_wide_green", {0, -585}, {460, 160}, onNext, &caption);
  alone->scale = {0, 0};
  alone->setActive(false);
  p->nextButton = alone;
  // The variable is overwritten by the next wideButton call, so it is stored right away. The list
  // ends with three captions, one for each layout.
  p->nextCaptions.push_back(caption);

  // The pair scales as one block: two 440 wide buttons at x -235 and 235 leave a 30 unit gap
  // between them.
  eng::NodePtr withVideo = child(r, "nextbtnAndRewardbtn", {0, -585}, {960, 160});
  withVideo->scale = {0, 0};
  withVideo->setActive(false);
  p->nextWithVideo = withVideo;
  wideButton(withVideo.get(), "next", "Sprites/btn_wide_green", {-235, 0}, {440, 160}, onNext, &caption);
  p->nextCaptions.push_back(caption);
  eng::NodePtr video = child(withVideo.get(), "VedioBtn", {235, 0}, {440, 160});
  video->setImage("Sprites/btn_wide_orange").sliced = true;
  video->setButton(onVideo);
  p->videoButton = video;
  p->videoCoinOrigin = video;
  p->videoCaption = label(video.get(), "ADVideoText", "", {0, 36}, {400, 60}, 40, kCream, true);
  // The "x2" look and the coin look occupy the same place on the button. The coin look is the one
  // left active here; a switch has to change both.
  eng::NodePtr doubleLookNode = label(video.get(), "DoubleAD", "x2", {-110, -26}, {120, 70}, 52, kGold, true);
  doubleLookNode->setActive(false);
  p->doubleLook = doubleLookNode;
  eng::NodePtr coinLookNode = child(video.get(), "ADcoinAndIcon", {-110, -26}, {80, 80});
  picture(coinLookNode.get(), "icon", "Sprites/coin", {0, 0}, {70, 70});
  p->coinLook = coinLookNode;
  p->videoCoinsText = label(video.get(), "DoubleCollectjinbiText", "+0", {50, -26}, {220, 70}, 52, kCream, true);

  eng::NodePtr weak = child(r, "weakNext", {0, -560}, {960, 300});
  weak->scale = {0, 0};
  weak->setActive(false);
  p->nextWithSmallVideo = weak;
  wideButton(weak.get(), "next", "Sprites/btn_wide_green", {0, 40}, {460, 160}, onNext, &caption);
  p->nextCaptions.push_back(caption);
  // The small offer has no picture of its own, only a press area of 560 x 80 and its caption, 15
  // units below the Next button.
  eng::NodePtr weakVideo = child(weak.get(), "ButtonWeekVedioBtn", {0, -95}, {560, 80});
  weakVideo->setButton(onVideo);
  p->smallVideoButton = weakVideo;
  p->smallVideoCoinOrigin = weakVideo;
  p->smallVideoCaption = label(weakVideo.get(), "weakCollectjinbiText", "", {0, 0}, {540, 70}, 44, kNavy);

  p->titleParticles = particles(r, "FinishPs", {0, 650});
  p->bottomParticles = particles(r, "DownFinishPs", {0, -700});

  // The hook is checked while the template is built. Without it there is no button and the
  // reference stays empty, so users of `dictionaryButton` must expect that.
  if (levelCompleteHooks().openLevelDictionary) {
    eng::NodePtr dict = child(r, "LevelDictionaryButton", {0, 0}, {150, 150});
    dict->setImage("Sprites/btn_dictionary");
    dict->setButton([p] { p->showLevelDictionary(); });
    dict->setActive(false);
    p->dictionaryButton = dict;
  }
  return root;
}

eng::NodePtr buildAllLevelsNotice() {
  eng::NodePtr root = popupPanel(AllLevelsNotice::kTemplate, {880, 700});
  auto* popup = root->addBehaviour<AllLevelsNotice>();
  eng::Node* r = root.get();
  picture(r, "leaf", "Sprites/leaf", {0, 250}, {120, 120});
  label(r, "title", localized("AllLevelsTitle"), {0, 140}, {800, 100}, 64, kGold, true);
  label(r, "content", localized("AllLevelsContent"), {0, -20}, {780, 220}, 46, kNavy);
  // No caption reference is asked for here; the caption is found by name instead, which relies on
  // wideButton naming that child "caption".
  wideButton(r, "guanbtn", "Sprites/btn_wide_green", {0, -225}, {440, 150}, [popup] { popup->closeButton(); }, nullptr)
      ->find("caption")
      ->setText(localized("OK", "OK"));
  return root;
}

// Each template is registered under the same constant that names its root node, so the name is
// kept in one place.
void registerLevelCompleteTemplates() {
  TemplateStore::registerPopup(LevelCompletePopup::kTemplate, buildLevelCompletePopup);
  TemplateStore::registerPopup(AllLevelsNotice::kTemplate, buildAllLevelsNotice);
}

}  // namespace game
