#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/posix/file_descriptor.h"

namespace veltro::batch {

// The private folder of one run of veltro-batch, where veltro writes the batch files of this
// loop (mode 700): under $XDG_RUNTIME_DIR when it is set and usable, else under $TMPDIR or /tmp.
// It goes with everything in it when its owner goes; should this process end without that (a
// signal), a watcher process removes it as soon as this process has gone. Should both be
// killed, the next run finds the folder by its owner lock, free, and removes it.
class PrivateFolder {
 public:
  // Makes the folder, its owner lock and its watcher, and removes the folders of earlier runs
  // left behind beside it; nothing, with `report` saying why, when no folder can be made.
  static std::unique_ptr<PrivateFolder> Make(std::string& report);
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  PrivateFolder(std::filesystem::path path, platform::FileDescriptor watcherPipe,
                platform::FileDescriptor ownerLock)
      : path_(std::move(path)),
        watcherPipe_(std::move(watcherPipe)),
        ownerLock_(std::move(ownerLock)) {}

  std::filesystem::path path_;
  // The end of the pipe that the watcher waits on, closed last; none without a watcher.
  platform::FileDescriptor watcherPipe_;
  // Held while the folder is in use (HoldOwnerLock), let go once it is removed.
  platform::FileDescriptor ownerLock_;
};

}  // namespace veltro::batch
