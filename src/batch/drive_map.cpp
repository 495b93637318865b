/*
 * Keeps, for each mapped drive letter, its host folder and current directory, along with the
 * current drive. Letters in either case become an index from 0 to 25, and the accessors go through
 * DriveOf, which throws for a letter that is not mapped. Directories are stored relative to the
 * root, an empty one meaning the root itself.
 */
#include "batch/drive_map.h"

#include <stdexcept>

#include "platform/cp437.h"

namespace veltro::batch {
namespace {

// Requires a letter, as the optional is dereferenced unchecked; Holds tests that first.
size_t IndexOf(char letter) {
  return static_cast<size_t>(*DriveMap::DriveLetter(letter) - 'A');
}

}  // namespace

std::optional<char> DriveMap::DriveLetter(char c) {
  const char upper = UpperCaseAscii(c);
  if (upper >= 'A' && upper <= 'Z') return upper;
  return std::nullopt;
}

void DriveMap::Map(char letter, std::filesystem::path root) {
  // Mapping a letter again replaces its folder and puts its current directory back to the root.
  drives_.at(IndexOf(letter)) = Drive{std::move(root), {}};
}

bool DriveMap::Holds(char letter) const {
  return DriveLetter(letter) && drives_[IndexOf(letter)].has_value();
}

void DriveMap::SetCurrentDrive(char letter) {
  // Called for its exception alone, so a letter that is not mapped leaves the current drive as it
  // was.
  DriveOf(letter);
  current_ = *DriveLetter(letter);
}

const DriveMap::Drive& DriveMap::DriveOf(char letter) const {
  if (!Holds(letter)) throw std::logic_error("no such drive");
  return *drives_[IndexOf(letter)];
}

const std::filesystem::path& DriveMap::Root(char letter) const {
  return DriveOf(letter).root;
}

const std::filesystem::path& DriveMap::Directory(char letter) const {
  return DriveOf(letter).directory;
}

void DriveMap::SetDirectory(char letter, std::filesystem::path directory) {
  DriveOf(letter);
  drives_[IndexOf(letter)]->directory = std::move(directory);
}

std::filesystem::path DriveMap::CurrentFolder() const {
  // Throws until the current drive is mapped, which at the start is C.
  const Drive& drive = DriveOf(current_);
  return drive.root / drive.directory;
}

Text DriveMap::CurrentPath(char letter) const {
  Text path{*DriveLetter(letter), ':'};
  for (const auto& part : Directory(letter)) path += "\\" + platform::Utf8ToCp437(part.string());
  // A path of two characters is the bare "C:" of a drive at its root, and only that one gets a
  // closing "\".
  return path.size() == 2 ? path + "\\" : path;
}

}  // namespace veltro::batch
