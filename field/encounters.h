// The road from the field into a battle: the step countdown of an area with encounters,
// the battle a map change drops, and the fade-out into a random or story battle. The field
// frame calls them in its order.
#pragma once

class System;
class MapSceneEntity;
struct SceneState;

// The countdown moves once per cell the player arrives on in an area with encounters; a
// battle is asked for on the 40th to 49th arrival, never on an area set-up frame or just
// after a map change.
void CountEncounterStep(SceneState& scene, bool areaSetupFrame);
// A map change waiting for its area set-up (a warp) drops the old map's random battle,
// and with it the pending encounter that would hold the new map's talks.
void DropBattleOfOldMap(SceneState& scene);
// Fades out, then switches to the battle's music and state.
void StartBattleWhenDue(System& system, MapSceneEntity& world);
