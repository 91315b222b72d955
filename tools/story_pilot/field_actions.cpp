/*
 * Turns tasks such as reaching a cell, a map or a conversation into keys pressed frame by frame,
 * reading the game's state again before choosing the next ones. WaitToWalk is the hub: while the
 * player lacks control it hands battles to Fight and open talks to ReadTalk. WalkTo calls it at
 * each interruption, and Roam, Travel and TalkTo are built on WalkTo. They all share the live
 * world behind the Pilot, so a position or map read before a call may be stale after it. A task
 * that cannot be finished ends in a thrown Stuck.
 */
#include "tools/story_pilot/field_actions.h"

#include <cstdio>
#include <deque>
#include <optional>
#include <vector>

#include "field/object_view.h"
#include "platform/platform.h"
#include "world/game_state.h"
#include "world/menu_state.h"
#include "world/story_numbers.h"

namespace pilot {

namespace {

bool IsClosed(int window) { return window == WIN_CLOSED || window == WIN_CLOSED_HOLD; }

bool TalkOpen(Pilot& pilot) { return !IsClosed(pilot.menu().messageWindow); }

// A cell beside the object and the way the player faces it from there.
struct Beside {
  int dc, dr;
  Way facing;
};
// Above and below, three columns overlap the object because the player is two cells wide; at the
// sides he must be two columns off. For an object at column 10, row 5, the player at column 8
// covers 8 and 9 and faces right.
constexpr Beside kBeside[] = {
    {0, 1, Way::kUp},    {-1, 1, Way::kUp},  {1, 1, Way::kUp},  {0, -1, Way::kDown},
    {-1, -1, Way::kDown}, {1, -1, Way::kDown}, {2, 0, Way::kLeft}, {-2, 0, Way::kRight},
};

std::optional<Way> FacingFrom(Cell player, Cell object) {
  for (const Beside& b : kBeside) {
    if (player.column == object.column + b.dc && player.row == object.row + b.dr) return b.facing;
  }
  return std::nullopt;
}

// The first warp of a shortest chain of the story's warps from one map to another; null when
// none leads there.
const story::Warp* FirstWarpOnTheWay(int from, int to) {
  // Serves both as the list of maps reached and as the trail back; the starting map has no warp
  // in.
  std::vector<std::pair<int, const story::Warp*>> cameBy = {{from, nullptr}};  // map, the warp in
  auto seen = [&](int m) {
    for (const auto& [reached, warp] : cameBy) {
      if (reached == m) return true;
    }
    return false;
  };
  std::deque<int> open{from};
  while (!open.empty() && !seen(to)) {
    const int m = open.front();
    open.pop_front();
    for (const story::Warp& warp : story::kWarps) {
      // The search goes breadth first, so the first warp to reach a map belongs to a shortest
      // chain, and later ones must not replace it.
      if (warp.map != m || seen(warp.target)) continue;
      cameBy.push_back({warp.target, &warp});
      open.push_back(warp.target);
    }
  }
  if (!seen(to)) return nullptr;
  const story::Warp* first = nullptr;
  // Follows the trail backwards, so the last warp stored is the one that leaves `from`. For a
  // chain 1 to 2 to 5 it stores 2 to 5, then 1 to 2, and stops at map 1. When `from` equals `to`
  // the loop never runs and the result is null.
  for (int m = to; m != from;) {
    for (const auto& [reached, warp] : cameBy) {
      if (reached == m) {
        first = warp;
        m = warp->map;
        break;
      }
    }
  }
  return first;
}

}  // namespace

std::vector<const CharacterRecord*> PresentMembers(Pilot& pilot) {
  std::vector<const CharacterRecord*> members;
  for (int k = 0; k < kPartySize; ++k) {
    const int id = pilot.scene().partyMembers[k];
    // The range check comes first because the id then indexes both `absent` and the character
    // records.
    if (id >= 0 && id < kCharacterCount && pilot.scene().absent[id] == 0) members.push_back(&pilot.world().characters[id]);
  }
  return members;
}

bool CanWalk(Pilot& pilot) {
  const SceneState& scene = pilot.scene();
  const MenuState& menu = pilot.menu();
  return scene.gameState == GS_FIELD && scene.playerControl == 1 && scene.fadeAlpha == 0 && scene.fadeIn == 0 &&
         scene.fadeOut == 0 && scene.areaSetupPending == 0 && scene.encounterPending == 0 &&
         scene.battleRequest == 0 && scene.shopOpen == 0 && IsClosed(menu.messageWindow) &&
         IsClosed(menu.mainWindow) && IsClosed(menu.shopWindow);
}

// The limit counts passes, not frames: a whole battle or talk takes one pass. Nothing is stepped
// when the player can already walk.
void WaitToWalk(Pilot& pilot, const std::string& what, int limit, const std::function<bool()>& stop) {
  for (int i = 0; i < limit; ++i) {
    if (CanWalk(pilot) || (stop && stop())) return;
    if (pilot.scene().gameState == GS_BATTLE) {
      Fight(pilot);
    } else if (pilot.scene().gameState == GS_GAME_OVER) {
      throw Stuck("the game was over while waiting to walk (" + what + ")");
    } else if (TalkOpen(pilot) && pilot.scene().shopOpen == 0) {
      ReadTalk(pilot);
    } else {
      pilot.Step();
    }
  }
  const SceneState& scene = pilot.scene();
  char state[200];
  std::snprintf(state, sizeof state,
                " (map %d, state %d, control %d, fade %d/%d/%d, set-up %d, encounter %d, battle %d, shop %d, windows %d %d %d)",
                scene.currentMap, scene.gameState, scene.playerControl, scene.fadeAlpha, scene.fadeIn, scene.fadeOut,
                scene.areaSetupPending, scene.encounterPending, scene.battleRequest, scene.shopOpen,
                pilot.menu().messageWindow, pilot.menu().mainWindow, pilot.menu().shopWindow);
  throw Stuck("no control of the player for " + what + state);
}

void Fight(Pilot& pilot) {
  int troop = -1;
  // Each pass takes eight frames, two with the key down and six without, so the cap is 15000 x 8 =
  // 120000 frames.
  for (int i = 0; i < 15000 && pilot.scene().gameState == GS_BATTLE; ++i) {
    if (pilot.scene().battlePrepared == 1) troop = pilot.scene().troopId;
    // A fresh press every eight frames: the commands, the targets and the result pages.
    pilot.Step({platform::kVkZ});
    pilot.Step({platform::kVkZ});
    pilot.Idle(6);
  }
  if (pilot.scene().gameState == GS_BATTLE) throw Stuck("a battle of troop " + std::to_string(troop) + " never ended");
  // A party beaten by a random troop is sent back to the title.
  if (pilot.scene().gameState != GS_FIELD) throw Stuck("the party fell to troop " + std::to_string(troop));
  // Reached only when the battle ended back on the field; WalkTo compares this count to tell a
  // battle from other interruptions.
  ++pilot.battlesFought;
  std::string party;
  for (const CharacterRecord* c : PresentMembers(pilot)) {
    char member[48];
    std::snprintf(member, sizeof member, " %d:%d/%d", c->level, c->hp, c->maxHp);
    party += member;
  }
  pilot.Mark("a battle with troop " + std::to_string(troop) + " is over; the party (level:hp)" + party);
}

// Plans the way afresh at every cell and uses just its first step, so people who move are taken
// into account. `stop` is asked only after control was lost and regained, not during undisturbed
// walking.
bool WalkTo(Pilot& pilot, const std::function<bool(Cell)>& goal, const std::string& what, int limit,
            const std::function<bool()>& stop) {
  Keys held;
  int waited = 0;
  const int map = pilot.scene().currentMap;
  for (int i = 0; i < limit; ++i) {
    if (!CanWalk(pilot)) {
      const int battles = pilot.battlesFought;
      WaitToWalk(pilot, what);
      if (pilot.battlesFought != battles && pilot.afterBattle) pilot.afterBattle(pilot);
      // The keys belonged to a step planned before the interruption; the next one must be planned
      // from where the player stands now.
      held.clear();
      // A warp on the way ends the walk: the goal was a place on the old map.
      if ((stop && stop()) || pilot.scene().currentMap != map) return false;
      continue;
    }
    const ObjectEntry& player = pilot.world().objects[0];
    // Between two cells the same keys stay down until the step is complete; a way can only be
    // planned from a whole cell.
    if (!CObjectZoDX::StandsOnCell(player)) {
      pilot.Step(held);
      continue;
    }
    const Cell cell = CellOf(player);
    if (goal(cell)) return true;
    const std::optional<std::vector<Way>> way = FindWay(pilot.world(), cell, goal);
    if (!way || way->empty()) {
      // Somebody stands in the way; people move on.
      if (++waited > 600) throw Stuck("no way to " + what);
      held.clear();
      pilot.Step();
      continue;
    }
    waited = 0;
    held = {KeyOf(way->front()), platform::kVkX};
    pilot.Step(held);
  }
  throw Stuck("walking to " + what + " took too long");
}

void Roam(Pilot& pilot, const std::function<bool()>& enough, const std::string& what, int limit) {
  // Here the limit is in frames, so the battles fought on the way use it up too.
  const int64_t end = pilot.frame() + limit;
  while (!enough()) {
    if (pilot.frame() > end) throw Stuck(what + " took too long");
    WaitToWalk(pilot, what);
    const Cell here = CellOf(pilot.world().objects[0]);
    // Two cells away and back, in whichever direction is open.
    bool moved = false;
    for (Way way : {Way::kRight, Way::kLeft, Way::kDown, Way::kUp}) {
      const Cell one = Next(here, way), two = Next(one, way);
      if (!Free(pilot.world(), one) || !Free(pilot.world(), two)) continue;
      // `enough` doubles as the walk's stop, so a battle that satisfies it cuts the walk short.
      // The way back is then skipped and the outer loop tests `enough` again.
      if (WalkTo(pilot, [two](Cell c) { return c == two; }, what, 20000, enough)) {
        WalkTo(pilot, [here](Cell c) { return c == here; }, what, 20000, enough);
      }
      moved = true;
      break;
    }
    if (!moved) throw Stuck("no room to roam for " + what);
  }
}

// The route is looked up again from the map actually reached after each warp, so only the first
// warp of a chain is ever used.
void Travel(Pilot& pilot, int map) {
  while (pilot.scene().currentMap != map) {
    WaitToWalk(pilot, "travelling to map " + std::to_string(map));
    const int from = pilot.scene().currentMap;
    const story::Warp* first = FirstWarpOnTheWay(from, map);
    if (first == nullptr) throw Stuck("no warps lead to map " + std::to_string(map));
    const story::Warp& warp = *first;
    // Onto an exit, or below a door and pressing up into it (every door of the towns faces
    // the street below it).
    auto onWarp = [&](Cell c) {
      for (int o = warp.touched.first; o <= warp.touched.last; ++o) {
        const ObjectEntry& object = pilot.world().objects[o];
        if (object.unplaced == 1) continue;
        const Cell at = CellOf(object);
        if (warp.kind == story::WarpKind::kTouch && c == at) return true;
        if (warp.kind == story::WarpKind::kDoor && c == Cell{at.column, at.row + 1}) return true;
      }
      return false;
    };
    for (int attempt = 0; attempt < 6 && pilot.scene().currentMap == from; ++attempt) {
      if (attempt > 0) {
        // A battle met on the exit itself leaves the player standing there: off it and on again.
        WalkTo(pilot, [&](Cell c) { return !onWarp(c); }, "a cell beside the warp");
      }
      // The result is not needed: a warp that fires during the walk makes it return false, and the
      // map number tells whether it went.
      WalkTo(pilot, onWarp, "the warp to map " + std::to_string(warp.target));
      if (warp.kind == story::WarpKind::kDoor) {
        for (int i = 0; i < 120 && CanWalk(pilot); ++i) pilot.Step({platform::kVkUp});
      }
      for (int i = 0; i < 600 && pilot.scene().currentMap == from; ++i) {
        if (pilot.scene().gameState == GS_BATTLE) Fight(pilot);
        // Control still held after 120 frames means the warp did not fire, so the next attempt
        // starts without waiting out all 600.
        if (i > 120 && CanWalk(pilot)) break;
        pilot.Step();
      }
    }
    if (pilot.scene().currentMap == from) throw Stuck("the warp to map " + std::to_string(warp.target) + " did not go");
    pilot.Mark("on map " + std::to_string(pilot.scene().currentMap));
  }
  WaitToWalk(pilot, "arriving on map " + std::to_string(map));
}

// The object may be a person who walks about, so his place is checked after the walk and again
// after the turn; a failed check costs one of the 30 attempts.
void TalkTo(Pilot& pilot, int object, int answer) {
  for (int attempt = 0; attempt < 30; ++attempt) {
    const ObjectEntry& target = pilot.world().objects[object];
    const Cell at = CellOf(target);
    // Looks the object up at each call, so the walk follows a person who moves.
    auto beside = [&pilot, object](Cell c) {
      return FacingFrom(c, CellOf(pilot.world().objects[object])).has_value();
    };
    WalkTo(pilot, beside, "object " + std::to_string(object));
    const std::optional<Way> facing = FacingFrom(CellOf(pilot.world().objects[0]), CellOf(target));
    if (!facing || !(CellOf(target) == at)) continue;
    // Pressing toward a person turns the player to him.
    pilot.Step({KeyOf(*facing)});
    pilot.Step();
    // The press may have moved the player instead of only turning him, or the person may have
    // left; either way the approach starts over.
    if (!CObjectZoDX::StandsOnCell(pilot.world().objects[0]) || !FacingFrom(CellOf(pilot.world().objects[0]), CellOf(target))) {
      WaitToWalk(pilot, "object " + std::to_string(object));
      continue;
    }
    // The empty frame after each press releases the key, so the next one counts as a new press.
    for (int i = 0; i < 8 && !TalkOpen(pilot); ++i) {
      pilot.Step({platform::kVkZ});
      pilot.Step();
    }
    if (!TalkOpen(pilot)) {
      pilot.Idle(30);
      continue;
    }
    ReadTalk(pilot, answer);
    return;
  }
  throw Stuck("object " + std::to_string(object) + " could not be talked to");
}

void ReadTalk(Pilot& pilot, int answer) {
  const MessageState& message = pilot.world().message;
  for (int i = 0; i < 20000; ++i) {
    const MenuState& menu = pilot.menu();
    if (IsClosed(menu.messageWindow) || pilot.scene().shopOpen != 0 || pilot.scene().gameState != GS_FIELD) {
      // At least one frame passes even when there is nothing to read, so a caller that loops on
      // this moves the game forward.
      pilot.Step();
      return;
    }
    // A question counts as asked only on the talk's last page; earlier pages are turned as usual.
    const bool asking = pilot.scene().choiceRequested != 0 && message.pagesLeft == 1;
    if (asking && menu.memberWindow == WIN_ACTIVE) {
      // The cursor is read again after each tap, and confirm comes only once it matches. With
      // answer 1 and the cursor at 0, down is tapped first and confirm follows on a later pass.
      if (menu.memberCursor != answer) {
        pilot.Tap(answer == 1 ? platform::kVkDown : platform::kVkUp, 2);
        continue;
      }
      pilot.Tap(platform::kVkZ, 2);
      continue;
    }
    // While a question is pending but its window is not yet active, this fails and the loop merely
    // steps, so no confirm is pressed early.
    if (!asking && message.textComplete == 1 && menu.messageWindow == WIN_ACTIVE) {
      pilot.Step({platform::kVkZ});
      pilot.Step();
    } else {
      pilot.Step();
    }
  }
  throw Stuck("a talk never ended");
}

}  // namespace pilot
