// CDungeon: the area set-up after every map change. Sets the area's encounters and battle
// background, switches the music (from its beginning when it changed or a restart was
// asked), fades the screen in and gives control back. Built on the stack; owns nothing.
#pragma once

#include "world/records.h"

class CDungeon {
 public:
  explicit CDungeon(const Records& records) : records_(records) {}
  virtual ~CDungeon() = default;

  int PlayAreaBgm(unsigned mapNumber);
  int RestartBgm(int musicNumber);

 private:
  Records records_;
};
