#pragma once

#include <string>

#include "platform/files.h"
#include "platform/stop.h"
#include "store/menu_file.h"
#include "store/menu_file_lookup.h"

namespace veltro::shell {

// The menu name that a name given with its extension stands for: "MAIN.MNU" is MAIN when the
// file MAIN.MNU exists (in any letter case) and MAIN.MNU.mnu does not. Every other name is
// kept as it is. The lookup is store::FindMenuFile, which veltro-batch and veltro-menu share.
Text WithoutMenuExtension(const platform::Files& files, const Text& menuName);

// Opens the menu file of the menu on show; a file that is not there stops with the folder it
// was looked for in and the nearest menu file there, a folder in its place with the words that
// say so. `shown` says how the nearest file is named.
store::OpenedMenuFile OpenStartMenu(const platform::HostFiles& files, const Text& menuName,
                                    store::PathsShown shown);

// For a stop on reading the menu file of `menuName` that the menu tool can explain (lines
// that run short, a bad count): the hint that points to it, naming the file as `shown` says.
// Empty for every other stop.
std::string MenuFileHint(const platform::Files& files, const platform::StopError& stop,
                         const Text& menuName, store::PathsShown shown);

}  // namespace veltro::shell
