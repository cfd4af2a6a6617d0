#include "ContentFiles.h"

#include <filesystem>
#include <system_error>

namespace wokaroo::server {

namespace fs = std::filesystem;

namespace {

bool isPlainStem(const std::string& s) {
  if (s.empty() || s.size() > 100) return false;
  for (char c : s) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_' || c == '@';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::optional<ContentFile> resolveContentFile(const std::string& folder, const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || !isPlainStem(name.substr(0, dot))) return std::nullopt;
  const std::string ext = name.substr(dot);
  std::string type;
  if (ext == ".json")
    type = "application/json";
  else if (ext == ".png")
    type = "image/png";
  else
    return std::nullopt;

  std::error_code ec;
  fs::path root = fs::canonical(folder, ec);
  if (ec) return std::nullopt;
  fs::path file = fs::canonical(root / name, ec);
  if (ec || file.parent_path() != root || !fs::is_regular_file(file, ec)) return std::nullopt;
  return ContentFile{file.string(), type};
}

}  // namespace wokaroo::server
