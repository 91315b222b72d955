// The magic page's casting: one target or the whole party, paid for only when it acts.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/sound/sound.h"
#include "engine/system.h"
#include "menu/field_effects.h"
#include "menu/field_menu.h"
#include "menu/field_menu_actions.h"
#include "menu/menu_zodx.h"
#include "menu/window_state.h"
#include "world/effect_codes.h"
#include "world/map_scene_entity.h"

namespace {

// Only the heal may be cast on one or all; the MP restore to the full recovery on one.
constexpr int kOneTargetFirst = MAGIC_RESTORE_MP;
constexpr int kOneTargetLast = MAGIC_FULL_RECOVERY;

// Both ends count, so the target choice already follows the keys before the window reaches
// WIN_ACTIVE, the state the cast itself waits for.
bool Shown(int state) { return state >= WIN_OPENING && state <= WIN_CLOSED_HOLD; }

// Each press of left or right flips the choice once.
void FlipOnPress(InputState& input, uint32_t dir, int& targetColumn) {
  // The latch keeps one bit per direction: a held key finds its bit set and changes nothing, and
  // only letting go frees it for the next flip.
  if ((input.dirHeld & dir) == 0) {
    input.dirLatch &= ~dir;
  } else if ((input.dirLatch & dir) == 0) {
    targetColumn = targetColumn == 0 ? 1 : 0;
    input.dirLatch |= dir;
  }
}

}  // namespace

void CMenuZoDX::CastFieldMenuSpell() {
  MenuState& menu = mapScene->menu;
  InputState& input = records_.system.input;
  if (menu.category != PAGE_MAGIC || menu.contentWindow != WIN_ACTIVE || !Shown(menu.targetWindow)) return;
  const FieldMenuParty party(*mapScene);
  const int casterId = party.MemberAt(menu.memberCursor);
  // An empty party slot gives a negative id, which must not index characters.
  if (casterId < 0) return;
  CharacterRecord& caster = mapScene->characters[casterId];
  const int spellId = SpellIdAt(*mapScene, casterId,
                                ItemEntryIndex(menu.row, menu.column, mapScene->scene.fieldMagicScroll[casterId]));
  const MagicRecord& spell = mapScene->magic[spellId];
  // Both pools must cover their cost, and an exact match is enough: 10 MP pays for a cost of 10
  // and leaves 0.
  if (!CastInField(spell) || caster.mp < spell.mpCost || caster.en < spell.enCost) return;

  const int code = spell.effectType;
  if (code == MAGIC_HEAL) {
    FlipOnPress(input, DIR_LEFT, menu.targetColumn);
    FlipOnPress(input, DIR_RIGHT, menu.targetColumn);
  } else if (code >= kOneTargetFirst && code <= kOneTargetLast) {
    menu.targetColumn = 0;
  }
  // Comes after the rules by effect code, so for these spell ids the whole party wins over the
  // one-target reset above.
  if (AlwaysCastOnParty(spellId)) menu.targetColumn = 1;

  if (!FreshConfirm(input) || menu.targetWindow != WIN_ACTIVE) return;
  // Spent before the outcome is known, so a spell that does nothing is not tried again in the next
  // frame.
  ConsumeConfirm(input);
  // Multiplied in 64 bits and then clamped: 50,000 * 50,000 is 2,500,000,000, which becomes
  // 2,147,483,647 instead of overflowing an int.
  const int strength = static_cast<int>(std::clamp<int64_t>(
      static_cast<int64_t>(caster.scaledGrowth[GROWTH_MAGIC]) * spell.power, std::numeric_limits<int>::min(),
      std::numeric_limits<int>::max()));
  FieldDraws draws;
  bool acted = false;
  if (menu.targetColumn == 1) {
    acted = CastSpellOnParty(PresentMembers(*mapScene).All(), code, strength, draws);
  } else if (party.Present(menu.targetRow)) {
    acted = CastSpellOnMember(mapScene->characters[party.MemberAt(menu.targetRow)], code, strength, draws);
  }
  if (!acted) return;
  // When the caster is the single target, this is the record the effect has just changed, so the
  // cost comes off the new value.
  caster.mp -= spell.mpCost;
  caster.en -= spell.enCost;
  records_.audio.StopSe(SE_CURE);
  records_.audio.StopSe(SE_HEAL);
  records_.audio.PlaySe(code == MAGIC_HEAL || code == MAGIC_RESTORE_MP ? SE_HEAL : SE_CURE);
}
