/*
 * Drives the game's shell through start, frame loop and shutdown on a simulated host, with the
 * graphics, sound, font and data services replaced by recorders. A test first sets the results it
 * wants in the fakes and the host, then builds the shell from them, starts it and steps it frame
 * by frame. Afterwards it compares the log of service calls, the message boxes, the simulated
 * clocks and the files left in a temporary folder. The shell keeps calling back into the fixture's
 * fakes while it lives, so tests can change a result or a hook between frames. Cases that share
 * one fixture reset the fakes and drop the shell between rounds, because call counts and the
 * instance lock would otherwise carry over.
 */
#include "game/shell/shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/random/random.h"
#include "engine/system.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_host.h"
#include "tests/engine/test_folder.h"
#include "game/game.h"
#include "world/map_scene_entity.h"

namespace {

using platform::HeadlessHost;
using platform::Message;
using platform::MessageKind;

constexpr int kNoState = 2;  // a state that runs no frame: the loop alone is measured

// Stand-ins for the renderer, sound, fonts and data load: they record what the shell asked
// for and give the results a test sets.
struct Fakes {
  // Service calls in the order they came, for tests of order as well as of number. Rendering,
  // device checks, save loads, font checks and state frames are left out, so they don't appear in
  // expected lists.
  std::vector<std::string> calls;
  bool initResult = true;
  int initFailsFromCall = 0;  // 0: never; n: the n-th Init and later fail
  int initCalls = 0;
  AudioStart audioResult = AudioStart::kOk;
  bool realAudio = false;  // the game's own sound start on the host's output
  bool loadResult = true;
  bool throwOnLoad = false;
  bool reloadResult = true;
  bool fontUsable = true;
  DeviceStatus device = DeviceStatus::kOk;
  int failingSaveSlot = -1;
  std::vector<int> loadedSlots;
  int renders = 0;
  int stateFrames = 0;
  std::function<void(Game&, int)> onStateFrame;
  std::function<void(Game&)> onRender;

  // Compares whole entries: the font calls are logged with their path, so asking for "addFont"
  // alone counts none of them.
  int Count(const std::string& name) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
  }

  // The lambdas hold a pointer to this object, not copies of its fields. It must therefore outlive
  // the Shell, and a field set after the Shell was made still takes effect. Assigning a new Fakes
  // over the old one keeps the address and so keeps the lambdas valid.
  ShellServices Services() {
    ShellServices s;
    s.initGraphics = [this](Game&) {
      calls.push_back("initGraphics");
      ++initCalls;
      // With initFailsFromCall at 2 the call made by Start succeeds and the first re-creation of
      // the device fails.
      if (initFailsFromCall != 0 && initCalls >= initFailsFromCall) return false;
      return initResult;
    };
    s.render = [this](Game& g) {
      ++renders;
      if (onRender) onRender(g);
      return true;
    };
    s.checkDevice = [this](Game&) { return device; };
    s.releaseGraphics = [this](Game&) { calls.push_back("releaseGraphics"); };
    s.resetGraphicsPointers = [this](Game&) { calls.push_back("resetGraphicsPointers"); };
    s.reloadTextures = [this](Game&) {
      calls.push_back("reloadTextures");
      return reloadResult;
    };
    s.startAudio = [this](Game& g) {
      calls.push_back("startAudio");
      // With realAudio set, the result comes from the game's own start code on the headless output
      // and audioResult is ignored.
      return realAudio ? g.audio->Start() : audioResult;
    };
    s.rearmEffects = [this](Game&) { calls.push_back("rearmEffects"); };
    s.releaseAudio = [this](Game& g) {
      // The music thread is told to stop before anything is released.
      EXPECT_EQ(g.system->streamStop.load(), 1);
      calls.push_back("releaseAudio");
    };
    s.closeMusicSlots = [this](Game&) { calls.push_back("closeMusicSlots"); };
    s.loadGameData = [this](Game&) {
      calls.push_back("loadGameData");
      if (throwOnLoad) throw std::bad_alloc();
      return loadResult;
    };
    s.loadSaveFile = [this](Game&, std::u16string_view, int slot) {
      // Slots count from 0: the test that writes save0003.dat makes slot 2 fail.
      loadedSlots.push_back(slot);
      return slot != failingSaveSlot;
    };
    s.addFontFile = [this](std::u16string_view path) {
      calls.push_back("addFont " + platform::ToUtf8(path));
      return true;
    };
    s.removeFontFile = [this](std::u16string_view path) {
      calls.push_back("removeFont " + platform::ToUtf8(path));
    };
    s.canDrawText = [this](Game&) { return fontUsable; };
    s.runStateFrame = [this](Game& g, int state) {
      // Counted before the hook runs, so a hook sees 1 during the first state frame.
      ++stateFrames;
      if (onStateFrame) onStateFrame(g, state);
    };
    return s;
  }
};

class ShellTest : public ::testing::Test {
 public:
  void SetUp() override {
    HeadlessHost::ClearOtherInstances();
    // Install takes ownership of the host, so the plain pointer is taken before the move. It stays
    // usable until TearDown puts the previous host back.
    auto host = std::make_unique<HeadlessHost>();
    host_ = host.get();
    host_->SetExecutableDir(folder_.GamePath());
    previous_ = platform::Install(std::move(host));
    folder_.WriteDirTxt(u"data\\");
  }
  void TearDown() override {
    // The shell goes first, while the headless host is still installed; its destructor would
    // otherwise run against the previous host.
    shell_.reset();
    platform::Install(std::move(previous_));
    // The simulated lock is static and outlives the host object, so it is cleared here to keep it
    // from refusing the start in a later test.
    HeadlessHost::ClearOtherInstances();
  }

