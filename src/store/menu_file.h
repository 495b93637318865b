#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"
#include "store/menu.h"

namespace veltro::store {

// A menu file opened for reading: its name, its bytes and how the file stood when it was opened.
struct OpenedMenuFile {
  Text name;
  platform::ByteBuffer bytes;
  platform::FileStamp stamp{};
};

// The ending of every menu file's name.
inline constexpr std::string_view kMenuFileExtension = ".mnu";

// The file name of a menu: `menuName` followed by ".mnu".
Text MenuFileName(const Text& menuName);
// Whether `name` is longer than ".mnu" and ends in it, in any case (".MNU", ".Mnu").
bool EndsWithMenuFileExtension(std::string_view name);
// The file name of a sub-menu's menu: its command, one more marker and ".mnu".
Text SubmenuFileName(const Text& command);

// The first step of loading: opens `menuName`.mnu. Stops with "File not found" or
// "Path not found".
OpenedMenuFile OpenMenuFile(const platform::Files& files, const Text& menuName);
// The other steps: reads the count line and the records into the menu (its items, each a view
// of the file's bytes, its spare titles and the file's stamp) and closes the file. Stops with
// "Input past end of file" or "Subscript out of range"; the menu is left as it was.
void ReadMenuFile(OpenedMenuFile& file, Menu& menu);
// Both steps at once.
void LoadMenu(const platform::Files& files, Menu& menu);

// Whether the menu file of the menu is no longer the one its items were read from: written,
// replaced or removed since.
bool MenuFileChanged(const platform::Files& files, const Menu& menu);

// Sends the bytes SaveMenu writes to `sink`, in chunks: the count line, then six lines per
// item, each ended by CR LF.
void WriteMenuFile(const Menu& menu, const platform::ByteSink& sink);
// Writes the menu's items to `menuName`.mnu, replacing the file atomically.
void SaveMenu(const platform::Files& files, const Menu& menu, const Text& menuName);
// Writes the one-item sample menu of a new sub-menu to `command` + marker + ".mnu", unless a
// file of that name exists already (an earlier sub-menu of that name keeps its items).
void SeedSubmenuFile(const platform::Files& files, const Text& command);

}  // namespace veltro::store
