#pragma once

#include <string_view>

namespace veltro::batch {

// The messages veltro-batch gives on its console, as DOS's command interpreter words them.
enum class DosMessage {
  kBadCommand,
  kInvalidDrive,
  kInvalidDirectory,
  kLabelNotFound,
  kBatchNestedTooDeeply,
  kBatchFileMissing,
  kSyntaxError,
  kFileNotFound,
  kPathNotFound,
  kAccessDenied,
  kParameterMissing,
  kInvalidParameter,
  kFilesCopied,
  kCopiedOntoItself,
  kDuplicateOrNotFound,
  kCannotCreateDirectory,
  kCannotRemoveDirectory,
  kEchoIs,
  kPressAnyKey,
  kTerminateBatchJob,
};

// The words of `message`.
std::string_view MessageText(DosMessage message);

}  // namespace veltro::batch
