#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace veltro::batch {

// Why a batch file is not run when anyone might have put it there.
inline constexpr std::string_view kPlantedBatch =
    "owned by another user in a folder others can write";

// A folder on the way from a file up to the root: its owner and mode.
struct HoldingFolder {
  uid_t owner;
  mode_t mode;
};

// Whether a batch file owned by `owner` may have been put where it lies by someone else than
// `user` and root: another user (root aside) owns it, and it lies in a folder that others (its
// group, or everybody) can write, or in folders of that same owner within such a folder, which
// anyone could have made there. `folders` are the file's folder, then the folder that holds it
// and so on, as far as FoldersHolding goes. veltro-batch never runs such a file as `user`.
bool MayBePlanted(uid_t owner, const std::vector<HoldingFolder>& folders, uid_t user);

// The folders that hold `file` (an absolute path), its own first, up to the first one that
// `owner` does not own, or to the root; nothing when one of them cannot be looked at.
std::optional<std::vector<HoldingFolder>> FoldersHolding(const std::filesystem::path& file,
                                                         uid_t owner);

}  // namespace veltro::batch
