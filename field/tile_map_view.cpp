/*
 * Draws the visible part of the tile map around the camera and decides, per axis, whether a step
 * scrolls the map or moves the player on the screen. UpdateCamera needs the player's direction and
 * speed already chosen, and its scroll flags and screen steps are what the movement of that step
 * uses. DrawMap then shifts the tiles by the step's progress, as the camera position itself
 * changes only in whole steps.
 */
#include "field/tile_map_view.h"

#include "engine/graphics/sprite_builder.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/system.h"
#include "field/field_frame_state.h"
#include "field/tile_layer_table.h"
#include "world/map_scene_entity.h"
#include "world/scenario/actor_screen_pos.h"

namespace {

constexpr int kCell = 48;
constexpr int kAnimCounterPeriod = 48;
constexpr int kFastTileFirst = 2048;  // animated values from here on use the fast counter
constexpr int kAnimFrameTicks = 12;   // a counter value c shows frame c / 12

}  // namespace

void CBGZoDX::DrawMap(int pass) {
  const System& system = records_.system;
  MapSceneEntity& world = records_.mapScene;
  const ObjectEntry& player = world.objects[kPlayerObject];
  const MapCells& cells = world.mapCells;
  // The part of the current step the camera has already scrolled.
  const int shiftX = player.dirX * player.scrollsCameraX * player.stepProgress;
  const int shiftY = player.dirY * player.scrollsCameraY * player.stepProgress;
  if (pass == 0) {
    // Kept in the shared state so that pass 1 lines up with this pass; pass 0 must therefore come
    // first.
    state_.mapDrawCellX = player.cameraX / kCell;
    state_.mapDrawCellY = player.cameraY / kCell;
  }
  const int rows = system.viewHeight / kCell + 2;
  const int columns = system.viewWidth / kCell + 2;
  for (int layer = 0; layer < kTileLayerCount; ++layer) {
    const TileLayer& look = kTileLayerTable[layer];
    if (look.pass != pass) continue;
    for (int j = 0; j < rows; ++j) {
      for (int i = 0; i < columns; ++i) {
        int value = cells.At(layer, state_.mapDrawCellX + i, state_.mapDrawCellY + j);
        // Tested before the animation offset, which would turn an empty cell into tile 1, 2 or 3.
        if (value == 0) continue;
        if (look.animated) {
          const int counter = value < kFastTileFirst ? state_.tileAnimSlow : state_.tileAnimFast;
          // Adds 0 to 3: value 2050 with the fast counter at 24 becomes 2052. The slow counter
          // changes frame every 12 drawings, the fast one every 3.
          value += counter / kAnimFrameTicks;
        }
        // The low byte is the atlas column and the next byte the row: value 515 is column 3, row
        // 2, so its 16-pixel tile starts at (48, 32).
        const SpriteParams sprite = MakeSprite(look.texture, -32 - shiftX + kCell * i, -48 - shiftY + kCell * j, kCell,
                                                kCell, 16 * (value % 256), 16 * ((value / 256) % 256), 16, 16,
                                                look.color);
        records_.graphics.DrawSprite(&sprite);
      }
    }
  }
  if (pass == 0) {
    state_.tileAnimSlow = (state_.tileAnimSlow + 1) % kAnimCounterPeriod;
    state_.tileAnimFast = (state_.tileAnimFast + 4) % kAnimCounterPeriod;
  }
}

void CBGZoDX::UpdateCamera() {
  const System& system = records_.system;
  MapSceneEntity& world = records_.mapScene;
  ObjectEntry& player = world.objects[kPlayerObject];
  const int mw = world.mapCells.Width() * kCell;
  const int mh = world.mapCells.Height() * kCell;
  const int hw = system.viewWidth / 2;
  const int hh = system.viewHeight / 2;
  const int px = player.worldX;
  const int py = player.worldY;
  player.screenStepX = 0;
  player.screenStepY = 0;
  player.scrollsCameraX = 1;
  player.scrollsCameraY = 1;

  // On a map no wider than the view every position meets this test, so the map never scrolls
  // sideways.
  if (px <= hw - kCell || px >= mw - hw - kCell) {
    player.screenStepX = player.speed;
    player.scrollsCameraX = 0;
  } else if ((px == hw && player.dirX == -1) || (px == mw - hw - 2 * kCell && player.dirX == 1)) {
    // The step that leaves the scrolling zone walks on screen.
    player.screenStepX = player.speed;
    player.scrollsCameraX = 0;
    // Stored now because the edge branch leaves cameraX alone: at px equal to hw, stepping left,
    // the camera comes to rest at 0.
    player.cameraX = px - hw;
  } else {
    player.cameraX = px - hw;
  }

  // 15 rows: the player's row is centred on a half cell.
  if (py <= hh - kCell / 2 || py >= mh - hh - kCell / 2) {
    player.screenStepY = player.speed;
    player.scrollsCameraY = 0;
  } else if ((py == hh + kCell / 2 && player.dirY == -1) ||
             (py == mh - hh - kCell - kCell / 2 && player.dirY == 1)) {
    player.screenStepY = player.speed;
    player.scrollsCameraY = 0;
    player.cameraY = py - hh;
  } else {
    player.cameraY = py - hh;
  }
}

// The leading :: selects the free function; the bare name would find this method instead.
void CBGZoDX::ComputeActorScreenPos(int n) { ::ComputeActorScreenPos(records_.system, records_.mapScene, n); }
