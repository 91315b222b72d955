// Typewriter and talk-window state.
#pragma once

struct MessageState {
  int textComplete = 0;
  int markerBlink = 0;     // next-page marker phase 0..47
  int typedCount = 0;
  int speakerObject = 0;
  int messageActive = 0;
  int talkIndex = 0;
  int helpIndex = 1;       // description row under the cursor (id + 1)
  int helpIndexPrev = 0;
  int instantText = 0;
  int pagesLeft = 0;
  int glyphWidth = 25;
  int lineHeight = 25;
};
