#pragma once

#include <optional>
#include <string_view>

#include "platform/text.h"

namespace veltro::launcher {

// Beside a launch batch that veltro writes into the loop's private folder lies its item file:
// the item's command as the menu holds it, one line, so that veltro-batch can name the program
// as the user wrote it when it fails. Its name is the launch batch's followed by ".item", so it
// never ends in ".bat" and no batch lookup takes it for a batch.
Text ItemFileName(const Text& launchBatch);

// The bytes of the item file of `command`.
std::string ItemFileBytes(const Text& command);

// The command that the item file `itemFile` holds, when the launch batch `launchBatch` is, byte
// for byte, the one veltro writes for that command; nothing for any other item file (a stale
// one, one of another launch batch, one that is no single line).
std::optional<Text> ItemCommandOf(std::string_view itemFile, std::string_view launchBatch);

}  // namespace veltro::launcher
