// Font lookup through fontconfig: the game's own font file joins the application fonts,
// and face names become files.
#include "platform/font/font_files.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/font/font.h"
#include "platform/path.h"

namespace platform {

namespace {

// fontconfig is set up on first use and shut down at exit, so its caches are freed.
void EnsureFontconfig() {
  static const bool ready = [] {
    const bool initialised = FcInit() == FcTrue;
    if (initialised) std::atexit([] { FcFini(); });
    return initialised;
  }();
  (void)ready;
}

std::vector<std::string>& AddedFiles() {
  static std::vector<std::string> files;
  return files;
}

// Face name -> the file and face index it resolved to. A lookup costs a fontconfig match
// (most of a typewriter character's time), so each name is looked up once; adding or
// removing a font file forgets the answers.
struct ResolvedFace {
  std::string file;
  int faceIndex = 0;
};
std::map<std::u16string, ResolvedFace>& ResolvedFaces() {
  static std::map<std::u16string, ResolvedFace> faces;
  return faces;
}

const FcChar8* AsFc(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

// The file of the best match for a pattern whose family list contains family (any family
// when family is empty). Empty when no such face is installed.
std::string MatchFamily(const std::string& family, const char* language, int& faceIndex) {
  EnsureFontconfig();
  FcPattern* pattern = FcPatternCreate();
  if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, AsFc(family));
  if (language != nullptr) {
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language));
    FcPatternAddLangSet(pattern, FC_LANG, languages);
    FcLangSetDestroy(languages);
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::string file;
  if (match == nullptr) return file;
  bool familyFound = family.empty();
  FcChar8* value = nullptr;
  for (int i = 0; !familyFound && FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    familyFound = family == reinterpret_cast<const char*>(value);
  }
  if (familyFound && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) {
    file = reinterpret_cast<const char*>(value);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex) != FcResultMatch) faceIndex = 0;
  }
  FcPatternDestroy(match);
  return file;
}

}  // namespace

bool AddFontFile(std::u16string_view path) {
  // fontconfig and FreeType open the file themselves: only a regular file is handed over.
  if (!FileExists(path)) return false;
  EnsureFontconfig();
  std::string native = NativePath(path);
  if (FcConfigAppFontAddFile(nullptr, AsFc(native)) != FcTrue) return false;
  AddedFiles().push_back(native);
  ResolvedFaces().clear();
  return true;
}

void RemoveFontFile(std::u16string_view path) {
  EnsureFontconfig();
  std::string native = NativePath(path);
  auto& files = AddedFiles();
  std::erase(files, native);
  // fontconfig forgets application fonts all at once; keep the others.
  FcConfigAppFontClear(nullptr);
  for (const std::string& file : files) FcConfigAppFontAddFile(nullptr, AsFc(file));
  ResolvedFaces().clear();
}

namespace font {

namespace {

std::string LookUpFaceFile(std::u16string_view faceName, int& faceIndex) {
  faceIndex = 0;
  std::string name = ToUtf8(faceName);
  std::string file = name.empty() ? MatchFamily("", "ja", faceIndex)  // the system's default
                                  : MatchFamily(name, nullptr, faceIndex);
  if (!file.empty()) return file;
  // No such face here: the game's own VL Gothic, from its file when it was added.
  for (const std::string& added : AddedFiles()) {
    faceIndex = 0;
    return added;
  }
  file = MatchFamily("VL Gothic", nullptr, faceIndex);
  if (!file.empty()) return file;
  return MatchFamily("", "ja", faceIndex);
}

}  // namespace

std::string ResolveFaceFile(std::u16string_view faceName, int& faceIndex) {
  auto& faces = ResolvedFaces();
  auto found = faces.find(std::u16string(faceName));
  if (found == faces.end()) {
    ResolvedFace face;
    face.file = LookUpFaceFile(faceName, face.faceIndex);
    found = faces.emplace(std::u16string(faceName), std::move(face)).first;
  }
  faceIndex = found->second.faceIndex;
  return found->second.file;
}

std::string GameFaceFile(int& faceIndex) {
  faceIndex = 0;
  for (const std::string& added : AddedFiles()) return added;
  return MatchFamily("", "ja", faceIndex);
}

}  // namespace font

}  // namespace platform
