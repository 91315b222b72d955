/*
 * Builds, links and deletes the six records, and runs one frame of the title, battle and game-over
 * states. Each of these frames clears the sprite batch, steps its own screens through short-lived
 * view objects, and ends with the fades and overlays; a failed texture step on the title leaves
 * early instead. Since the views are built anew each frame, whatever must last lives in the
 * records or in the frame member. The records must be linked before the renderer, input or sound
 * use them, and must exist for as long as frames run.
 */
#include "game/game.h"

#include "battle/action_executor.h"
#include "battle/battle_outcome.h"
#include "battle/battle_view.h"
#include "battle/battler_upkeep.h"
#include "battle/damage_applier.h"
#include "battle_screen/battle_menu.h"
#include "battle_screen/battle_results.h"
#include "battle_screen/battle_sprites.h"
#include "world/battle_record/battle_scene_entity.h"
#include "engine/graphics/sprite_builder.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture_slots.h"
#include "engine/input/input.h"
#include "engine/messages.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "field/object_view.h"
#include "menu/menu_zodx.h"
#include "menu/title_screen.h"
#include "world/scenario/fades.h"
#include "world/scenario/scenario_load.h"
#include "platform/platform.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/data/character_stats_load.h"
#include "world/map_scene_entity.h"
#include "world/textures/texture_set.h"

namespace {

constexpr int kBattleBackdrops = 16;
constexpr int kGameOverFrames = 180;

// Every state frame but the field's ends so: the fades step once, then the fade quad and
// the border masks go over everything.
void StepFadesAndDrawOverlays(Game& game) {
  // Stepped before the drawing below, so the quad is drawn after this frame's fade step.
  game.UpdateScreenFade();
  game.UpdateMusicFade();
  CObjectZoDX overlays(game.records());
  overlays.DrawFade();
  overlays.DrawBorderMasks();
}

}  // namespace

Game::Game()
    : system(std::make_unique<System>()),
      mapScene(std::make_unique<MapSceneEntity>()),
      battleScene(std::make_unique<BattleSceneEntity>()),
      graphics(std::make_unique<CDx_Gr>()),
      input(std::make_unique<CXi>()),
      audio(std::make_unique<CXa2>()) {}

// The renderer, input and sound hold plain pointers into System and the world, so they go first
// and System last. Resetting an empty pointer does nothing, so the destructor may call this again
// after the shell has done so.
void Game::DeleteRecords() {
  audio.reset();
  input.reset();
  graphics.reset();
  battleScene.reset();
  mapScene.reset();
  system.reset();
}

Game::~Game() { DeleteRecords(); }

// The pointers are borrowed, not owned. If a record were ever replaced by a new object, this would
// have to run again.
void Game::LinkRecords() {
  graphics->system = system.get();
  graphics->cosTable = mapScene->cosTable;
  graphics->sinTable = mapScene->sinTable;
  input->system = system.get();
  audio->system = system.get();
}

// Assigning a fresh value resets the whole struct, including fields added to it later.
void Game::ClearStorySequences() { frame.events = EventFrameState{}; }

Records Game::records() {
  return Records{*system, *mapScene, *battleScene, *graphics, *input, *audio};
}

// The leading :: picks the free function; without it the name would find this member, which takes
// no records. The wrappers below do the same.
bool Game::LoadScenarioByNumber(int mapNumber) { return ::LoadScenarioByNumber(records(), mapNumber); }

bool Game::LoadScenario(std::u16string_view list0, std::u16string_view list1, std::u16string_view list2) {
  return ::LoadScenario(records(), list0, list1, list2);
}

int Game::UpdateScreenFade() {
  ::UpdateScreenFade(mapScene->scene);
  return 1;
}

// Unlike the screen fade, which works on the scene alone, this one keeps state between frames in
// frame.fades.
int Game::UpdateMusicFade() {
  ::UpdateMusicFade(*system, *audio, frame.fades);
  return 1;
}

bool Game::LoadCharacterStats() { return ::LoadCharacterStats(*system, *mapScene); }

