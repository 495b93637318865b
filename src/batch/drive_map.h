#pragma once

#include <array>
#include <filesystem>
#include <optional>

#include "platform/text.h"

namespace veltro::batch {

// The drives a batch sees: the host folder of each mapped letter, the current directory of each
// drive (a path below its folder) and the current drive, as DOS keeps them.
class DriveMap {
 public:
  // Maps the drive `letter` (either case) to the host folder `root`, its current directory
  // the root.
  void Map(char letter, std::filesystem::path root);
  bool Holds(char letter) const;

  char currentDrive() const { return current_; }
  // Requires Holds(letter).
  void SetCurrentDrive(char letter);

  // Requires Holds(letter).
  const std::filesystem::path& Root(char letter) const;
  const std::filesystem::path& Directory(char letter) const;
  void SetDirectory(char letter, std::filesystem::path directory);

  // The host folder of the current directory of the current drive.
  std::filesystem::path CurrentFolder() const;
  // The drive and current directory as DOS names them: "C:\" or "C:\GAMES\NEW".
  Text CurrentPath(char letter) const;

  // A drive letter from either case: 'A' to 'Z', or nothing.
  static std::optional<char> DriveLetter(char c);

 private:
  struct Drive {
    std::filesystem::path root;
    std::filesystem::path directory;
  };
  static constexpr int kDrives = 26;

  const Drive& DriveOf(char letter) const;

  std::array<std::optional<Drive>, kDrives> drives_;
  char current_ = 'C';
};

}  // namespace veltro::batch
