#include "world/textures/texture_set.h"

#include <algorithm>
#include <string>

#include "engine/data_path.h"
#include "engine/graphics/font_texture.h"
#include "engine/graphics/png_loader.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/messages.h"
#include "engine/system.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "world/map_scene_entity.h"

namespace {

constexpr int kLastPassStep = 95;
constexpr int kPassStepsWithTenSlots = 42;  // steps 0..41 load slots 10s..10s+9
constexpr std::u16string_view kEmptySlotName = u"null0000.png";
constexpr int kLeaderSheetRowBase = 24;   // the field sheet of character c is named by row 24 + c

void CopyRow(FileNameRow& target, const FileNameRow& source) {
  for (size_t i = 0; i < std::size(target.text); ++i) target.text[i] = source.text[i];
}

bool IsEmptySlotName(std::u16string_view name) { return name.empty() || name == kEmptySlotName; }

}  // namespace



const FileNameRow& CReSur::MasterRow(int slot) const {
  if (slot < kMapTextureFirst) return mapScene_->textureNames[slot];
  if (slot < kCommonTextureFirst) return mapScene_->mapTextureNames[slot - kMapTextureFirst];
  return mapScene_->commonTextureNames[slot - kCommonTextureFirst];
}

bool CReSur::LoadNamed(int slot, std::u16string_view name, Report how) {
  if (IsEmptySlotName(name)) return true;
  const std::u16string path = system_ != nullptr ? DataFilePath(*system_, name) : std::u16string(name);
  const bool report = how == Report::kOncePerPass ? graphics_->textureSet.failedThisPass.count(path) == 0 : how == Report::kYes;
  // Names come from data files: they must stay inside the data directory.
  if (!platform::IsContainedRelativeName(name)) {
    if (report) {
      platform::Current().ShowMessageBox(path + u" " + std::u16string(kMsgFileNotFound), kTitleMessage);
    }
    if (how == Report::kOncePerPass) graphics_->textureSet.failedThisPass.insert(path);
    return false;
  }
  CLoadTex loader(graphics_);
  loader.SetReportFailures(report);
  if (loader.LoadPng(slot, path)) return true;
  if (how == Report::kOncePerPass) graphics_->textureSet.failedThisPass.insert(path);
  return false;
}

void CReSur::MakeGlyphPage(int page) {
  const int glyphFont = system_ != nullptr ? system_->glyphFont : 0;
  CFontDX font(graphics_, system_, mapScene_->glyphCodes);
  const int slot = TEX_GLYPH_PAGE + page;
  if (glyphFont == 0) {
    font.MakeTextPage(28, 18, 0, slot);
  } else if (glyphFont == 1) {
    font.MakeTextPage(26, 9, 1, slot);
  } else {
    font.MakeTextPage(20, 10, 0, slot);
  }
}

bool CReSur::Reload(int type) {
  if (graphics_ == nullptr || mapScene_ == nullptr) return false;
  SceneState& scene = mapScene_->scene;
  bool ok = RefillIfLost();
  if (scene.reloadPending == 1 && type == 0) {
    if (graphics_->textureSet.passStep > kLastPassStep) {
      graphics_->textureSet.passStep = kLastPassStep + 1;
      scene.reloadPending = 0;
      return ok;
    }
    ok = RunPassStep() && ok;
  }
  if (!ok) return false;
  if (scene.reloadPending == 0) {
    if (type == 2 && !ReloadChanged(kMapTextureFirst, kMapTextureLast)) return false;
    if (type == 3 && !ReloadChanged(kCommonTextureFirst, kCommonTextureLast)) return false;
  }
  return LoadLeaderSheet();
}

