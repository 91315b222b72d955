// Texts of the start-up and frame-loop message boxes.
#pragma once

inline constexpr char16_t kTitleMessage[] = u"Message";
inline constexpr char16_t kTitleError[] = u"Error";
inline constexpr char16_t kMsgWindowFailed[] = u"ウィンドウ作成に失敗しました。";
inline constexpr char16_t kMsgGraphicsFailed[] = u"DirectGraphicsの初期化に失敗しました。";
inline constexpr char16_t kMsgAudioFailed[] = u"XAudio2の初期化に失敗しました。";
inline constexpr char16_t kMsgGameInitFailed[] = u"ゲームの初期化に失敗しました。";
inline constexpr char16_t kMsgDeviceFailed[] = u"失敗しました。";
// Ours: a settings file that could not be written at exit.
inline constexpr char16_t kMsgSettingsWriteFailed[] = u"設定ファイルを書き込めませんでした。";
