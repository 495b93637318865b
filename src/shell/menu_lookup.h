#pragma once

#include "platform/files.h"
#include "store/menu_file.h"

namespace veltro::shell {

// The menu name that a name given with its extension stands for: "MAIN.MNU" is MAIN when the
// file MAIN.MNU exists (in any letter case) and MAIN.MNU.mnu does not. Every other name is
// kept as it is.
Text WithoutMenuExtension(const platform::Files& files, const Text& menuName);

// Opens the menu file of the menu on show; a file that is not there stops with the folder it
// was looked for in.
store::OpenedMenuFile OpenStartMenu(const platform::Files& files, const Text& menuName);

}  // namespace veltro::shell
