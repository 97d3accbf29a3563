#pragma once

#include <filesystem>
#include <string_view>

namespace files {

// Whether a file name is one our writers give their temporary files
// (".vantry-" or, from earlier versions, ".vantry-pdf-" and six letters or
// digits).
bool is_temporary_name(std::string_view name);

// Removes the temporary files in `folder` that a writer of ours left behind
// when it was killed: only regular files of that name, owned by this user,
// whose lock nobody holds (every live writer holds its own) and that have
// not changed for a minute (so that one just made, not yet locked, stays).
void remove_stale_temporaries(const std::filesystem::path& folder);

}  // namespace files
