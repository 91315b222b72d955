// The typewriter of talk pages and descriptions, the description box and the next-page
// marker.
#include <algorithm>
#include <string_view>

#include "engine/graphics/font_texture.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input_state.h"
#include "engine/system.h"
#include "menu/menu_zodx.h"
#include "world/map_scene_entity.h"

namespace {

// A text entry starts with a header line of six characters (its CR LF included) that the
// page does not show.
constexpr int kEntryHeaderChars = 6;
constexpr int kPageChars = static_cast<int>(sizeof(TextEntry::text) / sizeof(char16_t)) - kEntryHeaderChars;
constexpr int kPageLines = 5;
constexpr char16_t kCR = u'\r';
constexpr char16_t kLF = u'\n';

constexpr uint32_t kSpeakerColor = 0xFF00FFFF;  // the leading line of a talk page
constexpr int kTextLeft = 36;
constexpr int kTextTop = 6;
constexpr int kTalkBoxHeight = 144;

// The marker: 48 frames a cycle, visible for the leading 30.
constexpr int kMarkerCycle = 48;
constexpr int kMarkerVisible = 30;
constexpr int kMarkerWord = 12;
constexpr int kMarkerHeight = 12;

struct TypeFace {
  int height;
  int width;
  int face;
};

TypeFace TypewriterFace(int glyphFont) {
  if (glyphFont == 0) return {34, 22, 0};
  if (glyphFont == 1) return {28, 11, 1};
  return {20, 10, 0};
}

template <size_t N>
const TextEntry* EntryAt(const TextEntry (&table)[N], int index) {
  return index >= 0 && static_cast<size_t>(index) < N ? &table[index] : nullptr;
}

// The page the typewriter shows: a talk text by talkIndex, or the description of helpIndex.
// Empty when the index names no entry.
std::u16string_view PageOf(const MapSceneEntity& world, int kind, int descriptionKind) {
  const MessageState& message = world.message;
  const TextEntry* entry = nullptr;
  if (kind == MESSAGE_TALK) {
    entry = EntryAt(world.talkTexts, message.talkIndex);
  } else if (descriptionKind == DESCRIPTION_MAGIC) {
    entry = EntryAt(world.magicDescriptions, message.helpIndex);
  } else {
    entry = EntryAt(world.itemDescriptions, message.helpIndex);
  }
  if (entry == nullptr) return {};
  return std::u16string_view(entry->text + kEntryHeaderChars, kPageChars);
}

// Whether the talk box sits at the bottom of the view: not while the player stands in its
// bottom 144 pixels.
bool TalkBoxAtBottom(const MapSceneEntity& world, const System& system) {
  return world.objects[kPlayerObject].screenY <= system.viewHeight - kTalkBoxHeight;
}

// The description row of an item or spell id; an id of no record gets the empty row's.
int DescriptionRowOf(int id) { return id >= 0 && id < kTableCapacity ? id + 1 : 1; }

template <size_t N>
int IdAt(const InventoryEntry (&rows)[N], int index) {
  return index >= 0 && static_cast<size_t>(index) < N ? rows[index].itemId : 0;
}

}  // namespace

int CMenuZoDX::GetGlyphCell(GlyphCell* cell) {
  LookUpGlyph(*cell);
  return 1;
}

void CMenuZoDX::ResetMessage() {
  mapScene->message.textComplete = 0;
  mapScene->message.typedCount = 0;
}

void CMenuZoDX::StepTypewriter(int kind, int x, int y, int descriptionKind, bool draw) {
  MapSceneEntity& world = *mapScene;
  MessageState& message = world.message;
  const std::u16string_view page = PageOf(world, kind, descriptionKind);

  if (message.textComplete == 0) {
    const int i = message.typedCount;
    if (i >= 0 && i < static_cast<int>(page.size()) && page[i] != u'\0') {
      world.messageText[i] = page[i];
      const TypeFace face = TypewriterFace(records_.system.glyphFont);
      CFontDX font(&records_.graphics, &records_.system, world.glyphCodes);
      font.MakeCharTexture(kTypewriterFirstSlot + i, &world.messageText[i], face.height,
                           face.width, face.face);
    } else {
      // The row ends before its fifth line break: the page is all there is.
      message.textComplete = 1;
    }
  }

  const int yOff =
      kind == MESSAGE_TALK && TalkBoxAtBottom(world, records_.system)
          ? records_.system.viewHeight - kTalkBoxHeight
          : 0;
  const int typed = std::clamp(message.typedCount, 0, kPageChars);
  int column = 0, row = 0;
  for (int j = 0; j < typed; ++j) {
    if (draw) {
      const uint32_t color = kind == MESSAGE_TALK && row == 0 ? kSpeakerColor : kTextWhite;
      QueueSprite(kTypewriterFirstSlot + j, x + kTextLeft + column * message.glyphWidth,
                  y + yOff + kTextTop + row * message.lineHeight, message.glyphWidth,
                  message.lineHeight, 0, 0, message.glyphWidth, message.lineHeight, color);
    }
    ++column;
    if (j >= 1 && world.messageText[j - 1] == kCR && world.messageText[j] == kLF) {
      ++row;
      column = 0;
      if (row >= kPageLines) message.textComplete = 1;
    }
  }

  if (message.textComplete == 0) {
    ++message.typedCount;
  } else {
    message.instantText = 0;
  }
}

