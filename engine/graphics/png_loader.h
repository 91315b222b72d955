// Decodes the game's PNG textures (palette and RGB, up to 512 x 512, up to 8 bits a sample)
// into a renderer slot.
#pragma once

#include <string_view>

#include "engine/messages.h"

class CDx_Gr;

class CLoadTex {
 public:
  explicit CLoadTex(CDx_Gr* graphics) : graphics_(graphics) {}
  virtual ~CLoadTex() = default;

  // Decodes the PNG at path into slot (the caller has released it). On failure a
  // message box names the file and the reason, and the result is false.
  bool LoadPng(int slot, std::u16string_view path);
  // Off: a failure returns false without its message (for a file already reported).
  void SetReportFailures(bool report) { reportFailures_ = report; }

 private:
  void Report(std::u16string_view path, std::u16string_view message) const;

  CDx_Gr* graphics_;
  bool reportFailures_ = true;
  int bitDepth_ = 16;
};

