#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

#include <nlohmann/json.hpp>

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

struct JsonFileRead {
    enum class Status {
        ok,          // `data` holds the file's JSON object
        missing,     // no file
        movedAside,  // not a JSON object or larger than the limit: kept at `movedTo`
        ioError,     // could not be read (or moved aside): nothing changed
    };
    Status status = Status::ioError;
    nlohmann::json data;
    std::string movedTo;
};

// Reads a file holding one JSON object of at most `maxBytes`. A file that is
// too large or does not hold an object is moved aside (see moveAside) and
// never written over.
JsonFileRead readJsonObjectFile(const std::string& path, std::size_t maxBytes);

// mkdir -p with mode 0700 for the parts it creates.
bool ensureDir(const std::string& dir);

}  // namespace wok