// One step s: PNG slots 10s..10s+9 (s <= 41) or 420..423 (s = 42), then glyph page s. A
// failing file is reported once: the step still finishes and the pass moves on.
bool CReSur::RunPassStep() {
  const int step = graphics_->textureSet.passStep;
  if (step == 0) graphics_->textureSet.failedThisPass.clear();
  int first = 0, last = -1;
  if (step < kPassStepsWithTenSlots) {
    first = 10 * step;
    last = first + 9;
  } else if (step == kPassStepsWithTenSlots) {
    first = 420;
    last = 423;
  }
  bool ok = true;
  for (int slot = first; slot <= last; ++slot) {
    graphics_->ReleaseTexture(slot);
    CopyRow(mapScene_->loadedTextureNames[slot], MasterRow(slot));
    if (!LoadNamed(slot, mapScene_->loadedTextureNames[slot].Name())) ok = false;
    platform::Current().SleepMs(0);
  }
  if (system_ != nullptr && system_->glyphFont == 1 && step == 0) {
    CFontDX font(graphics_, system_, mapScene_->glyphCodes);
    font.MakeAsciiSheet(1);
    font.MakeAsciiSheet(2);
  }
  MakeGlyphPage(step);
  graphics_->textureSet.passStep = step + 1;
  return ok;
}

bool CReSur::ReloadChanged(int first, int last) {
  graphics_->textureSet.failedThisPass.clear();
  for (int slot = first; slot <= last; ++slot) {
    FileNameRow& loaded = mapScene_->loadedTextureNames[slot];
    const FileNameRow& master = MasterRow(slot);
    if (master.Name() == loaded.Name()) continue;
    graphics_->ReleaseTexture(slot);
    CopyRow(loaded, master);
    if (!LoadNamed(slot, loaded.Name())) return false;
    platform::Current().SleepMs(0);
  }
  return true;
}

// A re-created device starts with every slot empty: load again what the slots held (the
// named files, the glyph pages made so far, the ASCII sheets); the typewriter's characters
// are made again by the talk window.
bool CReSur::RefillAfterDeviceLoss() {
  graphics_->textureSet.failedThisPass.clear();
  graphics_->ClearTexturesLost();
  const int pagesMade = std::min(graphics_->textureSet.passStep, kGlyphPageCount);
  bool ok = true;
  for (int slot = 0; slot < kNamedTextureSlots; ++slot) {
    const std::u16string_view name = mapScene_->loadedTextureNames[slot].Name();
    const int page = slot - TEX_GLYPH_PAGE;
    if (name.empty() && page >= 0 && page < pagesMade) {
      MakeGlyphPage(page);
    } else if (!LoadNamed(slot, name)) {
      ok = false;
    }
  }
  if (system_ != nullptr && system_->glyphFont == 1 && graphics_->textureSet.passStep > 0) {
    CFontDX font(graphics_, system_, mapScene_->glyphCodes);
    font.MakeAsciiSheet(1);
    font.MakeAsciiSheet(2);
  }
  return ok;
}

bool CReSur::RefillIfLost() {
  return graphics_->texturesLost() ? RefillAfterDeviceLoss() : true;
}

bool CReSur::LoadLeaderSheet() {
  if (graphics_ == nullptr || mapScene_ == nullptr) return false;
  if (!RefillIfLost()) return false;
  const SceneState& scene = mapScene_->scene;
  const int count = std::clamp(scene.partyCount, 0, kPartySize);
  for (int i = 0; i < count; ++i) {
    const int id = scene.partyMembers[i];
    // An id from a save file outside the character table names no sheet.
    if (id < 0 || id >= kCharacterCount || scene.absent[id] != 0) continue;
    FileNameRow& loaded = mapScene_->loadedTextureNames[TEX_FIELD_SHEET];
    const FileNameRow& wanted = MasterRow(kLeaderSheetRowBase + id);
    // The sheet in the slot is kept while it is the one named: the field and title frames
    // ask for it every frame, and decoding the picture again would change nothing.
    if (loaded.Name() == wanted.Name() &&
        (graphics_->HasTexture(TEX_FIELD_SHEET) || IsEmptySlotName(wanted.Name()))) {
      return true;
    }
    graphics_->ReleaseTexture(TEX_FIELD_SHEET);
    CopyRow(loaded, wanted);
    const std::u16string_view name = loaded.Name();
    const Report report = name != graphics_->textureSet.failedLeaderSheet ? Report::kYes : Report::kNo;
    const bool ok = LoadNamed(TEX_FIELD_SHEET, name, report);
    graphics_->textureSet.failedLeaderSheet = ok ? std::u16string() : std::u16string(name);
    return ok;
  }
  return true;
}
