#include "batch/messages.h"

#include <array>

namespace veltro::batch {
namespace {

struct MessageEntry {
  DosMessage message;
  std::string_view text;
};

// In the order of DosMessage, which MessageText checks at compile time.
constexpr std::array kMessages = {
    MessageEntry{DosMessage::kBadCommand, "Bad command or file name"},
    MessageEntry{DosMessage::kInvalidDrive, "Invalid drive specification"},
    MessageEntry{DosMessage::kInvalidDirectory, "Invalid directory"},
    MessageEntry{DosMessage::kLabelNotFound, "Label not found"},
    MessageEntry{DosMessage::kBatchNestedTooDeeply, "Batch files nested too deeply"},
    MessageEntry{DosMessage::kBatchFileMissing, "Batch file missing"},
    MessageEntry{DosMessage::kSyntaxError, "Syntax error"},
    MessageEntry{DosMessage::kFileNotFound, "File not found"},
    MessageEntry{DosMessage::kPathNotFound, "Path not found"},
    MessageEntry{DosMessage::kAccessDenied, "Access denied"},
    MessageEntry{DosMessage::kParameterMissing, "Required parameter missing"},
    MessageEntry{DosMessage::kInvalidParameter, "Invalid parameter"},
    MessageEntry{DosMessage::kFilesCopied, " file(s) copied"},
    MessageEntry{DosMessage::kCopiedOntoItself, "File cannot be copied onto itself"},
    MessageEntry{DosMessage::kDuplicateOrNotFound, "Duplicate file name or file not found"},
    MessageEntry{DosMessage::kCannotCreateDirectory, "Unable to create directory"},
    MessageEntry{DosMessage::kCannotRemoveDirectory,
                 "Invalid path, not directory,\nor directory not empty"},
    MessageEntry{DosMessage::kEchoIs, "ECHO is "},
    MessageEntry{DosMessage::kPressAnyKey, "Press any key to continue . . ."},
    MessageEntry{DosMessage::kTerminateBatchJob, "Terminate batch job (Y/N)? "},
};

constexpr bool InOrder() {
  for (size_t i = 0; i < kMessages.size(); ++i) {
    if (static_cast<size_t>(kMessages[i].message) != i) return false;
  }
  return true;
}
static_assert(InOrder(), "kMessages follows the order of DosMessage");

}  // namespace

std::string_view MessageText(DosMessage message) {
  return kMessages[static_cast<size_t>(message)].text;
}

}  // namespace veltro::batch