int CMenuZoDX::DrawMessageText(int kind, int x, int y, int descriptionKind) {
  StepTypewriter(kind, x, y, descriptionKind, true);
  return mapScene->message.typedCount;
}

int CMenuZoDX::DrawWholeMessageText(int kind, int x, int y, int descriptionKind) {
  MessageState& message = mapScene->message;
  ResetMessage();
  // Every step types one more character or ends the page, so the page ends within its
  // length; the sprites are queued once, as the last step would leave them.
  for (int step = 0; message.textComplete == 0 && step <= kPageChars; ++step) {
    StepTypewriter(kind, x, y, descriptionKind, false);
  }
  message.textComplete = 1;
  StepTypewriter(kind, x, y, descriptionKind, true);
  return message.typedCount;
}

void CMenuZoDX::DrawPageMarker(int type) {
  MapSceneEntity& world = *mapScene;
  MessageState& message = world.message;
  const int c = message.markerBlink;
  message.markerBlink = (c + 1) % kMarkerCycle;
  if (message.markerBlink >= kMarkerVisible) return;
  const int bob = c < kMarkerVisible ? c / 6 : 8 - c / 6;

  const System& system = records_.system;
  int x = 0, y = 0;
  switch (type) {
    case 0:
      x = system.viewWidth / 2 + 16;
      y = TalkBoxAtBottom(world, system) ? bob + system.viewHeight - 14 : bob + 130;
      break;
    case 1:
      x = 1150, y = bob + 50;
      break;
    case 2:
      x = 1039, y = bob + 90;
      break;
    case 3:
      x = 1150, y = bob + 290;
      break;
    default:
      return;
  }
  // Every character of the word at the same spot (one is expected).
  for (char16_t ch : world.systemWords.Row(kMarkerWord)) {
    DrawGlyph(x, y, ch, kLabelGlyphSize, kMarkerHeight);
  }
}

void CMenuZoDX::DrawDescription(int listKind, int isMagic, int shopMode) {
  MapSceneEntity& world = *mapScene;
  MessageState& message = world.message;
  const SceneState& scene = world.scene;
  const MenuState& menu = world.menu;
  if (message.helpIndexPrev != message.helpIndex) {
    ResetMessage();
    message.helpIndexPrev = message.helpIndex;
  }

  int id = 0, x = 0, y = 0, markerType = 0;
  if (shopMode == 1) {
    id = menu.targetRow >= 0 && menu.targetRow < static_cast<int>(std::size(scene.shopStock))
             ? scene.shopStock[menu.targetRow]
             : 0;
    x = 176, y = 26, markerType = 2;
  } else if (shopMode == 2) {
    id = IdAt(world.inventory, scene.listScroll + menu.targetRow * 3 + menu.targetColumn);
    x = 176, y = 26, markerType = 2;
  } else if (listKind == 0 && isMagic == 0) {
    id = IdAt(world.inventory, scene.listScroll + menu.row * 3 + menu.column);
    x = 288, y = 0, markerType = 1;
  } else if (listKind == 0) {
    const int member = menu.memberCursor >= 0 && menu.memberCursor < kPartySize
                           ? scene.partyMembers[menu.memberCursor]
                           : -1;
    if (member >= 0 && member < kCharacterCount) {
      const int entry = scene.fieldMagicScroll[member] + menu.row * 3 + menu.column;
      if (entry >= 0 && entry < kTableCapacity) id = world.learnedMagic[member][entry].magicId;
    }
    x = 288, y = 0, markerType = 1;
  } else {
    id = IdAt(world.inventory, scene.listScroll + menu.targetRow * 3 + menu.targetColumn);
    x = 288, y = 240, markerType = 3;
  }
  message.helpIndex = DescriptionRowOf(id);

  if (menu.windowCounter[COUNTER_TALK] <= 7) return;
  const int descriptionKind = shopMode == 0 && listKind == 0 && isMagic != 0 ? DESCRIPTION_MAGIC
                                                                             : DESCRIPTION_ITEM;
  if (message.instantText == 1) {
    DrawWholeMessageText(MESSAGE_DESCRIPTION, x, y, descriptionKind);
  } else {
    DrawMessageText(MESSAGE_DESCRIPTION, x, y, descriptionKind);
  }
  if (message.textComplete == 1) DrawPageMarker(markerType);
}

void CMenuZoDX::ReleaseTextTextures() {
  MenuState& menu = mapScene->menu;
  if (menu.messageWindow != WIN_CLOSED_HOLD) return;
  if ((records_.system.input.buttonsHeld & (BTN_CONFIRM | BTN_CANCEL)) != 0) return;
  menu.messageWindow = WIN_CLOSED;
  for (int slot = kTypewriterFirstSlot; slot <= kTypewriterLastSlot; ++slot) {
    records_.graphics.ReleaseTexture(slot);
  }
}
