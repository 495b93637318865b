#include "batch/private_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "batch/private_folder_lock.h"

namespace veltro::batch {
namespace {

constexpr const char* kRuntimeFolderVariable = "XDG_RUNTIME_DIR";
constexpr const char* kTemporaryFolderVariable = "TMPDIR";
constexpr const char* kTemporaryFolder = "/tmp";
constexpr std::array kWatcherIgnores = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGPIPE};

// A folder, named by its absolute path, that this user may make files in.
bool Usable(const char* folder) {
  struct stat status {};
  return folder != nullptr && folder[0] == '/' && stat(folder, &status) == 0 &&
         S_ISDIR(status.st_mode) && access(folder, W_OK | X_OK) == 0;
}

std::filesystem::path BaseFolder() {
  for (const char* variable : {kRuntimeFolderVariable, kTemporaryFolderVariable}) {
    const char* folder = std::getenv(variable);
    if (Usable(folder)) return folder;
  }
  return kTemporaryFolder;
}

// The descriptors open in this process above standard error.
std::vector<int> OpenDescriptors() {
  std::vector<int> fds;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/fd", error)) {
    const std::string name = entry.path().filename().string();
    const int fd = std::atoi(name.c_str());
    if (fd > STDERR_FILENO) fds.push_back(fd);
  }
  return fds;
}

// The watcher: a process of its own session, away from the terminal and its signals, that
// holds no descriptor but the pipe, nor the folder it was started in (which could then not be
// unmounted), and removes `folder` once the pipe's other end is closed, which happens when
// veltro-batch ends however it ends.
[[noreturn]] void Watch(const std::filesystem::path& folder, int pipeEnd) {
  setsid();
  [[maybe_unused]] const int rooted = chdir("/");
  for (const int signalNumber : kWatcherIgnores) signal(signalNumber, SIG_IGN);
  const int nothing = open("/dev/null", O_RDWR);
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(nothing, fd);
  for (const int fd : OpenDescriptors()) {
    if (fd != pipeEnd) close(fd);
  }
  char byte = 0;
  while (read(pipeEnd, &byte, 1) != 0) {
    if (errno != EINTR) break;
  }
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  _exit(0);
}

// Starts the watcher of `folder`; returns the end of the pipe that this process keeps, none
// when no watcher could be started.
platform::FileDescriptor StartWatcher(const std::filesystem::path& folder) {
  int fds[2] = {-1, -1};
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  const pid_t watcher = fork();
  if (watcher == 0) {
    close(fds[1]);
    Watch(folder, fds[0]);
  }
  close(fds[0]);
  platform::FileDescriptor kept(fds[1]);
  if (watcher < 0) kept.Close();
  return kept;
}

}  // namespace

std::unique_ptr<PrivateFolder> PrivateFolder::Make(std::string& report) {
  const std::filesystem::path base = BaseFolder();
  const std::string nameTemplate =
      std::string(kPrivateFolderPrefix) + std::string(kPrivateFolderUniqueLength, 'X');
  std::string name = (base / nameTemplate).string();
  if (mkdtemp(name.data()) == nullptr) {
    report = "Cannot make a private folder in " + base.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  auto ownerLock = HoldOwnerLock(name);
  auto folder = std::unique_ptr<PrivateFolder>(
      new PrivateFolder(name, StartWatcher(name), std::move(ownerLock)));
  RemoveLeftFolders(base, folder->path());
  return folder;
}

PrivateFolder::~PrivateFolder() {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

}  // namespace veltro::batch
