// Every fixed text the game shows in a message box, and the two box titles. A file message
// is "<full path> <text>" (see CLoadFile::ShowFileMessage).
#pragma once

// Box titles: "Message" for missing files and start-up failures, "Error" for save, thread
// and texture-step failures.
inline constexpr char16_t kTitleMessage[] = u"Message";
inline constexpr char16_t kTitleError[] = u"Error";

// Start-up and frame loop.
inline constexpr char16_t kMsgWindowFailed[] = u"ウィンドウ作成に失敗しました。";
inline constexpr char16_t kMsgGraphicsFailed[] = u"DirectGraphicsの初期化に失敗しました。";
inline constexpr char16_t kMsgAudioFailed[] = u"XAudio2の初期化に失敗しました。";
inline constexpr char16_t kMsgGameInitFailed[] = u"ゲームの初期化に失敗しました。";
inline constexpr char16_t kMsgDeviceFailed[] = u"失敗しました。";
// Ours: a settings file that could not be written at exit.
inline constexpr char16_t kMsgSettingsWriteFailed[] = u"設定ファイルを書き込めませんでした。";
inline constexpr char16_t kMsgThreadFailed[] = u"スレッドの生成に失敗";
// Ours: the game's folder cannot serve (its name has bytes that are no UTF-8 or a "\";
// its path, or the data folder's, after the path, is longer than the game keeps).
inline constexpr char16_t kMsgFolderNameUnusable[] =
    u"ゲームのフォルダ名に使えない文字（UTF-8でない文字、または「\\」）があります。";
inline constexpr char16_t kMsgFolderPathTooLong[] = u"フォルダのパスが長すぎます。";
// Ours: no face can draw the game's text (after the path of the game's font file, which is
// missing or damaged while the system has no font either).
inline constexpr char16_t kMsgNoUsableFont[] = u"使えるフォントがありません";

// The data load's steps: the texture list, the two scene lists, the texture pass.
inline constexpr char16_t kMsgTextureListFailed[] = u"失敗しました。1";
inline constexpr char16_t kMsgSceneList1Failed[] = u"失敗しました。2";
inline constexpr char16_t kMsgSceneList2Failed[] = u"失敗しました。3";
inline constexpr char16_t kMsgTexturePassFailed[] = u"失敗しました。4";

// Files (after the file's full path).
inline constexpr char16_t kMsgFileNotFound[] = u"ファイルが見つかりません";
inline constexpr char16_t kMsgBadData[] = u"データが正しくありません";
// A map file whose size in cells does not fit the file (or passes the limit).
inline constexpr char16_t kMsgMapSizeMismatch[] = u"マップの大きさがファイルと合いません";
// Ours: a file-name row that would leave the data folder.
inline constexpr char16_t kMsgNameOutsideData[] = u"データ外のファイル名があります";
inline constexpr char16_t kMsgCannotWrite[] = u"書き込めません。";
// The field menu's save page, after the writer's own box.
inline constexpr char16_t kMsgSaveFailed[] = u"書き込みに失敗しました。";
// Ours: a save file that holds values out of range.
inline constexpr char16_t kMsgSaveDamaged[] = u"セーブデータが壊れています";

// PNG textures (after the file's full path).
inline constexpr char16_t kMsgPngReadStructFailed[] = u"PNG構造体を作成出来ません";
inline constexpr char16_t kMsgPngInfoStructFailed[] = u"PNG構造体を初期化出来ません";
inline constexpr char16_t kMsgPngTooManyColors[] = u"色数が多すぎます";
inline constexpr char16_t kMsgPngUnsupportedType[] = u"このパレットタイプには対応していません";
inline constexpr char16_t kMsgPngTooLarge[] = u"画像が512 x 512より大きいため読み込めません";
inline constexpr char16_t kMsgPngCorrupt[] = u"PNGファイルが壊れています";
inline constexpr char16_t kMsgTextureFailed[] = u"テクスチャを作成出来ません";

// Ours: a battle's troop, or monsters of it, outside their tables (after "編成 n" or
// "編成 n の魔物 m, ..."); the battle is fought without them.
inline constexpr char16_t kMsgTroopNotInTable[] = u" は編成表にありません";
inline constexpr char16_t kMsgMonsterNotInTable[] = u" は魔物表にありません";
