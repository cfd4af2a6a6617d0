/*
 * Stores each box as its own JSON file and turns the outcome of a file read into the box status
 * that the base class expects. Nothing is cached here: a read parses the whole file and a write
 * replaces it whole.
 */
#include "platform/sdl/store/FileKeyValueStore.h"

#include "platform/sdl/store/AtomicFile.h"

namespace wok::sdl {

namespace {
// 64 MiB; readBox moves a larger file aside and reports the box as corrupt.
constexpr std::size_t kMaxBoxBytes = 64u << 20;
}

FileKeyValueStore::FileKeyValueStore(std::string docsDir) : docs_(std::move(docsDir)) {
    ensureDir(docs_);
    removeStaleTemps(docs_, [](std::string_view target) {
        constexpr std::string_view kExt = ".json";
        // The size test comes first so that the subtraction cannot wrap, and a bare ".json" names
        // no box.
        return target.size() > kExt.size() && target.substr(target.size() - kExt.size()) == kExt &&
               isValidBoxName(std::string(target.substr(0, target.size() - kExt.size())));
    });
}

KeyValueStore::Loaded FileKeyValueStore::readBox(const std::string& box) {
    // An unreadable box is kept for inspection and never written over; one
    // whose values alone do not read opens with the rest, a copy kept aside.
    JsonFileRead read = readJsonObjectFile(pathOf(box), kMaxBoxBytes, /*mendValues=*/true);
    switch (read.status) {
        case JsonFileRead::Status::ok: return {BoxStatus::ok, std::move(read.data), {}};
        case JsonFileRead::Status::missing: return {BoxStatus::missing, {}, {}};
        case JsonFileRead::Status::mended:
            return {BoxStatus::mended, std::move(read.data), std::move(read.movedTo)};
        case JsonFileRead::Status::movedAside: return {BoxStatus::corrupt, {}, std::move(read.movedTo)};
        case JsonFileRead::Status::ioError: break;
    }
    return {BoxStatus::ioError, {}, {}};
}

bool FileKeyValueStore::writeBox(const std::string& box, const nlohmann::json& data) {
    if (!ensureDir(docs_)) return false;
    // Bytes that are not UTF-8 are written as the replacement character; the default handler would
    // throw and the box would not be saved.
    std::string text = data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return atomicWriteFile(pathOf(box), text, 0600, failBeforeRename_);
}

}  // namespace wok::sdl
