// Loading the texture sets into the renderer's slots: the start-up pass (97 calls), the
// per-map reloads of the scene slots, and the field sheet of the party leader.
#pragma once

#include <string_view>

class CDx_Gr;
class System;
class MapSceneEntity;
struct FileNameRow;

class CReSur {
 public:
  CReSur(CDx_Gr* graphics, System* system, MapSceneEntity* mapScene)
      : graphics_(graphics), system_(system), mapScene_(mapScene) {}
  virtual ~CReSur() = default;

  // Every call first fills all slots again when the device was made anew since they were
  // filled. Type 0: one step of the start-up pass while reloadPending is set; type 2: the changed map slots 160..183;
  // type 3: the changed scene slots 184..543. Then the leader sheet. False when a texture
  // failed (its message has been shown).
  bool Reload(int type);
  // Loads slot 184 again from the field sheet of the leading present party member (after
  // filling every slot again when the device was made anew). It runs every frame, so a
  // sheet that keeps failing is reported once, until another file is named or one loads.
  bool LoadLeaderSheet();

 private:
  bool RunPassStep();
  bool ReloadChanged(int first, int last);
  bool RefillAfterDeviceLoss();
  // A device made anew since the slots were filled (also after a hung device, which the
  // frame loop re-creates without a pass): fill them again first.
  bool RefillIfLost();
  // How a file that fails is reported: once in a texture pass, or (the leader sheet, which
  // keeps its own account) as the caller says.
  enum class Report { kOncePerPass, kYes, kNo };
  // Loads the file a name row names into slot; an empty row or "null0000.png" leaves the
  // slot empty.
  bool LoadNamed(int slot, std::u16string_view name, Report report = Report::kOncePerPass);
  void MakeGlyphPage(int page);
  const FileNameRow& MasterRow(int slot) const;

  CDx_Gr* graphics_;
  System* system_;
  MapSceneEntity* mapScene_;
};
