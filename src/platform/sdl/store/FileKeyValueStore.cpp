#include "platform/sdl/store/FileKeyValueStore.h"

#include <cerrno>

#include "platform/sdl/store/AtomicFile.h"

namespace wok {

namespace {
constexpr std::size_t kMaxBoxBytes = 64u << 20;
}

FileKeyValueStore::FileKeyValueStore(std::string docsDir) : docs_(std::move(docsDir)) {
    ensureDir(docs_);
}

KeyValueStore::Loaded FileKeyValueStore::readBox(const std::string& box) {
    const std::string path = pathOf(box);
    std::string text;
    int err = readWholeFile(path, text, kMaxBoxBytes);
    if (err == ENOENT) return {BoxStatus::missing, {}, {}};
    if (err != 0 && err != EFBIG) return {BoxStatus::ioError, {}, {}};
    nlohmann::json data;
    if (err == 0) data = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (err == 0 && data.is_object()) return {BoxStatus::ok, std::move(data), {}};
    // Unreadable: keep it for inspection and never write over it.
    std::string moved = moveAside(path);
    if (moved.empty()) return {BoxStatus::ioError, {}, {}};
    return {BoxStatus::corrupt, {}, moved};
}

bool FileKeyValueStore::writeBox(const std::string& box, const nlohmann::json& data) {
    if (!ensureDir(docs_)) return false;
    std::string text = data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return atomicWriteFile(pathOf(box), text, 0600, failBeforeRename_);
}

}  // namespace wok