  Shell& MakeShell() {
    // The new Shell is constructed before the assignment destroys the old one. Tests that start
    // several shells in a loop reset shell_ first, so that two are not alive together.
    shell_ = std::make_unique<Shell>(fakes_.Services());
    return *shell_;
  }
  // A started shell whose frames run no state, with the given pacing.
  Shell& StartPaced(int timerMode, int framePatternMode) {
    Shell& shell = MakeShell();
    // EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function that
    // returns void.
    EXPECT_TRUE(shell.Start());
    System& sys = *game().system;
    sys.timerMode = timerMode;
    sys.framePatternMode = framePatternMode;
    // Set after Start, which creates the game. The state hook is still called for this state, with
    // its number.
    game().mapScene->scene.gameState = kNoState;
    return shell;
  }
  // The game of the shell made last, while it has one.
  Game& game() { return *shell_->game(); }
  void RunFrames(int count) {
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    for (int i = 0; i < count; ++i) ASSERT_TRUE(shell_->RunFrame()) << "frame " << i;
  }
  std::vector<std::u16string> MessageTexts() const {
    std::vector<std::u16string> texts;
    for (const auto& box : host_->messageBoxes()) texts.push_back(box.text);
    return texts;
  }

  TestFolder folder_;
  HeadlessHost* host_ = nullptr;
  std::unique_ptr<platform::Host> previous_;
  Fakes fakes_;
  std::unique_ptr<Shell> shell_;
};

// --- start-up and exit -------------------------------------------------------

TEST_F(ShellTest, EscClosesTheWindowAndTheSettingsAreWritten) {
  Shell& shell = MakeShell();
  ASSERT_TRUE(shell.Start());
  EXPECT_TRUE(host_->HasWindow());
  EXPECT_EQ(host_->currentDir(), folder_.GamePath());
  EXPECT_TRUE(host_->screenSaverInhibited());
  EXPECT_EQ(std::u16string(game().system->dataDir), folder_.GamePath() + u"data\\");
  // Hidden here so that the later check proves that closing the window brings the cursor back.
  host_->ShowCursor(false);

  host_->PostMessage({MessageKind::kKeyDown, platform::kVkEscape});
  RunFrames(3);  // Esc -> close command, close -> window destroyed, destroy -> quit posted
  EXPECT_FALSE(host_->HasWindow());
  EXPECT_TRUE(host_->cursorShown());
  EXPECT_FALSE(shell.RunFrame());  // the quit message ends the loop
  EXPECT_EQ(shell.Shutdown(), 0);
  EXPECT_EQ(shell_->game(), nullptr);
  EXPECT_FALSE(host_->screenSaverInhibited());
  EXPECT_TRUE(host_->messageBoxes().empty());

  // The file did not exist before, so its presence shows that Shutdown wrote it.
  EXPECT_EQ(folder_.Read("Game.ini").size(), 40u);
  // UTF-16 little-endian: the mark FF FE, then two bytes per character, so the five characters of
  // "data\" make 12 bytes in all. The name is kept relative, though dataDir holds the full path.
  const std::vector<uint8_t> dirTxt = {0xFF, 0xFE, 'd', 0, 'a', 0, 't', 0, 'a', 0, '\\', 0};
  EXPECT_EQ(folder_.Read("dir.txt"), dirTxt);
  // The three rearmEffects belong to the three full frames; the fourth RunFrame, which meets the
  // quit message, adds none. The font is removed before the releases, and the music slots are
  // closed last.
  EXPECT_EQ(fakes_.calls, (std::vector<std::string>{
                              "addFont " + platform::ToUtf8(folder_.GamePath()) +
                                  "data\\VLGothic\\VL-Gothic-Regular.ttf",
                              "initGraphics", "startAudio", "loadGameData",
                              "rearmEffects", "rearmEffects", "rearmEffects",
                              "removeFont " + platform::ToUtf8(folder_.GamePath()) +
                                  "data\\VLGothic\\VL-Gothic-Regular.ttf",
                              "releaseAudio", "releaseGraphics", "closeMusicSlots"}));
}

TEST_F(ShellTest, SecondInstanceExitsWheneverTheLockIsHeld) {
  // A first copy holds the lock, whether or not its window exists yet.
  HeadlessHost::SimulateOtherInstance(u"Tesvi");
  // The refusal is reported on stderr and not in a message box, so the output has to be captured
  // before Start.
  testing::internal::CaptureStderr();
  Shell& shell = MakeShell();
  EXPECT_FALSE(shell.Start());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("already running"), std::string::npos);
  EXPECT_EQ(shell.exitCode(), kExitFailedStart);
  EXPECT_EQ(shell_->game(), nullptr);
  EXPECT_FALSE(host_->HasWindow());
  // Not even closeMusicSlots is logged, unlike in other failed starts: the lock is tested before
  // there is anything to clean up.
  EXPECT_TRUE(fakes_.calls.empty());
  EXPECT_TRUE(host_->messageBoxes().empty());
  EXPECT_FALSE(folder_.Exists("Game.ini"));

  HeadlessHost::ClearOtherInstances();
  // Once the lock is gone a new Shell starts on the same host, so the refused one left nothing
  // behind that blocks it.
  Shell& second = MakeShell();
  EXPECT_TRUE(second.Start());
  EXPECT_TRUE(host_->HasWindow());
}

