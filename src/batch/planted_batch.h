#pragma once

#include <sys/types.h>

#include <string_view>

namespace veltro::batch {

// Why a batch file is not run when anyone might have put it there.
inline constexpr std::string_view kPlantedBatch =
    "owned by another user in a folder others can write";

// Whether a batch file owned by `owner`, in a folder of mode `folderMode`, may have been put
// there by someone else than `user` and root: another user (root aside) owns it, and the
// folder is one that others (its group, or everybody) can write. veltro-batch never runs such
// a file as `user`.
bool MayBePlanted(uid_t owner, mode_t folderMode, uid_t user);

}  // namespace veltro::batch
