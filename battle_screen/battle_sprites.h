// The battlers on the battle screen: floor shadows, bodies, target cursors, the command
// marker, attack poses, humanoid enemies, troop pictures, the weapon slash, the action
// effects on top, and the one-frame flash of a critical hit.
#pragma once

#include "battle_screen/effect_frame_state.h"
#include "world/records.h"

struct SpriteParams;

class CObjectZoDXBtl30 {
 public:
  // Built by the battle frame every frame; holds only the records and the effects' state.
  CObjectZoDXBtl30(const Records& records, EffectFrameState& effects);
  virtual ~CObjectZoDXBtl30() = default;

  // The whole pass, after the damage and before the results; later sprites cover earlier ones.
  void DrawActorsAndEffects();
  // The acting party member's plain body (under or over its attack pose).
  void DrawActingPartyMember();
  // The acting humanoid enemy's plain body.
  void DrawActingEnemy();
  // Near the end of the frame: one sprite while a round runs, the white flash on the frame a
  // critical hit lands and an invisible placeholder otherwise.
  void DrawCriticalHitFlash();

 private:
  void Queue(const SpriteParams& sprite);
  bool PartyMemberActs() const;
  bool EnemyActs() const;
  int Troop() const;  // troopId, or -1 outside the troop tables

  void DrawPartyShadows();
  void DrawParty();
  void DrawPartyBody(int position);
  void DrawPartyCursor(int position);
  bool PartyPoseApplies() const;
  void DrawPartyAttack();
  void DrawCommandMarker();
  void DrawEnemyShadows();
  void DrawHumanoidEnemies();
  void DrawHumanoidBody(int slot);
  bool EnemyPoseApplies() const;
  void DrawEnemyAttack();
  void DrawTroopPictures();
  void DrawWeaponSlash();
  void StepSlashClock();
  bool CriticalHitLanded() const;

  Records records_;
  EffectFrameState& effects_;
};
