// The story's sequences, one step a frame each: plain talks, the closing talk, the question
// that completes the party, treasure chests, shops, boss battles and the inn.
#include <algorithm>
#include <iterator>

#include "engine/input_state.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "field/story_events.h"
#include "world/map_scene_entity.h"
#include "world/party_gifts.h"

namespace {

// Has to equal the value ApplyPageSwitches writes for a chest whose flag is 1, or the chest would
// change its look on the frame after it opens.
constexpr int kChestShownOpen = 1;

// The phases of the sequences that have more than one talk.
enum QuestionPhase : int { kAsking = 0, kAnsweredYes = 1, kAnsweredNo = 2 };
// The first phase is 0 in each of these enums, where a cleared sequence begins, so clearing a
// sequence also rewinds it.
enum ShopPhase : int { kGreeting = 0, kShopping = 1, kFarewell = 2 };
enum BossPhase : int { kChallenge = 0, kFighting = 1, kBossWonTalk = 2, kBossLostTalk = 3 };
enum InnPhase : int {
  kInnQuestion = 0,
  kInnAnswerTalk = 1,
  kInnNightFirstHalf = 2,
  kInnNightSecondHalf = 3,
  kInnMorning = 4,
  kInnRefused = 5,
};

bool ConfirmHeld(const System& system) { return (system.input.buttonsHeld & BTN_CONFIRM) != 0; }

}  // namespace

// The start conditions are tested only until the row has started; after that the talk runs on from
// its stored phase, even if a flag or the touched object changes.
void CEvent001::RunTalk(int row) {
  const story::Talk& talk = story::kTalks[row];
  EventSequence& sequence = events_.talks[row];
  MapSceneEntity& world = records_.mapScene;
  SceneState& scene = world.scene;
  if (talk.map != scene.currentMap) return;
  if (!sequence.started) {
    if (!Holds(talk.when) || !talk.objects.Holds(events_.touchedObject)) return;
    if (!StartPressed(events_.touchedObject, true)) return;
    sequence.started = true;
  }

  if (talk.kind == story::TalkKind::kJoinQuestion) {
    if (!sequence.opened) OpenTalk(sequence, true);
    if (sequence.phase == kAsking) {
      if (TalkClosed(sequence)) {
        // The answer is given; its talk follows in a window opened again.
        const bool yes = scene.choiceAnswer == 1;
        // sequence.opened is still true here, so without this TalkClosed would take the closed
        // question for the end of the answer talk.
        world.menu.messageWindow = WIN_OPENING;
        scene.choiceRequested = 0;
        sequence.phase = yes ? kAnsweredYes : kAnsweredNo;
        if (yes) {
          records_.audio.PlaySe(SE_ITEM);
          for (int member : scene.partyMembers) {
            if (member >= 0 && member < kCharacterCount) scene.absent[member] = 0;
          }
        }
      } else {
        Show(talk.text, talk.pages, 1, 0);
        return;
      }
    }
    const bool yes = sequence.phase == kAnsweredYes;
    if (!TalkClosed(sequence)) {
      Show(yes ? story::talk::kSenaJoins : story::talk::kSenaStaysBehind, 1, 0, 0);
      return;
    }
    // After a no the flag stays unset, so the question may come again; waiting for the release
    // keeps the press that closed the talk from asking it at once.
    if (!yes && ConfirmHeld(records_.system)) return;
    if (yes) scene.eventFlags[story::flag::kAlliesJoined] = 1;
    scene.playerControl = 1;
    CloseChoiceWindow();
    sequence = {};
    return;
  }

  // A plain talk ends on WIN_CLOSED alone: at WIN_CLOSED_HOLD, which TalkClosed would accept, the
  // row stays started and Show is still called.
  if (!sequence.opened) {
    OpenTalk(sequence, false);
  } else if (world.menu.messageWindow == WIN_CLOSED) {
    sequence = {};
    return;
  }
  const bool closing = talk.kind == story::TalkKind::kClosing;
  Show(talk.text, talk.pages, 0, closing ? 1 : 0);
  // The phase serves as a mark here, so that the fade and the end are requested once and not on
  // each frame the window spends closing.
  if (closing && world.menu.messageWindow == WIN_CLOSING && sequence.phase == 0) {
    // The elder's thanks end the game.
    scene.fadeOut = 1;
    scene.fadeIn = 0;
    scene.endRequest = END_GAME_OVER;
    sequence.phase = 1;
  }
}

