// The synthesizer's instruments: each renders one note as mono samples, envelope included.
#pragma once

#include <cstdint>
#include <vector>

namespace tesvi::audio {

enum class Instrument {
  kPulse50,    // square lead
  kPulse25,    // thinner chip lead
  kPulse12,    // nasal chip lead
  kTriangle,   // soft bass or lead
  kStrings,    // detuned saws, slow attack: pads
  kFlute,      // sine with breath and vibrato
  kBell,       // inharmonic FM: bells, sparkles
  kEPiano,     // FM electric piano
  kFmBass,     // FM bass
  kPluck,      // plucked string (harp, guitar)
  kBrass,      // bright saw with a swelling filter
  kOrgan,      // a few sine partials
  kDrums,      // the key picks the drum: c kick, c+ clap, d snare, e closed hat, f open hat,
               // g low tom, a high tom, b crash
};

// Frames a note keeps sounding after its written length ends.
int ReleaseFrames(Instrument instrument);

// Adds nothing, returns the note: soundingFrames of held note plus the release, at amplitude
// 0..1. seed makes the noise of the note (the same seed gives the same samples).
std::vector<double> RenderNote(Instrument instrument, int midiKey, int soundingFrames,
                               double amplitude, uint32_t seed);

}  // namespace tesvi::audio