bool Game::UpdateCharacterStatsAndLearning() { return ::UpdateCharacterStatsAndLearning(*mapScene); }

// The texture step comes before ClearBatch, so that returning early on a failure leaves the
// previous frame's batch in place.
int Game::TitleStateFrame() {
  CReSur textures(graphics.get(), system.get(), mapScene.get());
  bool& messageShown = frame.title.textureMessageShown;
  if (!textures.Reload(0)) {
    // Nothing else this frame: the last picture is drawn again.
    if (!messageShown) {
      platform::Current().ShowMessageBox(kMsgTexturePassFailed, kTitleError);
      messageShown = true;
    }
    return 1;
  }
  // Failures in a row give one message box, not one per frame. A success arms the message again
  // for a later failure.
  messageShown = false;
  graphics->ClearBatch();
  CTitleZoDX title(records(), frame.menus, frame.title);
  title.Draw();
  // The title is drawn even while a reload is pending, but it takes no update until then.
  if (mapScene->scene.reloadPending == 0) title.Update();
  // A new or continued game starts with none of an earlier game's story sequences half-run.
  if (mapScene->scene.gameState == GS_FIELD) ClearStorySequences();
  StepFadesAndDrawOverlays(*this);
  return 1;
}

// Set-up comes before the menu and battle updates, and actions are executed before damage is
// applied. The drawing calls are spread among these steps, so moving one changes what lies on top:
// the backdrop comes first and the overlays last.
int Game::BattleStateFrame() {
  const Records views = records();
  CObjectZoDXBtl battle(views, frame.battle);
  graphics->ClearBatch();
  CMenuZoDXBtl menu(views, frame.menus, frame.battle);
  battle.SetupBattle();
  menu.Update();
  const int backdrop = mapScene->scene.battleBackground;
  // Numbers 0 to 15 pick their own backdrop; anything else, such as -1 or 16, falls back to the
  // first, so the texture slot stays within the backdrops.
  const int texture = TEX_BACKDROP + (backdrop >= 0 && backdrop < kBattleBackdrops ? backdrop : 0);
  const SpriteParams background = MakeSprite(texture, -8, 0, 1296, 768, 0, 0, 432, 256);
  graphics->DrawSprite(&background);
  battle.UpdateBattle();
  CObjectZoDXBtl20(views).ExecuteAction();
  CObjectZoDXBtl21(views).ApplyDamage();
  // The rows are kept in order before anything is drawn, so a battle is decided by its
  // rules alone.
  KeepBattlerRows(*battleScene, *mapScene);
  KeepBossEscapeUnwon(*battleScene, mapScene->scene);
  CObjectZoDXBtl30 sprites(views, frame.effects);
  sprites.DrawActorsAndEffects();
  CObjectZoDXBtl40 results(views, frame.battle, frame.menus);
  results.UpdateResults();
  menu.Draw();
  results.DrawStatusIcons();
  sprites.DrawCriticalHitFlash();
  StepFadesAndDrawOverlays(*this);
  return 1;
}

int Game::GameOverStateFrame() {
  graphics->ClearBatch();
  const SpriteParams picture = MakeSprite(TEX_GAME_OVER, 16, 0, 1536, 768, 0, 0, 512, 256);
  graphics->DrawSprite(&picture);
  StepFadesAndDrawOverlays(*this);
  int& timer = frame.gameOver.timer;
  // Counting from 0, the timer rises on 181 frames, from 0 up to 181, and the frame after that
  // takes the other branch.
  if (timer <= kGameOverFrames) {
    ++timer;
  } else {
    // Set after this frame's fade step, so the fade out first moves on the next frame.
    mapScene->scene.fadeOut = 1;
    mapScene->scene.fadeIn = 0;
    mapScene->menu.messageWindow = 0;
    // Back to 0, so the next game over shows its picture for the full time.
    timer = 0;
    CMenuZoDX(records(), frame.menus).ReturnToTitle(0);
    // The story sequences are dropped only if the state has really become the title by now.
    if (mapScene->scene.gameState == GS_TITLE) ClearStorySequences();
  }
  return 1;
}
