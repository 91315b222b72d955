// The magic and item blocks of the action executor, called by its frame in block order.
#pragma once

#include <functional>

struct ActionContext;

// The actor's two targets for this frame: taken from its acting slot before the blocks,
// written back after them.
struct TargetCopies {
  int otherSide = 0;
  int ownSide = 0;
};

// Who acts on whom.
enum class Aim { kPartyOnEnemies, kPartyOnParty, kEnemiesOnParty, kEnemiesOnEnemies };

// The effect member of a block, on one target index.
using EffectMember = std::function<int(int)>;

void RunOneTargetMagic(ActionContext& context, Aim aim, TargetCopies& copies,
                       const EffectMember& member);
void RunWholeSideMagic(ActionContext& context, Aim aim, TargetCopies& copies,
                       const EffectMember& member);
void RunOneTargetItem(ActionContext& context, Aim aim, TargetCopies& copies,
                      const EffectMember& member);
void RunWholeSideItem(ActionContext& context, Aim aim);