// The flag is the lasting record of an opened chest, and the sequence only the talk in between;
// the contents are handed over on the frame the talk has closed, not at the press.
void CEvent001::RunChest(int row) {
  const story::Chest& chest = story::kChests[row];
  EventSequence& sequence = events_.chests[row];
  MapSceneEntity& world = records_.mapScene;
  SceneState& scene = world.scene;
  if (chest.map != scene.currentMap) return;
  if (scene.eventFlags[chest.flag] != 0) {
    sequence = {};
    return;
  }
  if (!sequence.started) {
    if (chest.object != events_.touchedObject || !StartPressed(chest.object, true)) return;
    sequence.started = true;
  }
  if (!sequence.opened) OpenTalk(sequence, false);
  if (!TalkClosed(sequence)) {
    Show(chest.text, 1, 0, 0);
    return;
  }
  records_.audio.PlaySe(SE_ITEM);
  // ApplyPageSwitches has already run this frame, so the open look is set by hand for this one;
  // later frames get it from the flag.
  world.objects[chest.object].pages[0].animKind = kChestShownOpen;
  scene.eventFlags[chest.flag] = 1;
  if (chest.item != 0) GiveItem(world, chest.item);
  if (chest.gold != 0) AddGold(world, chest.gold);
  sequence = {};
}

// One frame can pass through several phases by the fallthroughs, so each talk sets its window to
// opening before TalkClosed is tested for it.
void CEvent001::RunShop(int row) {
  const story::Shop& shop = story::kShops[row];
  EventSequence& sequence = events_.shops[row];
  MapSceneEntity& world = records_.mapScene;
  SceneState& scene = world.scene;
  if (shop.map != scene.currentMap) return;
  if (!sequence.started) {
    if (shop.object != events_.touchedObject || !Holds(shop.when) || !StartPressed(shop.object, true)) return;
    sequence.started = true;
  }
  switch (sequence.phase) {
    case kGreeting:
      if (!sequence.opened) OpenTalk(sequence, false);
      if (!TalkClosed(sequence)) {
        Show(shop.greeting, 1, 0, 0);
        return;
      }
      scene.shopOpen = 1;
      sequence.phase = kShopping;
      [[fallthrough]];
    case kShopping:
      // The stock is copied afresh on each frame the shop is open. Entries of 0 are empty: a stock
      // of 3, 7, 0, 0 gives shopCount 2.
      if (scene.shopOpen == 1) {
        std::copy(std::begin(shop.stock), std::end(shop.stock), std::begin(scene.shopStock));
        scene.shopCount = static_cast<int>(
            std::count_if(std::begin(shop.stock), std::end(shop.stock), [](int id) { return id != 0; }));
      }
      if (world.menu.shopWindow != WIN_CLOSED_HOLD) return;
      scene.shopOpen = 0;
      world.menu.messageWindow = WIN_OPENING;
      sequence.phase = kFarewell;
      [[fallthrough]];
    case kFarewell:
      if (!TalkClosed(sequence)) {
        Show(story::talk::kShopFarewell, 1, 0, 0);
        return;
      }
      // StartPressed asks for WIN_CLOSED, so a window left at WIN_CLOSED_HOLD would hold up the
      // next start.
      world.menu.messageWindow = WIN_CLOSED;
      sequence = {};
      return;
    default:
      sequence = {};
      return;
  }
}

// The phase is kept in EventFrameState, outside this object, so the sequence finds its place again
// after the battle. The boss's flag is set on a win only; a refusal leaves him ready to be asked
// again.
void CEvent001::RunBoss(int row) {
  const story::BossBattle& boss = story::kBossBattles[row];
  EventSequence& sequence = events_.bosses[row];
  MapSceneEntity& world = records_.mapScene;
  SceneState& scene = world.scene;
  MenuState& menu = world.menu;
  if (boss.map != scene.currentMap) return;
  if (scene.eventFlags[boss.flag] != 0) {
    sequence = {};
    return;
  }
  if (!sequence.started) {
    if (boss.object != events_.touchedObject || !StartPressed(boss.object, true)) return;
    sequence.started = true;
  }

  // How the sequence lets go of the windows and gives control back.
  auto finish = [&] {
    CloseChoiceWindow();
    scene.choiceAnswer = 0;
    // StartPressed fails while the window is at WIN_CLOSED_HOLD, so the press that closed the talk
    // cannot challenge the boss again at once. choiceAnswer was cleared above so that no later
    // question finds an old yes.
    menu.messageWindow = WIN_CLOSED_HOLD;
    menu.mainWindow = WIN_CLOSED_HOLD;
    scene.playerControl = 1;
    world.message.messageActive = 0;
    sequence = {};
  };

  switch (sequence.phase) {
    case kChallenge:
      if (!sequence.opened) OpenTalk(sequence, true);
      if (!TalkClosed(sequence)) {
        Show(boss.question, 1, 1, 0);
        return;
      }
      scene.choiceRequested = 0;
      if (scene.choiceAnswer != 1) {
        finish();
        return;
      }
      // Only the outcome of this battle counts, not one left from an earlier battle.
      scene.returnedFromBattle = 0;
      scene.playerControl = 0;
      StartEventBattle(boss.kind, 0, boss.troop);
      sequence.phase = kFighting;
      return;
    case kFighting:
      if (scene.returnedFromBattle != 1) return;
      menu.messageWindow = WIN_OPENING;
      // Either mark alone means a loss: specialBattleLost 0 with battleNotWon 1 leads to
      // kBossLostTalk.
      sequence.phase = scene.specialBattleLost != 0 || scene.battleNotWon != 0 ? kBossLostTalk : kBossWonTalk;
      [[fallthrough]];
    case kBossWonTalk:
    case kBossLostTalk: {
      const bool lost = sequence.phase == kBossLostTalk;
      if (!TalkClosed(sequence)) {
        Show(lost ? boss.lostText : boss.wonText, 1, 0, 0);
        return;
      }
      if (lost) {
        scene.endRequest = END_TITLE;
        scene.fadeOut = 1;
        scene.fadeIn = 0;
      } else {
        GiveItem(world, boss.gift);
        // From the next frame on this flag stops the row at the top, so the gift is given once.
        scene.eventFlags[boss.flag] = 1;
      }
      // kChallenge clears returnedFromBattle alone, so a loss mark left standing here could turn a
      // later win into the lost talk.
      scene.returnedFromBattle = 0;
      scene.specialBattleLost = 0;
      scene.battleNotWon = 0;
      finish();
      return;
    }
    default:
      sequence = {};
      return;
  }
}

