// The sound steps of the start-up data load, after the sound list has been read: the 32
// effects, the 64 music slots with their loop files, the music voice and the music thread.
#pragma once

class System;
class MapSceneEntity;
class CXa2;

bool LoadSoundData(System& system, MapSceneEntity& world, CXa2& audio);