TEST_F(ShellTest, LeftoversOfCutShortWritesAreRemovedAtStart) {
  // A leftover is known by its full pattern: one of the game's file names, ".tmp", and possibly
  // more characters. Save 16 is removed and save 17 is kept, which pins the upper end of the save
  // numbers.
  for (const char* name : {"Game.ini.tmp", "dir.txt.tmpQ1w2E3", "save0016.dat.tmpabcdef", "notes.txt.tmp",
                           "save0017.dat.tmp"}) {
    folder_.Write(name, {1});
  }
  ASSERT_TRUE(MakeShell().Start());
  EXPECT_FALSE(folder_.Exists("Game.ini.tmp"));
  EXPECT_FALSE(folder_.Exists("dir.txt.tmpQ1w2E3"));
  EXPECT_FALSE(folder_.Exists("save0016.dat.tmpabcdef"));
  EXPECT_TRUE(folder_.Exists("notes.txt.tmp"));  // not a file of the game's
  EXPECT_TRUE(folder_.Exists("save0017.dat.tmp"));
}

// A cut folder path would make the game read and write files of another folder: the game's
// folder, or the data folder named by "dir.txt" inside it, longer than the game keeps.
TEST_F(ShellTest, AFolderPathThatDoesNotFitEndsTheStartBeforeAnyFileIsTouched) {
  struct Case {
    size_t folderLength;
    std::u16string dirTxt;
    size_t namedLength;  // of the path the message names
  };
  // In the first case the game's folder alone is too long: 600 characters and a slash make 601. In
  // the second the folder's 501 still pass, but the 60 from dir.txt bring the data folder to 561.
  const Case cases[] = {{600, u"data\\", 601}, {500, std::u16string(60, u'y'), 561}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folderLength);
    TestFolder root;
    std::filesystem::path deep = root.path();
    // A step adds a separator and at most 100 characters, and the last one is trimmed so that the
    // length comes out exact. From a root of 20 characters the lengths run 121, 222, 323, 424, 525
    // and, with 74 characters, 600. One name of 600 would be more than common file systems accept.
    while (deep.string().size() < c.folderLength) {
      deep /= std::string(std::min<size_t>(100, c.folderLength - deep.string().size() - 1), 'd');
    }
    std::filesystem::create_directories(deep);
    const std::u16string exeDir = platform::FromUtf8(deep.string() + "/");
    std::vector<uint8_t> dirTxt = {0xFF, 0xFE};
    // A zero high byte is enough because the names used here are plain ASCII.
    for (const char16_t ch : c.dirTxt) dirTxt.insert(dirTxt.end(), {static_cast<uint8_t>(ch), 0});
    // Write takes a name relative to the root folder, so the root and the separator after it are
    // cut off.
    root.Write((deep / "dir.txt").string().substr(root.path().string().size() + 1), dirTxt);
    host_->SetExecutableDir(exeDir);
    host_->ClearMessageBoxes();
    fakes_ = Fakes();
    Shell& shell = MakeShell();
    EXPECT_FALSE(shell.Start());
    EXPECT_EQ(shell.exitCode(), kExitFailedStart);
    ASSERT_EQ(MessageTexts().size(), 1u);
    // Cutting to namedLength gives the path that failed: 601 leaves the game's folder without
    // "data\", while 561 keeps folder and data name together.
    EXPECT_EQ(MessageTexts()[0], (exeDir + c.dirTxt).substr(0, c.namedLength) + u" フォルダのパスが長すぎます。");
    EXPECT_EQ(fakes_.calls, std::vector<std::string>{"closeMusicSlots"});  // nothing was started
    shell_.reset();
    // The search covers the whole tree, since a shortened path would land in one of the parent
    // folders. Comparing only the beginnings of the names also catches temporary files such as
    // "Game.ini.tmp".
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path())) {
      EXPECT_NE(entry.path().filename().string().substr(0, 8), "Game.ini") << entry.path();
      EXPECT_NE(entry.path().filename().string().substr(0, 9), "save0001.") << entry.path();
    }
    HeadlessHost::ClearOtherInstances();
  }
}

