/// Which names a record may have: one that a file can have, on either profile, and that is none of the store's own.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace bvkit {

/// The longest name, in bytes, that the disks give a file or folder.
inline constexpr std::size_t kLongestFileName = 255;

/// Raises for a name that no file can have, and for one of the store's own files, `ownFiles` in each directory, or of
/// the files that it keeps beside a record: a record so named would be written over them, or be written over by them.
void requireRecordName(std::string_view name, const std::vector<std::string_view>& ownFiles);

}  // namespace bvkit
