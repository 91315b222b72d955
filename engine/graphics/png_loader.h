// Decodes the game's PNG textures (palette and RGB, up to 512 x 512, up to 8 bits a sample)
// into a renderer slot.
#pragma once

#include <string_view>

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

// The messages of the PNG loader (each shown after the path and a space, titled "Message").
inline constexpr std::u16string_view kMessageTitle = u"Message";
inline constexpr std::u16string_view kFileNotFound = u"ファイルが見つかりません";
inline constexpr std::u16string_view kPngReadStructFailed = u"PNG構造体を作成出来ません";
inline constexpr std::u16string_view kPngInfoStructFailed = u"PNG構造体を初期化出来ません";
inline constexpr std::u16string_view kPngTooManyColors = u"色数が多すぎます";
inline constexpr std::u16string_view kPngUnsupportedType = u"このパレットタイプには対応していません";
inline constexpr std::u16string_view kPngTooLarge = u"画像が512 x 512より大きいため読み込めません";
inline constexpr std::u16string_view kPngCorrupt = u"PNGファイルが壊れています";
inline constexpr std::u16string_view kTextureFailed = u"テクスチャを作成出来ません";
