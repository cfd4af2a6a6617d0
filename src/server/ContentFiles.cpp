/*
 * Turns a requested name into a servable file, checking its shape and extension before touching
 * the disk. The root must come from resolveContentRoot, because canonical paths are compared.
 */
#include "ContentFiles.h"

#include <system_error>

#include "Validation.h"

namespace wokaroo::server {

namespace fs = std::filesystem;

namespace {

// File names before the extension: 1 to 100 characters of A-Z a-z 0-9 - _ @.
bool isPlainStem(const std::string& s) { return isIdText(s, 1, 100, "@"); }

}  // namespace

fs::path resolveContentRoot(const std::string& folder) {
    std::error_code ec;
    fs::path root = fs::canonical(folder, ec);
    if (ec) return {};
    return root;
}

std::optional<ContentFile> resolveContentFile(const fs::path& root, const std::string& name) {
    if (root.empty()) return std::nullopt;
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || !isPlainStem(name.substr(0, dot))) return std::nullopt;
    const std::string ext = name.substr(dot);
    std::string type;
    if (ext == ".json") type = "application/json";
    else if (ext == ".png") type = "image/png";
    else return std::nullopt;

    std::error_code ec;
    fs::path file = fs::canonical(root / name, ec);
    // Links are resolved by now, so a link in the folder that points elsewhere has another parent
    // and is refused. Subfolders fail the same test.
    if (ec || file.parent_path() != root || !fs::is_regular_file(file, ec)) return std::nullopt;
    return ContentFile{file.string(), type};
}

}  // namespace wokaroo::server