// Memory running out anywhere in the run ends it with a message and a failing exit code;
// the settings files of the last good run stay as they were.
TEST_F(ShellTest, OutOfMemoryEndsTheRunWithAMessageAndLeavesTheSettingsAlone) {
  struct Case {
    const char* name;
    std::function<void(Fakes&)> arrange;
  };
  const Case cases[] = {
      {"during the data load", [](Fakes& f) { f.throwOnLoad = true; }},
      {"in a frame", [](Fakes& f) { f.onStateFrame = [](Game&, int) { throw std::bad_alloc(); }; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakes_ = Fakes();
    c.arrange(fakes_);
    // A fill the game would not write by itself, so that any rewrite of the file shows in the
    // comparison below.
    folder_.Write("Game.ini", std::vector<uint8_t>(40, 7));
    testing::internal::CaptureStderr();
    // RunGame makes its own shell from the services and runs it to the end, so shell_ is not used
    // and the result is the process exit code.
    const int code = RunGame(fakes_.Services());
    const std::string errors = testing::internal::GetCapturedStderr();
    // Differs from the 1 of a failed start, even when the memory runs out while the data is still
    // loading in Start.
    EXPECT_EQ(code, 2);
    EXPECT_NE(errors.find("Out of memory"), std::string::npos) << errors;
    EXPECT_EQ(folder_.Read("Game.ini"), std::vector<uint8_t>(40, 7));
    EXPECT_EQ(fakes_.Count("closeMusicSlots"), 1);  // the clean-up ran
    HeadlessHost::ClearOtherInstances();
  }
}

// One way for Start to fail. A leading "*" in a message stands for the game's folder, which is
// known only when the test runs.
struct StartFailureCase {
  const char* name;
  std::function<void(ShellTest&, Fakes&, HeadlessHost&)> arrange;
  std::vector<std::u16string> messages;
  std::vector<std::string> releases;  // what Cleanup released, in order
};

TEST_F(ShellTest, FailedStartsEndTheRunReleasingOnlyWhatWasCreated) {
  // The release lists show how far the start came. Graphics and sound are released even when their
  // own start failed, as long as it was attempted, but kUnavailable counts as no sound at all and
  // leaves nothing to release.
  const StartFailureCase cases[] = {
      {"no dir.txt", [](ShellTest& t, Fakes&, HeadlessHost&) {
         std::filesystem::remove(t.folder_.path() / "dir.txt");
       }, {}, {"closeMusicSlots"}},
      {"unreadable save", [](ShellTest& t, Fakes& f, HeadlessHost&) {
         // The file stays in the folder for the later cases; they pass this point because the new
         // Fakes lets every slot load again.
         t.folder_.Write("save0003.dat", {1});
         f.failingSaveSlot = 2;
       }, {}, {"closeMusicSlots"}},
      {"no window", [](ShellTest&, Fakes&, HeadlessHost& h) { h.FailWindowCreation(true); },
       {u"ウィンドウ作成に失敗しました。"}, {"closeMusicSlots"}},
      {"folder name the game cannot use", [](ShellTest&, Fakes&, HeadlessHost& h) { h.SetExecutableDir(u""); },
       {u"ゲームのフォルダ名に使えない文字（UTF-8でない文字、または「\\」）があります。"}, {"closeMusicSlots"}},
      {"no usable font", [](ShellTest&, Fakes& f, HeadlessHost&) { f.fontUsable = false; },
       {u"*data\\VLGothic\\VL-Gothic-Regular.ttf 使えるフォントがありません"}, {"closeMusicSlots"}},
      {"no graphics device", [](ShellTest&, Fakes& f, HeadlessHost&) { f.initResult = false; },
       {u"DirectGraphicsの初期化に失敗しました。"}, {"releaseGraphics", "closeMusicSlots"}},
      {"no output device", [](ShellTest&, Fakes& f, HeadlessHost&) {
         f.audioResult = AudioStart::kMasteringFailed;
       }, {u"XAudio2の初期化に失敗しました。"}, {"releaseAudio", "releaseGraphics", "closeMusicSlots"}},
      {"data load", [](ShellTest&, Fakes& f, HeadlessHost&) { f.loadResult = false; },
       {u"ゲームの初期化に失敗しました。"}, {"releaseAudio", "releaseGraphics", "closeMusicSlots"}},
      {"data load, silent", [](ShellTest&, Fakes& f, HeadlessHost&) {
         // Missing sound does not end the start by itself, so the run gets as far as the data load
         // and fails there, without releaseAudio in the list.
         f.loadResult = false;
         f.audioResult = AudioStart::kUnavailable;
       }, {u"ゲームの初期化に失敗しました。"}, {"releaseGraphics", "closeMusicSlots"}},
  };
  for (const StartFailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything an earlier case may have changed is put back before arrange runs: fakes,
    // messages, window failure, dir.txt and the game's folder. The cases therefore need no
    // clean-up of their own.
    fakes_ = Fakes();
    host_->ClearMessageBoxes();
    host_->FailWindowCreation(false);
    folder_.WriteDirTxt(u"data\\");
    host_->SetExecutableDir(folder_.GamePath());
    c.arrange(*this, fakes_, *host_);
    Shell& shell = MakeShell();
    EXPECT_FALSE(shell.Start());
    // Every failed start ends with the one status of a failed start.
    EXPECT_EQ(shell.exitCode(), 1);
    // The game is already gone when Start returns; the clean-up does not wait for Shutdown.
    EXPECT_EQ(shell_->game(), nullptr);
    EXPECT_FALSE(host_->HasWindow());
    EXPECT_FALSE(host_->screenSaverInhibited());
    std::vector<std::u16string> messages = c.messages;
    for (std::u16string& text : messages) {
      if (text.starts_with(u"*")) text = folder_.GamePath() + text.substr(1);  // in the game's folder
    }
    EXPECT_EQ(MessageTexts(), messages);
    for (const auto& box : host_->messageBoxes()) EXPECT_EQ(box.title, u"Message");
    std::vector<std::string> releases;
    for (const std::string& call : fakes_.calls) {
      // Keeps the release calls and closeMusicSlots only. Font and start calls are dropped,
      // because they differ with the point of failure.
      if (call.rfind("release", 0) == 0 || call == "closeMusicSlots") releases.push_back(call);
    }
    EXPECT_EQ(releases, c.releases);
    // The loop must refuse to run after a failed start, when there is no game left for a frame to
    // work on.
    EXPECT_FALSE(shell.RunFrame());
    EXPECT_FALSE(folder_.Exists("Game.ini"));  // a failed start does not write the settings
    shell_.reset();
    HeadlessHost::ClearOtherInstances();
  }
}

TEST_F(ShellTest, SilentStartWhenThereIsNoAudioEngine) {
  fakes_.audioResult = AudioStart::kUnavailable;
  ASSERT_TRUE(MakeShell().Start());
  EXPECT_EQ(game().system->audioUnavailable, 1);
  RunFrames(3);
  // The sound effects are left alone in a silent run, where a run with sound logs one rearmEffects
  // per frame.
  EXPECT_EQ(fakes_.Count("rearmEffects"), 0);
  shell_->Shutdown();
  EXPECT_EQ(fakes_.Count("releaseAudio"), 0);
}

// A machine with a sound system but no sound card: the window opens, no message, silence.
TEST_F(ShellTest, SilentStartWhenTheHostHasNoOutputDevice) {
  fakes_.realAudio = true;
  platform::HeadlessAudioOutput::SetStartFailure(platform::HeadlessAudioOutput::StartFailure::kNoDevice);
  const bool started = MakeShell().Start();
  // The failure setting is static. It is cleared before the ASSERT below can leave the test, or
  // later tests would inherit it.
  platform::HeadlessAudioOutput::SetStartFailure(platform::HeadlessAudioOutput::StartFailure::kNone);
  ASSERT_TRUE(started);
  EXPECT_TRUE(host_->HasWindow());
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(game().system->audioUnavailable, 1);
  // The game's own start code left no engine behind, which is why there is nothing to release at
  // the end.
  EXPECT_FALSE(game().audio->xaudio);
  EXPECT_EQ(fakes_.Count("loadGameData"), 1);
  RunFrames(3);
  EXPECT_EQ(fakes_.Count("rearmEffects"), 0);
  shell_->Shutdown();
  EXPECT_EQ(fakes_.Count("releaseAudio"), 0);
}

// The device is there but does not open: the start ends with the sound message.
TEST_F(ShellTest, AnOutputDeviceThatFailsToOpenEndsTheStart) {
  fakes_.realAudio = true;
  platform::HeadlessAudioOutput::SetStartFailure(platform::HeadlessAudioOutput::StartFailure::kDevice);
  const bool started = MakeShell().Start();
  platform::HeadlessAudioOutput::SetStartFailure(platform::HeadlessAudioOutput::StartFailure::kNone);
  EXPECT_FALSE(started);
  EXPECT_EQ(MessageTexts(), std::vector<std::u16string>{u"XAudio2の初期化に失敗しました。"});
  // Sound is started before the data is loaded, so a failure here spares the load.
  EXPECT_EQ(fakes_.Count("loadGameData"), 0);
}

TEST_F(ShellTest, NoSoundSettingNeverStartsTheAudio) {
  // 40 bytes is the size the game itself writes, as the first test of this file checks.
  std::vector<uint8_t> ini(40, 0);
  ini[21] = 0;  // sound off
  folder_.Write("Game.ini", ini);
  ASSERT_TRUE(MakeShell().Start());
  RunFrames(2);
  shell_->Shutdown();
  EXPECT_EQ(fakes_.Count("startAudio"), 0);
  EXPECT_EQ(fakes_.Count("rearmEffects"), 0);
  EXPECT_EQ(fakes_.Count("releaseAudio"), 0);
}

// --- messages ------------------------------------------------------------------

TEST_F(ShellTest, OneMessageIsHandledPerFrame) {
  ASSERT_TRUE(MakeShell().Start());
  host_->PostMessage({MessageKind::kActivate, 0});
  host_->PostMessage({MessageKind::kActivate, 1});
  host_->PostMessage({MessageKind::kActivate, 0});
  // If a single frame emptied the queue, the last value, 0, would stand after all three frames and
  // the check for 1 would fail. The second frame also shows that an inactive window still takes
  // its messages.
  const int expected[] = {0, 1, 0};
  for (int active : expected) {
    RunFrames(1);
    EXPECT_EQ(game().system->windowActive.load(), active);
  }
  EXPECT_EQ(host_->pendingMessages(), 0u);
}

TEST_F(ShellTest, ClicksAndSystemKeysNeverReachTheWindow) {
  ASSERT_TRUE(MakeShell().Start());
  System& sys = *game().system;
  const Message dropped[] = {
      {MessageKind::kLButtonDown},
      {MessageKind::kSysKeyDown, platform::kVkMenu, {}, true},
      {MessageKind::kSysKeyDown, platform::kVkF10},
  };
  for (const Message& m : dropped) {
    host_->PostMessage(m);
    // A marker behind the message under test: it is handled one frame later, which proves that the
    // dropped message used up a frame's turn.
    host_->PostMessage({MessageKind::kActivate, 0});
    RunFrames(1);
    EXPECT_EQ(sys.windowActive.load(), 1);  // the frame's one message was the dropped one
    RunFrames(1);
    EXPECT_EQ(sys.windowActive.load(), 0);
    // Makes the window active again, so that the next message starts from the same state.
    sys.windowActive = 1;
  }
  host_->PostMessage({MessageKind::kSysKeyDown, platform::kVkEscape, {}, true});  // Alt+Esc
  // Three frames are what a plain Esc needs to destroy the window, so a window that is still there
  // means the key was ignored.
  RunFrames(3);
  EXPECT_TRUE(host_->HasWindow());
}

TEST_F(ShellTest, AltEnterFlipsFullScreenForTheNextStart) {
  ASSERT_TRUE(MakeShell().Start());
  System& sys = *game().system;
  host_->PostMessage({MessageKind::kSysKeyDown, platform::kVkReturn, {}, true});
  RunFrames(1);
  EXPECT_EQ(sys.fullScreen, 1);
  EXPECT_EQ(fakes_.initCalls, 1);  // no device change now
  host_->PostMessage({MessageKind::kSysKeyDown, platform::kVkReturn, {}, true});
  host_->PostMessage({MessageKind::kSysKeyDown, platform::kVkReturn, {}, true});
  RunFrames(2);
  // Two more presses go 1, 0, 1. The setting is a toggle, and the value that counts is the one
  // held at Shutdown.
  EXPECT_EQ(sys.fullScreen, 1);
  shell_->Shutdown();
  // Byte 2 of the settings file holds the full-screen flag.
  EXPECT_EQ(folder_.Read("Game.ini").at(2), 1);
}

TEST_F(ShellTest, DraggingAnEdgeKeepsTheClientAreaAt16To9) {
  ASSERT_TRUE(MakeShell().Start());
  // 1280 x 720 client with the headless 16 x 39 frame; the right edge dragged to 1600.
  host_->PostMessage({MessageKind::kSizing, platform::kEdgeRight, {0, 0, 1616, 759}});
  RunFrames(1);
  // The client width is 1616 - 16 = 1600, its height 1600 * 9 / 16 = 900, and the frame adds 39,
  // giving 939. The width follows the dragged edge and the height is moved to match.
  EXPECT_EQ(host_->windowRect(), (platform::Rect{0, 0, 1616, 939}));
}

// --- pacing --------------------------------------------------------------------

TEST_F(ShellTest, TimerModesPaceTheFrames) {
  struct Case {
    const char* name;
    int timerMode;
    int pattern;
    int frames;
    uint32_t expectedMs;
  };
  // A frame of the patterns lasts 16 or 17 ms, arranged so that three take 50 ms. The 27 frames
  // are nine such groups, 9 * 50 = 450, and 60 short-pattern frames are twenty, 1000 ms. Without a
  // pattern a frame lasts a flat 16 ms, so ten take 160 instead of about 167.
  const Case cases[] = {
      {"27 frames of the full pattern", TIMER_TIMEGETTIME, 2, 27, 450},
      {"two full-pattern cycles", TIMER_TIMEGETTIME, 2, 54, 900},
      {"3 frames of the short pattern", TIMER_TIMEGETTIME, 1, 3, 50},
      {"60 frames of the short pattern", TIMER_TIMEGETTIME, 1, 60, 1000},
      {"no pattern", TIMER_TIMEGETTIME, 0, 1, 16},
      {"no pattern, 10 frames", TIMER_TIMEGETTIME, 0, 10, 160},
      {"sleep timer", TIMER_SLEEP, 2, 10, 160},
      {"no wait", TIMER_NOWAIT, 2, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartPaced(c.timerMode, c.pattern);
    RunFrames(1);  // lines the pattern up with a frame boundary
    // Start every case at the start of a cycle.
    while (shell_->patternIndex() != 0) RunFrames(1);
    const uint32_t start = host_->TimeMs();
    RunFrames(c.frames);
    EXPECT_EQ(host_->TimeMs() - start, c.expectedMs);
    shell_.reset();
  }
}

TEST_F(ShellTest, AnyThreeFramesFromAMultipleOfThreeLast50Ms) {
  StartPaced(TIMER_TIMEGETTIME, 2);
  RunFrames(1);
  while (shell_->patternIndex() != 0) RunFrames(1);
  // Nine groups of three go once through the 27 frames of the full pattern, starting at index 0.
  for (int group = 0; group < 9; ++group) {
    const uint32_t start = host_->TimeMs();
    RunFrames(3);
    EXPECT_EQ(host_->TimeMs() - start, 50u) << "group " << group;
  }
}

TEST_F(ShellTest, TimeGetTimeWaitSleepsOnceToItsDeadlineThenPolls) {
  StartPaced(TIMER_TIMEGETTIME, 2);
  RunFrames(1);
  for (int frame = 0; frame < 27; ++frame) {
    // The host counts sleeps since it was made, so only the difference over one frame tells
    // anything.
    const uint64_t sleeps = host_->sleepCalls();
    const uint32_t start = host_->TimeMs();
    RunFrames(1);
    // 16 or 17 ms in one sleep and one poll, not a zero sleep per millisecond.
    EXPECT_EQ(host_->sleepCalls() - sleeps, 2u) << "frame " << frame;
    EXPECT_GE(host_->TimeMs() - start, 16u);
  }
  // A frame that overran its time does not sleep at all.
  fakes_.onStateFrame = [&](Game&, int) { host_->AdvanceMs(40); };
  // The 40 ms spent in the state hook lie past the 16 or 17 ms deadline, so there is nothing left
  // to wait for and not even the poll is made.
  const uint64_t sleeps = host_->sleepCalls();
  RunFrames(1);
  EXPECT_EQ(host_->sleepCalls(), sleeps);
}

TEST_F(ShellTest, CounterTimerGivesSixtyFramesASecond) {
  StartPaced(TIMER_PERFCOUNTER, 0);
  // Whole-number division: 10,000,000 / 60 gives 166,666 ticks, with the remainder dropped.
  EXPECT_EQ(shell_->ticksPerFrame(), 10'000'000u / 60u);
  RunFrames(1);
  const uint64_t start = host_->PerfCounter();
  RunFrames(60);
  const uint64_t elapsed = host_->PerfCounter() - start;
  // Sixty frames take at least 60 * 166,666 = 9,999,960 ticks. The wait may end a little late but
  // not early, hence a firm lower bound and 12,000 ticks of room above it.
  EXPECT_GE(elapsed, 60u * shell_->ticksPerFrame());
  EXPECT_LE(elapsed, 60u * shell_->ticksPerFrame() + 60u * 200u);  // a poll's worth of slack
}

TEST_F(ShellTest, InactiveWindowWaits16MsInEveryMode) {
  for (int mode : {TIMER_TIMEGETTIME, TIMER_PERFCOUNTER, TIMER_SLEEP}) {
    SCOPED_TRACE(mode);
    StartPaced(mode, 2);
    game().system->windowActive = 0;
    RunFrames(1);
    const uint32_t start = host_->TimeMs();
    RunFrames(5);
    // Five waits of 16 ms. Five frames of the full pattern would take at least 82 ms, so the
    // pattern is not used while the window is inactive.
    EXPECT_EQ(host_->TimeMs() - start, 80u);
    // fakes_ is not reset between the modes, so the zero covers all the inactive frames run so
    // far.
    EXPECT_EQ(fakes_.stateFrames, 0);
    EXPECT_EQ(fakes_.renders, 0);
    shell_.reset();
  }
}

TEST_F(ShellTest, ClockWrapDoesNotStallTheLoop) {
  StartPaced(TIMER_TIMEGETTIME, 0);
  // 16 ms before the 32-bit millisecond count wraps to 0, so the wrap falls within the first
  // frames.
  host_->SetTimeMs(0xFFFFFFF0u);
  RunFrames(1);
  for (int i = 0; i < 4; ++i) {
    const uint32_t start = host_->TimeMs();
    RunFrames(1);
    // Unsigned subtraction stays right across the wrap: 0 - 0xFFFFFFF0 is 16. A wait that compared
    // the two times directly could stall here.
    EXPECT_EQ(host_->TimeMs() - start, 16u) << "frame " << i;
  }
  shell_.reset();

  // The counter's low 32 bits wrap a few thousand ticks into the first frame.
  StartPaced(TIMER_PERFCOUNTER, 0);
  // At 10,000 ticks per millisecond this is 4,294,960,000 ticks, 7,296 short of 2^32, while a
  // frame takes 166,666.
  host_->AdvanceMs(429'496);
  for (int i = 0; i < 3; ++i) {
    const uint64_t start = host_->PerfCounter();
    RunFrames(1);
    const uint64_t elapsed = host_->PerfCounter() - start;
    EXPECT_GE(elapsed, shell_->ticksPerFrame()) << "frame " << i;
    EXPECT_LE(elapsed, shell_->ticksPerFrame() + 400u) << "frame " << i;
  }
}

TEST_F(ShellTest, LateFrameRendersAndTheNextActiveFrameSkipsOnce) {
  for (int frameSkip : {0, 1}) {
    SCOPED_TRACE(frameSkip);
    fakes_ = Fakes();
    StartPaced(TIMER_TIMEGETTIME, 0);
    game().system->frameSkip = frameSkip;
    // Declared outside the loop below because the hook reads it by reference to learn which frame
    // is running.
    int frame = 0;
    fakes_.onStateFrame = [&](Game&, int) {
      if (frame == 2) host_->AdvanceMs(40);  // this frame's work overruns its 16 ms
    };
    std::vector<int> renders;
    for (frame = 0; frame < 6; ++frame) {
      const int before = fakes_.renders;
      RunFrames(1);
      renders.push_back(fakes_.renders - before);
    }
    if (frameSkip == 0) {
      EXPECT_EQ(renders, (std::vector<int>{1, 1, 1, 1, 1, 1}));
    } else {
      // Frame 2 is late but still drawn; the skip falls on frame 3, and frame 4 is drawn again.
      // One late frame costs one picture, not a series.
      EXPECT_EQ(renders, (std::vector<int>{1, 1, 1, 0, 1, 1}));
    }
    EXPECT_EQ(fakes_.stateFrames, 6);  // the skipped frame still runs its state
    shell_.reset();
  }
}

TEST_F(ShellTest, SkipWaitsForTheNextActiveFrame) {
  StartPaced(TIMER_TIMEGETTIME, 0);
  System& sys = *game().system;
  sys.frameSkip = 1;
  fakes_.onStateFrame = [&](Game&, int) {
    // True only in the first frame, as the count is raised before the hook is called.
    if (fakes_.stateFrames == 1) host_->AdvanceMs(40);
  };
  RunFrames(1);  // late
  sys.windowActive = 0;
  // Inactive frames draw nothing and must not use up the pending skip either.
  RunFrames(3);
  EXPECT_EQ(shell_->skipRender(), 1);
  sys.windowActive = 1;
  const int before = fakes_.renders;
  RunFrames(1);
  EXPECT_EQ(fakes_.renders, before);
  RunFrames(1);
  EXPECT_EQ(fakes_.renders, before + 1);
}

// --- play time -----------------------------------------------------------------

TEST_F(ShellTest, PlayTimeCountsOutsideTheTitle) {
  struct Case {
    const char* name;
    int state;
    bool active;
    uint32_t low, high;
    uint32_t expectedLow, expectedHigh;
  };
  // The play time is one 64-bit count kept in two 32-bit words. From low 0xFFFFFFFF and high 3 a
  // frame leads to 0 and 4. With both words full the high word stays at its top and only the low
  // word restarts from 0. The title screen stops the count, an inactive window does not.
  const Case cases[] = {
      {"title", GS_TITLE, true, 5, 0, 5, 0},
      {"field", GS_FIELD, true, 5, 0, 6, 0},
      {"battle while inactive", GS_BATTLE, false, 5, 0, 6, 0},
      {"unused state", kNoState, true, 0, 0, 1, 0},
      {"low word rolls into high", GS_FIELD, true, 0xFFFFFFFF, 3, 0, 4},
      {"high word stays at its top", GS_FIELD, true, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0xFFFFFFFF},
      {"title does not roll", GS_TITLE, true, 0xFFFFFFFF, 3, 0xFFFFFFFF, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartPaced(TIMER_NOWAIT, 0);
    System& sys = *game().system;
    game().mapScene->scene.gameState = c.state;
    sys.windowActive = c.active ? 1 : 0;
    sys.playFramesLow = c.low;
    sys.playFramesHigh = c.high;
    RunFrames(1);
    EXPECT_EQ(sys.playFramesLow, c.expectedLow);
    EXPECT_EQ(sys.playFramesHigh, c.expectedHigh);
    shell_.reset();
  }
}

TEST_F(ShellTest, StateChangesTakeEffectAtTheNextFrame) {
  StartPaced(TIMER_NOWAIT, 0);
  game().mapScene->scene.gameState = GS_TITLE;
  std::vector<int> seen;
  fakes_.onStateFrame = [&](Game& g, int state) {
    seen.push_back(state);
    // The change is made in the middle of the frame, after the shell has read the state it works
    // with.
    g.mapScene->scene.gameState = GS_FIELD;
  };
  RunFrames(1);
  EXPECT_EQ(game().system->playFramesLow, 0u);  // counted by the state read at the start
  RunFrames(1);
  EXPECT_EQ(seen, (std::vector<int>{GS_TITLE, GS_FIELD}));
  EXPECT_EQ(game().system->playFramesLow, 1u);
}

// --- device --------------------------------------------------------------------

TEST_F(ShellTest, DeviceFailureIsShownOnceWhileItLasts) {
  StartPaced(TIMER_NOWAIT, 0);
  fakes_.device = DeviceStatus::kFailed;
  RunFrames(5);
  EXPECT_EQ(MessageTexts(), (std::vector<std::u16string>{u"失敗しました。"}));
  // One good frame ends the failure, so the next one is reported again and brings the total to two
  // messages.
  fakes_.device = DeviceStatus::kOk;
  RunFrames(1);
  fakes_.device = DeviceStatus::kHungOrReset;
  RunFrames(3);
  EXPECT_EQ(host_->messageBoxes().size(), 2u);
  EXPECT_EQ(fakes_.Count("releaseGraphics"), 3);  // a hung device is re-created at once
  // One call from Start and one from each of the three hung frames. The five kFailed frames
  // re-created nothing.
  EXPECT_EQ(fakes_.initCalls, 4);
}

TEST_F(ShellTest, LostDeviceIsRecreatedAndItsTexturesReloaded) {
  StartPaced(TIMER_NOWAIT, 0);
  fakes_.onRender = [](Game& g) { g.system->deviceLost = 1; };
  // Drops the calls of the start, so the list below holds one frame only.
  fakes_.calls.clear();
  RunFrames(1);
  // Without this the following frames would lose the device again.
  fakes_.onRender = nullptr;
  EXPECT_EQ(game().system->deviceLost, 0);
  EXPECT_EQ(game().mapScene->scene.reloadPending, 1);
  EXPECT_EQ(game().mapScene->message.instantText, 1);
  // The order matters: the old device is released and the pointers to it are reset before a new
  // one is made, and textures can be loaded only once that device exists.
  EXPECT_EQ(fakes_.calls, (std::vector<std::string>{"rearmEffects", "releaseGraphics",
                                                    "resetGraphicsPointers", "initGraphics",
                                                    "reloadTextures"}));
  RunFrames(2);
  EXPECT_TRUE(host_->messageBoxes().empty());
}

TEST_F(ShellTest, FailedTextureReloadAfterRecreationEndsTheRunNormally) {
  StartPaced(TIMER_NOWAIT, 0);
  game().system->fullScreen = 1;
  fakes_.reloadResult = false;
  fakes_.onRender = [](Game& g) { g.system->deviceLost = 1; };
  // The device itself is re-created and only the textures fail. This counts as a normal end: no
  // message, exit code 0 and settings written by Shutdown.
  EXPECT_FALSE(shell_->RunFrame());
  EXPECT_FALSE(shell_->RunFrame());
  EXPECT_EQ(shell_->Shutdown(), 0);
  EXPECT_EQ(shell_->game(), nullptr);
  EXPECT_FALSE(host_->HasWindow());
  EXPECT_EQ(folder_.Read("Game.ini").at(2), 1);  // the settings were written
  EXPECT_EQ(fakes_.Count("releaseAudio"), 1);
  EXPECT_TRUE(host_->messageBoxes().empty());
}

TEST_F(ShellTest, FailedRecreationShowsTheDeviceMessageAndEnds) {
  StartPaced(TIMER_NOWAIT, 0);
  // Call 1 is the one in Start, call 2 the re-creation after the loss.
  fakes_.initFailsFromCall = 2;
  fakes_.onRender = [](Game& g) { g.system->deviceLost = 1; };
  EXPECT_FALSE(shell_->RunFrame());
  EXPECT_EQ(MessageTexts(), (std::vector<std::u16string>{u"DirectGraphicsの初期化に失敗しました。"}));
  // Unlike after a failed texture reload, the game is torn down within the frame. Shutdown then
  // finds no game, writes no settings and still returns 0.
  EXPECT_EQ(shell_->game(), nullptr);
  EXPECT_EQ(shell_->Shutdown(), 0);
  EXPECT_FALSE(folder_.Exists("Game.ini"));
}

TEST_F(ShellTest, SettingsThatCannotBeWrittenAreReported) {
  ASSERT_TRUE(MakeShell().Start());
  // Made after Start, so that only the write at the end meets a directory where the file should
  // go.
  std::filesystem::create_directory(folder_.path() / "Game.ini");  // in the way of the file
  shell_->Shutdown();
  ASSERT_EQ(host_->messageBoxes().size(), 1u);
  EXPECT_NE(host_->messageBoxes()[0].text.find(u"Game.ini"), std::u16string::npos);
  // The message names only the file that failed; dir.txt could still be written.
  EXPECT_EQ(host_->messageBoxes()[0].text.find(u"dir.txt"), std::u16string::npos);
}

TEST_F(ShellTest, RandomEnginesAreSeededFromTheWindow) {
  SetRandomSeedSource(nullptr);
  // Set before Start, so that the time part of the seed is a known number.
  host_->SetCalendarSeconds(1000);
  ASSERT_TRUE(MakeShell().Start());
  // Seeding has two steps: clock, window thread and process give the seed of a source engine, and
  // the source's first output seeds the engine handed out. The test repeats both steps and
  // compares the first number drawn.
  RandomEngine source{RandomSeedFromClock(1000, host_->WindowThreadId(), host_->WindowProcessId())};
  RandomEngine expected{static_cast<uint32_t>(source())};
  EXPECT_EQ(CreateRandomEngine()(), expected());
}

}  // namespace
