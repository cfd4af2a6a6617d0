#pragma once
// The game-server files under "/game/wokaroo/": only plain names of .json and .png files that
// lie inside the content folder.

#include <optional>
#include <string>

namespace wokaroo::server {

struct ContentFile {
  std::string path;         // resolved file inside the folder
  std::string contentType;  // "application/json" or "image/png"
};

// Resolves a requested name ("version.json", "decor_1.png"). Nothing for names with folders,
// dots other than the extension's, other extensions, missing files, or files whose real
// location (after symlinks) is outside the folder.
std::optional<ContentFile> resolveContentFile(const std::string& folder, const std::string& name);

}  // namespace wokaroo::server
