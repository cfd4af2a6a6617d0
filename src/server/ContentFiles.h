#pragma once
// The game-server files under "/game/wokaroo/": only plain names of .json and .png files that
// lie inside the content folder.

#include <filesystem>
#include <optional>
#include <string>

namespace wokaroo::server {

struct ContentFile {
    std::string path;         // resolved file inside the folder
    std::string contentType;  // "application/json" or "image/png"
};

// The content folder's real location (after symlinks), found once when the server starts;
// empty when the folder cannot be resolved, and then no file is served.
std::filesystem::path resolveContentRoot(const std::string& folder);

// Resolves a requested name ("version.json", "decor_1.png") inside root, a folder from
// resolveContentRoot. Nothing for names with folders, dots other than the extension's, other
// extensions, missing files, or files whose real location (after symlinks) is outside the folder.
std::optional<ContentFile> resolveContentFile(const std::filesystem::path& root, const std::string& name);

}  // namespace wokaroo::server
