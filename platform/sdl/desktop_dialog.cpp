// The desktop's own message dialog, run as a program (zenity, else kdialog), and the choice
// between it and the box the game draws.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/path.h"
#include "platform/sdl/end_signals.h"
#include "platform/sdl/message_box.h"

extern char** environ;

namespace platform {

namespace {

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return true;
  }
  return false;
}

// The program's file in a folder of PATH; empty when it is not there.
std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  const std::string folders(path);
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(start, end - start);
    if (!folder.empty()) {
      const std::string file = folder + "/" + program;
      struct stat st {};
      if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0) {
        return file;
      }
    }
    start = end + 1;
  }
  return {};
}

// Waits for the child to end; its status, or -1 after a failed wait.
int WaitForChild(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

// Runs the program with these arguments (no shell in between) and waits for it; its exit
// code, or -1 when it could not run or was killed. An ending signal of the game closes the
// dialog (0, as after OK).
int RunAndWait(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The dialog's own chatter (toolkit warnings) is not the game's.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (ended < 0 && errno != EINTR) return -1;
    if (EndSignalReceived()) {
      ::kill(child, SIGTERM);
      WaitForChild(child);
      return 0;
    }
    // The dialog's end is seen within a tenth of a second, a signal at once.
    pollfd ending{EndSignalFd(), POLLIN, 0};
    ::poll(&ending, 1, 100);
  }
}

// Control characters would reach the dialog as they are; newlines stay.
std::string DialogText(std::u16string_view text) {
  std::u16string clean(text);
  for (char16_t& c : clean) {
    if (c != u'\n' && IsControlCharacter(c)) c = u'?';
  }
  return ToUtf8(clean);
}

}  // namespace

bool ShowDesktopDialog(std::u16string_view text, std::u16string_view title) {
  if (!HasDisplay()) return false;
  const std::string utf8Text = DialogText(text);
  const std::string utf8Title = DialogText(title);
  const bool error = title == u"Error";
  // Both answer 0 for OK and 1 for a closed window; anything else means no dialog was shown.
  if (const std::string zenity = FindOnPath("zenity"); !zenity.empty()) {
    const int code = RunAndWait({zenity, error ? "--error" : "--info", "--title=" + utf8Title,
                                 "--text=" + utf8Text, "--no-markup"});
    if (code == 0 || code == 1) return true;
  }
  if (const std::string kdialog = FindOnPath("kdialog"); !kdialog.empty()) {
    const int code = RunAndWait({kdialog, "--title", utf8Title, error ? "--error" : "--msgbox", utf8Text});
    if (code == 0 || code == 1) return true;
  }
  return false;
}

bool ShowDesktopMessageBox(std::u16string_view text, std::u16string_view title) {
  if (!HasDisplay()) return false;
  return ShowDesktopDialog(text, title) || ShowDrawnMessageBox(text, title);
}

}  // namespace platform
