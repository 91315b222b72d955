// Every area's frame-to-frame state in one place, owned by the Game. The world resets leave
// it alone; tests set and clear it through Game::frame.
#pragma once

#include "battle/battle_frame_state.h"
#include "battle_screen/effect_frame_state.h"
#include "field/field_frame_state.h"
#include "menu/menu_frame_state.h"
#include "world/scenario/fades.h"

struct GameOverFrameState {
  // Frames the game-over picture has been up; counts on from where the last game over left it.
  int timer = 0;
};

struct FrameStates {
  TitleFrameState title;
  FieldFrameState field;
  EventFrameState events;
  PeopleFrameState people;
  MenuFrameState menus;
  BattleFrameState battle;
  EffectFrameState effects;
  GameOverFrameState gameOver;
  FadeFrameState fades;
};
