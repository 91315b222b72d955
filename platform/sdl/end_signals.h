// The signals that end a desktop program (a closed terminal or a logout, Ctrl+C, Ctrl+\,
// kill, the user signals) become a request to close the game's window, so that the game
// ends as after Esc and keeps its settings. SIGPIPE is ignored.
#pragma once

namespace platform {

// Catches the ending signals for the life of the object (one at a time, in the real host);
// a signal that the starting program ignores (nohup's SIGHUP) stays ignored.
class EndSignals {
 public:
  EndSignals();
  ~EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;
};

// True once an ending signal came.
bool EndSignalReceived();
// Readable once an ending signal came, so that a wait for anything else can wait for it
// too; -1 while no EndSignals lives.
int EndSignalFd();

}  // namespace platform
