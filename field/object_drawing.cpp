/*
 * Builds textured quads from the state of objects, scene and view and passes them to the renderer.
 * An object is drawn as a shadow followed by its body, so the body covers the shadow. The border
 * masks and the fade stretch one small patch of the UI texture over large areas. Nothing here
 * changes the world record.
 */
#include "engine/graphics/sprite_builder.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture_slots.h"
#include "engine/system.h"
#include "field/object_view.h"
#include "world/game_state.h"
#include "world/map_scene_entity.h"
#include "world/scenario/scenario_files.h"

namespace {

// The plain patch of the UI atlas that the fade and the masks stretch.
constexpr int kPatchX = 32;
constexpr int kPatchSize = 16;
// animKind 1..4 show a fixed frame: these walkFrames entries (frame values 0, 2, 6, 8).
constexpr int kFixedFrameEntries[] = {18, 15, 3, 6};

bool Within(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

// n is a place in the drawing order, not an object number: the drawIndex of entry n names the
// object to draw.
void CObjectZoDX::DrawObject(int n, int fieldAnimTick) {
  if (n < 0 || n >= kObjectCount) return;
  const System& system = records_.system;
  MapSceneEntity& world = records_.mapScene;
  const int index = world.objects[n].drawIndex;
  if (index < 0 || index >= kObjectCount) return;
  const ObjectEntry& o = world.objects[index];
  const ObjectPage& page = o.pages[0];
  if (page.sprite < 0 || page.sprite >= kFieldSprites) return;

  int base;
  if (page.animKind >= 1 && page.animKind <= 4) {
    base = world.walkFrames[kFixedFrameEntries[page.animKind - 1]];
  } else if (page.animKind == 5) {
    // The double remainder keeps the index in 0..47 even for a negative tick: -1 becomes 47.
    base = world.walkFrames[((fieldAnimTick % 48) + 48) % 48];
  } else {
    base = world.walkFrames[((o.walkCounter % 48) + 48) % 48];
  }
  // Frame and facing add up to a cell number, 16 to a row. Base 2 with facing 50 gives m = 52, so
  // column 4 and row 3: srcX 64, srcY 240. An odd sprite number adds 256 for the right half of the
  // sheet.
  const int m = base + o.facing;
  const int srcX = 256 * (page.sprite % 2) + 16 * (m % 16);
  const int srcY = 80 * (m / 16);
  // A view an odd number of cells high shifts objects down half a cell: 720 / 48 = 15 gives 24,
  // 480 / 48 = 10 gives 0.
  const int yAdj = (system.viewHeight / 48) % 2 == 1 ? 24 : 0;
  const int viewW = system.viewWidth;
  const int viewH = system.viewHeight;

  if (page.noShadow == 0 && Within(o.screenX, -48, viewW + 48) && Within(o.screenY, -24, viewH + 24)) {
    const SpriteParams shadow = MakeSprite(TEX_UI, o.screenX - 32, o.screenY - 45 + yAdj, 96, 48, 0, 0, 32, 16, 0x7FFFFFFF);
    records_.graphics.DrawSprite(&shadow);
  }
  // The body is 240 pixels tall, so it needs a much wider vertical margin than the shadow.
  if (Within(o.screenX, -48, viewW + 48) && Within(o.screenY, -288, viewH + 288)) {
    const int top = o.screenY + yAdj - (page.noShadow == 1 ? 240 : 255);
    const SpriteParams body =
        MakeSprite(TEX_FIELD_SHEET + page.sprite / 2, o.screenX - 32, top, 96, 240, srcX, srcY, 32, 80, 0xFFFFFFFF);
    records_.graphics.DrawSprite(&body);
  }
}

void CObjectZoDX::DrawBorderMasks() {
  const System& system = records_.system;
  const int w = system.viewWidth;
  const int h = system.viewHeight;
  const bool battle = records_.mapScene.scene.gameState == GS_BATTLE;
  // The band is 256 wide, so it ends at x = 0 in battle and at x = 16 elsewhere.
  const int leftX = battle ? -256 : -240;
  const int rightX = battle ? w + 32 : w + 16;
  const SpriteParams bands[] = {
      MakeSprite(TEX_UI, -256, -256, w + 512, 256, kPatchX, 0, kPatchSize, kPatchSize, 0xFFFFFFFF),
      MakeSprite(TEX_UI, -256, h, w + 512, 256, kPatchX, 0, kPatchSize, kPatchSize, 0xFFFFFFFF),
      MakeSprite(TEX_UI, leftX, -256, 256, h + 512, kPatchX, 0, kPatchSize, kPatchSize, 0xFFFFFFFF),
      MakeSprite(TEX_UI, rightX, -256, 256, h + 512, kPatchX, 0, kPatchSize, kPatchSize, 0xFFFFFFFF),
  };
  for (const SpriteParams& band : bands) records_.graphics.DrawSprite(&band);
}

void CObjectZoDX::DrawFade() {
  const System& system = records_.system;
  const uint32_t alpha = records_.mapScene.scene.fadeAlpha;
  // Alpha goes into the top byte over white: 128 gives 0x80FFFFFF.
  const SpriteParams quad = MakeSprite(TEX_UI, 0, 0, system.screenWidth, system.screenHeight, kPatchX, 0, kPatchSize,
                                   kPatchSize, (alpha << 24) | 0xFFFFFFu);
  records_.graphics.DrawSprite(&quad);
}
