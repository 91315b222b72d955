// The music set-up steps of the data load: loop files, the music voice, the music thread.
// Built on the stack; owns nothing.
#pragma once

#include <string_view>

#include "engine/sound/loop_info.h"

class CXa2;
class SoundReport;
class System;

// Reads the ".sli" loop file at `path` into `info`; a missing file puts the not-found box
// in the report and returns false.
bool ReadLoopFile(std::u16string_view path, LoopInfo& info, SoundReport& report);

class CLoadSnd {
 public:
  CLoadSnd(CXa2* audio, System* system) : audio_(audio), system_(system) {}
  virtual ~CLoadSnd() = default;

  // Reads loopStart[n] and loopLength[n] from the ".sli" file at `path`. A missing file
  // shows the not-found box and returns false.
  bool ReadLoopInfo(int n, std::u16string_view path);
  // The music voice and the 64 music buffers.
  bool CreateBgmVoice();
  // Starts the music thread; "スレッドの生成に失敗" titled "Error" when it cannot.
  bool StartStreamThread();

 private:
  CXa2* audio_;
  System* system_;
};

// The music thread's entry: runs the music thread of `audio`.
void StreamThreadProc(CXa2* audio);
