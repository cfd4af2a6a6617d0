#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>
#include <sys/types.h>

#include "platform/json/CappedJson.h"

namespace wok::sdl {

// Replaces `path` with `data` so that a crash leaves either the old or the
// new content: writes a temp file "<path>.tmp-<unique>" in the same folder
// (created exclusively, never through a link, with `mode` fchmod'ed to it),
// fsyncs it, renames it over `path` and fsyncs the folder. Each write has its
// own temp file, so writers on one folder never share one. False when
// nothing was replaced. `failBeforeRename` stops after the temp file is
// durable, as a crash there would (tests only).
bool atomicWriteFile(const std::string& path, std::string_view data, mode_t mode,
                     bool failBeforeRename = false);

// Reads a whole regular file without ever blocking on it. Returns 0 on
// success, else errno (ENOENT when absent, EFBIG when larger than `maxBytes`,
// EISDIR for a folder, EINVAL for anything else that is not a regular file).
int readWholeFile(const std::string& path, std::string& out, std::size_t maxBytes);

// Renames an unreadable file to "<path>.corrupt-<n>" with the first free n.
// Returns the new path, or "" if it could not be moved.
std::string moveAside(const std::string& path);

// Keeps the file as it is now under "<path>.corrupt-<n>" (first free n, mode
// 0600) while `path` stays in place, so a rewrite of `path` loses nothing.
// Returns the kept path, or "" if nothing could be kept.
std::string keepAside(const std::string& path);

// Removes from `dir` the temp files that atomicWriteFile left for a target
// `ownsTarget` accepts (a file name in `dir`) when their writer is gone: its
// pid is no live process, or the file is older than a minute. Any other name
// is left alone.
void removeStaleTemps(const std::string& dir, const std::function<bool(std::string_view target)>& ownsTarget);

struct JsonFileRead {
    enum class Status {
        ok,       // `data` holds the file's JSON object
        missing,  // no file
        mended,   // `data` holds the object with the values that did not read as null; the file stays, a copy
                  // is at `movedTo`
        movedAside,  // not a JSON object or larger than the limit: kept at `movedTo`
        ioError,     // could not be read (or moved aside): nothing changed
    };
    Status status = Status::ioError;
    nlohmann::json data;
    std::string movedTo;
};

// Reads a file holding one JSON object of at most `maxBytes`, nested at most
// kMaxJsonDepth levels. With `mendValues`, an object whose only faults are in
// its values (see mendJsonValues) is read with those values as null, once a
// copy of the file is kept aside. Any other file that is too large, too deep
// or does not hold an object is moved aside (see moveAside) and never written
// over. Anything but a regular file (a folder, a FIFO) is left where it is:
// ioError.
JsonFileRead readJsonObjectFile(const std::string& path, std::size_t maxBytes, bool mendValues = false);

// mkdir -p with mode 0700 for the parts it creates.
bool ensureDir(const std::string& dir);

}  // namespace wok::sdl
