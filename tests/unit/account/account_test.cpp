// The account: the saved-progress document read back whole or refused whole, a restore that
// writes only what changed (and nothing at all when one value is wrong), the sync folder's
// sign-in that never overwrites a save it cannot read, and the account and restore popups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "../economy/economy_env.h"
#include "../engine/temp_dir.h"
#include "core/stored_keys.h"
#include "engine/date.h"
#include "platform/data_dir.h"
#include "progress/account_popup.h"
#include "progress/account_service.h"
#include "progress/restore_popup.h"
#include "progress/saved_progress.h"
#include "ui/popup.h"
#include "ui/popup_mask.h"
#include "ui/template_store.h"

namespace game::test {
namespace {

// Checks how progress becomes a document, is read back and is written into the preferences, first
// directly and then through the sign-in and the popups. The fixtures build on each other: this one
// sets the language, the level limit and the clock, the next adds a sync folder, and the last adds
// a scene and the popup builders. A test sets preferences as the player's progress, runs an
// operation, and compares the preferences, the document or the popup. The preferences and the
// account settings are reached through static calls, so a derived fixture runs the base set-up
// before its own.
class AccountTest : public EconomyEnv {
 protected:
  void SetUp() override {
    EconomyEnv::SetUp();
    // Documents are checked against this number of English levels, so it has to be there before
    // one is read.
    prefs().SetInt(keys::kMaxEnglishLevels, 1915);
    SharedState::setLanguage(0);  // the English string table
    eng::date::setFixedNow({2026, 11, 4, 10, 0, 0});
  }
  void TearDown() override {
    // The fixed time is set through a static call and would otherwise stay in force for later
    // tests.
    eng::date::clearFixedNow();
    EconomyEnv::TearDown();
  }
  // Levels count from 1, in the order English, German, French and then the other four. The
  // preferences hold finished levels, one less: level 120 is stored as 119.
  static SavedProgress sample() {
    SavedProgress p;
    p.levels = {120, 1, 7, 1, 1, 1, 1};
    p.coins = 340;
    p.marker = 0;
    return p;
  }
  // The document of `p` with one field's text replaced.
  static std::string edited(const SavedProgress& p, const std::string& from, const std::string& to) {
    std::string doc = p.document();
    const auto at = doc.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) doc.replace(at, from.size(), to);
    return doc;
  }
  // Every value of the store, to show that a refused restore changed nothing.
  static std::vector<std::string> storeSnapshot() {
    std::vector<std::string> out;
    for (int i = 0; i < SavedProgress::kLanguages; ++i) {
      const auto li = static_cast<std::size_t>(i);
      out.push_back(std::to_string(prefs().GetInt(keys::kFinishedLevels[li])));
      out.push_back(std::to_string(prefs().GetInt(keys::kCurrentLevel[li])));
      out.push_back(prefs().GetString(keys::kBonusWords[li]));
      out.push_back(prefs().GetString(keys::kFoundWords[li]));
    }
    for (const char* k : {keys::kTotalCoins, keys::kHighSales, keys::kSwipeGuide, keys::kHintGuide})
      out.push_back(std::to_string(prefs().GetInt(k)));
    return out;
  }
};

TEST_F(AccountTest, ADocumentReadsBackAsItWasSaved) {
  const SavedProgress p = sample();
  const auto read = SavedProgress::fromDocument(p.document());
  ASSERT_TRUE(read.progress) << read.error;
  EXPECT_EQ(*read.progress, p);
}

TEST_F(AccountTest, ABadDocumentIsRefusedWithItsReason) {
  const SavedProgress p = sample();
  // The values are changed before document() is called, so these documents are written from the
  // wrong value itself. It is the range that refuses them, not an edit made afterwards.
  SavedProgress germanTooFar = p;
  germanTooFar.levels[1] = 1477;  // German has 1475 levels: 1476 is the most a save can hold
  SavedProgress noCoins = p;
  noCoins.coins = -1;
  SavedProgress tooRich = p;
  tooRich.coins = 2147483647;
  SavedProgress levelZero = p;
  levelZero.levels[0] = 0;
  SavedProgress levelNegative = p;
  levelNegative.levels[2] = -3;
  SavedProgress marker20 = p;
  marker20.marker = 20;
  // The reason is a fragment of the error text and shows which check refused the document. Coins
  // of 9340 are a possible amount, so only the checksum gives the edit away, while 99999999999
  // does not fit an int and is refused for the coins themselves.
  const struct {
    const char* name;
    std::string text;
    const char* reason;
  } cases[] = {
      {"not JSON", "{\"format\":", "not a JSON object"},
      {"cut short", p.document().substr(0, 60), "not a JSON object"},
      {"another format", edited(p, "wordgame-progress", "something-else"), "format"},
      {"another version", edited(p, "\"version\":1", "\"version\":2"), "version"},
      {"eight levels", edited(p, "[120,1,7,1,1,1,1]", "[120,1,7,1,1,1]"), "levels of 7"},
      {"a level as text", edited(p, "[120,", "[\"120\","), "not a whole number"},
      {"coins beyond int", edited(p, "\"coins\":340", "\"coins\":99999999999"), "coins"},
      {"coins edited", edited(p, "\"coins\":340", "\"coins\":9340"), "checksum"},
      {"no checksum", edited(p, "\"checksum\"", "\"sum\""), "checksum"},
      {"German 1477", germanTooFar.document(), "German"},
      {"level 0", levelZero.document(), "English is 0"},
      {"level -3", levelNegative.document(), "-3"},
      {"coins -1", noCoins.document(), "coins are -1"},
      {"coins at the int limit", tooRich.document(), "coins are 2147483647"},
      {"marker 20", marker20.document(), "marker is 20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = SavedProgress::fromDocument(c.text);
    EXPECT_FALSE(read.progress);
    EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
  }
}

TEST_F(AccountTest, ARestoreRewritesOnlyTheLanguagesThatChanged) {
  // English is at level 51 here and at 120 in the sample, so this language is rewritten.
  prefs().SetInt(keys::kFinishedLevels[0], 50);
  prefs().SetInt(keys::kCurrentLevel[0], 50);
  prefs().SetString(keys::kFoundWords[0], "CAT,ACT");
  prefs().SetString(keys::kBonusWords[0], "TAC");
  // Six finished levels mean level 7, the same as in the sample, so the French words must survive.
  prefs().SetInt(keys::kFinishedLevels[2], 6);  // French is already at level 7
  prefs().SetString(keys::kFoundWords[2], "CHAT");
  prefs().SetInt(keys::kTotalCoins, 5);
  ASSERT_TRUE(sample().restore());
  EXPECT_EQ(prefs().GetInt(keys::kFinishedLevels[0]), 119);
  EXPECT_EQ(prefs().GetInt(keys::kCurrentLevel[0]), 119);
  // The words found on level 51 do not land on level 120.
  EXPECT_FALSE(prefs().HasKey(keys::kFoundWords[0]));
  EXPECT_FALSE(prefs().HasKey(keys::kBonusWords[0]));
  EXPECT_EQ(prefs().GetString(keys::kFoundWords[2]), "CHAT");
  // Level 1 means nothing finished, which is what a missing key already says, so no key is
  // created.
  EXPECT_FALSE(prefs().HasKey(keys::kFinishedLevels[1]));  // German at level 1, as stored
  EXPECT_EQ(prefs().GetInt(keys::kTotalCoins), 340);
  // The guide keys are written by the restore too, though the sample sets nothing for them.
  EXPECT_EQ(prefs().GetInt(keys::kSwipeGuide), 1);
  EXPECT_EQ(prefs().GetInt(keys::kLetterFrequencyGuide), -1);
  // The restore commits by itself; a caller has nothing left to save.
  EXPECT_EQ(prefs().pendingWrites(), 0u) << "everything in one commit";
}

TEST_F(AccountTest, APositivePackMarkerIsNeverLowered) {
  // The larger number wins: 8 stored with 3 saved stays 8, and 8 with 12 becomes 12.
  const struct {
    int stored, saved, after;
  } cases[] = {{0, 0, 0}, {0, 5, 5}, {8, 0, 8}, {8, 3, 8}, {8, 12, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " <- " + std::to_string(c.saved));
    prefs().SetInt(keys::kHighSales, c.stored);
    SavedProgress p = sample();
    p.marker = c.saved;
    ASSERT_TRUE(p.restore());
    EXPECT_EQ(prefs().GetInt(keys::kHighSales), c.after);
  }
}

TEST_F(AccountTest, AWrongValueWritesNothingAtAll) {
  // All three values differ from the sample's, so a partial restore would show: 50 would become
  // 119, the words would go and 77 would become 340.
  prefs().SetInt(keys::kFinishedLevels[0], 50);
  prefs().SetString(keys::kFoundWords[0], "CAT");
  prefs().SetInt(keys::kTotalCoins, 77);
  const auto before = storeSnapshot();
  SavedProgress p = sample();
  p.marker = 20;  // the last value checked: the levels before it would be written by a careless restore
  std::string error;
  EXPECT_FALSE(p.restore(&error));
  EXPECT_NE(error.find("marker"), std::string::npos);
  EXPECT_EQ(storeSnapshot(), before);
}

class AccountFolderTest : public AccountTest {
 protected:
  // The "sync" folder does not exist yet. The first sign-in has to manage without it, and a test
  // that puts a file there creates it first.
  void SetUp() override {
    AccountTest::SetUp();
    AccountService::settings().syncFolder = (std::filesystem::path(folder.path()) / "sync").string();
  }
  // As a member it exists before SetUp asks for its path and lasts until after TearDown.
  engtest::TempDir folder;
};

TEST_F(AccountFolderTest, SigningInSavesOrOffersTheSaveThatDiffers) {
  std::optional<SavedProgress> offered;
  prefs().SetInt(keys::kTotalCoins, 90);
  // With no save in the folder there is nothing to compare, so the progress here is written there
  // and the sign-in is complete.
  EXPECT_EQ(AccountService::signIn(offered), AccountService::SignIn::Saved);
  EXPECT_TRUE(AccountService::signedIn());
  const auto there = AccountService::load();
  ASSERT_TRUE(there.progress) << there.error;
  EXPECT_EQ(there.progress->coins, 90);

  // Another computer: different progress, the save is offered and nothing is written yet.
  AccountService::signOut();
  prefs().SetInt(keys::kTotalCoins, 10);
  // Signing out left the document in place. It holds 90 coins against 10 here, so the choice goes
  // to the player and the sign-in stays open until acceptRestore.
  EXPECT_EQ(AccountService::signIn(offered), AccountService::SignIn::RestoreOffered);
  ASSERT_TRUE(offered);
  EXPECT_EQ(offered->coins, 90);
  EXPECT_FALSE(AccountService::signedIn());
  EXPECT_EQ(prefs().GetInt(keys::kTotalCoins), 10);
  ASSERT_TRUE(AccountService::acceptRestore(*offered));
  EXPECT_EQ(prefs().GetInt(keys::kTotalCoins), 90);
  EXPECT_TRUE(AccountService::signedIn());
}

TEST_F(AccountFolderTest, ADamagedSaveStopsTheSignInAndIsLeftAlone) {
  std::filesystem::create_directories(AccountService::settings().syncFolder);
  // Cut off after 40 characters, the text is no longer a whole JSON object.
  const std::string damaged = sample().document().substr(0, 40);
  std::ofstream(AccountService::documentPath()) << damaged;
  std::optional<SavedProgress> offered;
  // An unreadable save must not count as no save: the sign-in would then write over it, and what
  // might still be recovered would be lost.
  EXPECT_EQ(AccountService::signIn(offered), AccountService::SignIn::Failed);
  EXPECT_FALSE(offered);
  EXPECT_FALSE(AccountService::signedIn());
  EXPECT_EQ(plat::DataDir::read(AccountService::documentPath()), damaged);
}

class AccountPopupTest : public AccountFolderTest {
 protected:
  void SetUp() override {
    AccountFolderTest::SetUp();
    engine->scenes().registerScene("Account", [](eng::Node& root) { PopupMask::build(*root.addChild("Canvas")); });
    engine->scenes().load("Account");
    engine->step(1.f / 60);
    // Popups are looked up by template name, so both builders are registered before a test opens
    // one.
    TemplateStore::registerPopup(AccountPopup::kTemplate, buildAccountPopup);
    TemplateStore::registerPopup(RestorePopup::kTemplate, buildRestorePopup);
  }
  // Gives the popup a second to come up, then looks for it by name. The result is null when no
  // such popup is open or when it is of another type than P.
  template <class P>
  P* open(const char* name) {
    engine->advance(1.f);
    return dynamic_cast<P*>(Popup::popupNamed(name));
  }
  static std::string textOf(const eng::NodeRef& ref) {
    auto n = ref.lock();
    return n && n->text ? n->text->text : std::string("<none>");
  }
};

TEST_F(AccountPopupTest, EachScreenHasItsTitleButtonAndBlock) {
  // The type is the screen's number. Screen -1 shows the sign-out block in place of the save
  // block, so its empty button text is never compared.
  const struct {
    int type;
    const char* title;
    const char* button;
    bool signOut;
  } cases[] = {{0, "SAVE PROGRESS", "Sign in", false},
               {1, "SIGN IN", "OK", false},
               {7, "FAILED", "Connect", false},
               {-1, "SIGN OUT", "", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    AccountPopup::open(c.type);
    auto* popup = open<AccountPopup>(AccountPopup::kTemplate);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textOf(popup->title), c.title);
    EXPECT_EQ(popup->signOutBlock.lock()->activeSelf(), c.signOut);
    EXPECT_EQ(popup->saveBlock.lock()->activeSelf(), !c.signOut);
    if (!c.signOut) {
      EXPECT_EQ(textOf(popup->saveCaption), c.button);
    }
    // Closed in each round, so the next row opens a popup of its own and does not find this one.
    popup->closeButton();
    engine->advance(1.f);
    EXPECT_EQ(Popup::popupNamed(AccountPopup::kTemplate), nullptr);
  }
}

TEST_F(AccountPopupTest, SaveThenRestoreFromThePopups) {
  prefs().SetInt(keys::kFinishedLevels[0], 30);
  prefs().SetInt(keys::kTotalCoins, 250);
  // Picks the screen from the state of the account: the save screen while signed out, and -1 once
  // signed in.
  AccountPopup::openFromButton();
  open<AccountPopup>(AccountPopup::kTemplate)->saveButton();
  // Saved: the popup comes back on its "saved" screen.
  auto* saved = open<AccountPopup>(AccountPopup::kTemplate);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(AccountPopup::screen(), 1);
  // The same button does different work on each screen: it signed in and saved on the first, and
  // on this one it only closes.
  saved->saveButton();
  engine->advance(1.f);
  EXPECT_EQ(Popup::popupNamed(AccountPopup::kTemplate), nullptr) << "OK only closes";

  // The progress here moves on and the player signs out and in again: the save is offered.
  prefs().SetInt(keys::kFinishedLevels[0], 40);
  prefs().SetInt(keys::kTotalCoins, 5);
  AccountPopup::openFromButton();
  auto* signedIn = open<AccountPopup>(AccountPopup::kTemplate);
  EXPECT_EQ(AccountPopup::screen(), -1);
  signedIn->signOutButton();
  engine->advance(1.f);
  EXPECT_FALSE(AccountService::signedIn());
  AccountPopup::openFromButton();
  // The folder still holds level 30 and 250 coins, which differ from what is here, so this press
  // leads to the restore popup and not to the "saved" screen.
  open<AccountPopup>(AccountPopup::kTemplate)->saveButton();
  auto* restore = open<RestorePopup>(RestorePopup::kTemplate);
  ASSERT_NE(restore, nullptr);
  EXPECT_EQ(prefs().GetInt(keys::kTotalCoins), 5) << "nothing written before the player accepts";
  restore->download();
  engine->advance(1.f);
  EXPECT_EQ(prefs().GetInt(keys::kTotalCoins), 250);
  EXPECT_EQ(prefs().GetInt(keys::kFinishedLevels[0]), 30);
  // The wallet has to follow the restore too, not only the stored number.
  EXPECT_EQ(CoinWallet::balance(), 250);
}

TEST_F(AccountPopupTest, TheRestoreListShowsCoinsAndLanguagesAboveLevelOne) {
  // The 1 asks for German, which shows in the caption of the coins; each language's row is worded
  // in that language itself. Five of the seven languages are at level 1 and are left out, so the
  // coins, English and French make three rows.
  const auto rows = RestorePopup::rows(sample(), 1);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"Münzen", "340"}));
  EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"English", "Level 120"}));
  EXPECT_EQ(rows[2], (std::pair<std::string, std::string>{"Français", "Niveau 7"}));
}

}  // namespace
}  // namespace game::test