void CEvent001::RunInn() {
  EventSequence& sequence = events_.inn;
  MapSceneEntity& world = records_.mapScene;
  SceneState& scene = world.scene;
  MenuState& menu = world.menu;
  if (scene.currentMap != story::kInnMap) return;
  if (!sequence.started) {
    if (!StartPressed(story::kInnObject, false)) return;
    sequence.started = true;
  }

  switch (sequence.phase) {
    case kInnQuestion:
      if (!sequence.opened) OpenTalk(sequence, true);
      if (!TalkClosed(sequence)) {
        Show(story::talk::kInnWelcome, 1, 1, 0);
        return;
      }
      menu.messageWindow = WIN_OPENING;
      // Any answer but 1 is a refusal, and gold equal to the price is enough for the night.
      if (scene.choiceAnswer != 1) {
        sequence.text = story::talk::kInnComeAgain;
      } else if (scene.gold < story::kInnPrice) {
        sequence.text = story::talk::kInnNotEnoughGold;
      } else {
        // Paid once, however long the answer stays on screen.
        sequence.text = story::talk::kInnGoodNight;
        records_.audio.PlaySe(SE_INN);
        scene.gold -= story::kInnPrice;
        // The clamp keeps a bad count inside partyMembers; characters outside the party are not
        // healed.
        const int members = std::clamp(scene.partyCount, 0, kPartySize);
        for (int i = 0; i < members; ++i) {
          const int id = scene.partyMembers[i];
          if (id < 0 || id >= kCharacterCount) continue;
          CharacterRecord& c = world.characters[id];
          c.hp = c.maxHp;
          c.en = c.maxEn;
          c.mp = c.maxMp;
          c.poison = c.paralysis = c.sleep = c.confusion = c.stone = c.silence = c.down = 0;
        }
      }
      scene.choiceRequested = 0;
      scene.playerControl = 0;
      sequence.phase = kInnAnswerTalk;
      [[fallthrough]];
    case kInnAnswerTalk:
      if (!TalkClosed(sequence)) {
        Show(sequence.text, 1, 0, 0);
        return;
      }
      menu.messageWindow = WIN_CLOSED;
      menu.mainWindow = WIN_CLOSED;
      menu.category = 0;
      CloseChoiceWindow();
      // The text doubles as the decision. The gold cannot be tested again, as the night is already
      // paid: with exactly the price in hand it is now 0 and would look too little.
      if (sequence.text == story::talk::kInnGoodNight) {
        scene.fadeOut = 1;
        scene.fadeIn = 0;
        scene.choiceAnswer = 0;
        // Doors count with the same timer, so a value left over would shorten the first half.
        scene.eventTimer = 0;
        sequence.phase = kInnNightFirstHalf;
      } else {
        sequence.phase = kInnRefused;
      }
      return;
    // Each half lasts innTimerLimit - 1 frames: with a limit of 51, counts 1 to 49 return and 50
    // moves on.
    case kInnNightFirstHalf:
    case kInnNightSecondHalf:
      // Two times 50 frames in the dark, then the morning fades in.
      if (++scene.eventTimer < scene.innTimerLimit - 1) return;
      scene.eventTimer = 0;
      if (sequence.phase == kInnNightFirstHalf) {
        sequence.phase = kInnNightSecondHalf;
        return;
      }
      scene.fadeIn = 1;
      scene.fadeOut = 0;
      sequence.phase = kInnMorning;
      return;
    case kInnMorning:
      // Control waits for a fully clear screen and a released confirm, which could otherwise open
      // the question again.
      if (ConfirmHeld(records_.system) || scene.fadeAlpha != 0) return;
      scene.playerControl = 1;
      sequence = {};
      return;
    case kInnRefused:
      if (ConfirmHeld(records_.system)) return;
      scene.playerControl = 1;
      sequence = {};
      return;
    default:
      sequence = {};
      return;
  }
}
