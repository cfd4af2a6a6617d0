#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace wok {

// Replaces `path` with `data` so that a crash leaves either the old or the
// new content: writes "<path>.tmp" in the same folder (created with `mode`,
// fchmod'ed to it), fsyncs it, renames it over `path` and fsyncs the folder.
// `failBeforeRename` stops after the temp file is durable, as a crash there
// would (tests only).
bool atomicWriteFile(const std::string& path, std::string_view data, mode_t mode,
                     bool failBeforeRename = false);

// Reads a whole file. Returns 0 on success, else errno (ENOENT when absent,
// EFBIG when larger than `maxBytes`).
int readWholeFile(const std::string& path, std::string& out, std::size_t maxBytes);

// Renames an unreadable file to "<path>.corrupt-<n>" with the first free n.
// Returns the new path, or "" if it could not be moved.
std::string moveAside(const std::string& path);

// mkdir -p with mode 0700 for the parts it creates.
bool ensureDir(const std::string& dir);

}  // namespace wok
