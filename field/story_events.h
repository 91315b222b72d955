// CEvent001: the story of the game, written per map. Each field frame it rewrites the pages of
// the objects by the story flags, carries out the warps between maps, and runs the talks,
// chests, shops, the question that completes the party, the inn, the boss battles and the
// closing talk, one step a frame. Built on the stack each frame; owns nothing.
#pragma once

#include "field/field_frame_state.h"
#include "menu/menu_frame_state.h"
#include "world/records.h"
#include "world/story_numbers.h"

class CEvent001 {
 public:
  CEvent001(const Records& records, EventFrameState& events, MenuFrameState& menus)
      : records_(records), events_(events), menus_(menus) {}
  virtual ~CEvent001() = default;
  CEvent001(const CEvent001&) = delete;
  CEvent001& operator=(const CEvent001&) = delete;

  // The events of this frame. 0 only when the target map of a warp could not be loaded (the
  // player then stays where he was), else 1.
  int Update();
  // The next map load starts the map afresh: the objects' motion and the area set-up.
  int RequestMapReload();
  // The field frame starts the battle of the troop: kind 2 or 3 picks its music.
  void StartEventBattle(int kind, int unused, int troop);

 private:
  void ApplyPageSwitches();
  // False when a warp's map could not be loaded.
  bool RunWarps();
  bool Arrive(const story::Warp& warp);

  void RunTalk(int row);
  void RunChest(int row);
  void RunShop(int row);
  void RunBoss(int row);
  void RunInn();

  // The start press at the touched object: confirm, no talk window, in contact, no random
  // battle about to start.
  bool StartPressed(int object, bool needsTalkable) const;
  bool Holds(story::FlagIs condition) const;
  // The talk window has closed again after the sequence opened it.
  bool TalkClosed(const EventSequence& sequence) const;
  void OpenTalk(EventSequence& sequence, bool withChoice);
  void Show(int text, int pages, int hasChoice, int autoClose);
  // The yes/no window is left closed, its cursor on the upper row.
  void CloseChoiceWindow();

  Records records_;
  EventFrameState& events_;
  MenuFrameState& menus_;
};
