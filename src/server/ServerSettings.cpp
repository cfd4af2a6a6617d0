#include "ServerSettings.h"

#include <cstdlib>

#include "Week.h"

namespace wokaroo::server {

namespace {

std::optional<long long> toInt(const std::string& s) {
  if (s.empty() || s.size() > 18) return std::nullopt;
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stoll(s);
}

const char* env(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? v : nullptr;
}

}  // namespace

std::optional<std::string> parseServerSettings(const std::vector<std::string>& args,
                                               ServerSettings& out) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (i + 1 >= args.size()) return "missing value after " + a;
    const std::string& v = args[++i];
    if (a == "--db") {
      out.dbPath = v;
    } else if (a == "--content") {
      out.contentDir = v;
    } else if (a == "--bind") {
      out.bindHost = v;
    } else if (a == "--port") {
      auto n = toInt(v);
      if (!n || *n > 65535) return "invalid port: " + v;
      out.port = static_cast<int>(*n);
    } else if (a == "--threads") {
      auto n = toInt(v);
      if (!n || *n < 1 || *n > 1024) return "invalid thread count: " + v;
      out.threads = static_cast<int>(*n);
    } else {
      return "unknown option " + a;
    }
  }
  if (out.dbPath.empty()) return "--db is required";
  if (out.contentDir.empty()) return "--content is required";
  if (const char* s = env("WOKAROO_SOCIAL_SECRET")) {
    out.socialSecret = s;
    out.socialSecretIsDefault = false;
  }
  if (const char* s = env("WOKAROO_PWHASH_OPS")) {
    auto n = toInt(s);
    if (!n || *n < 1 || *n > 20) return "invalid WOKAROO_PWHASH_OPS";
    out.passwordLimits.ops = static_cast<unsigned long long>(*n);
  }
  if (const char* s = env("WOKAROO_PWHASH_MEM_KIB")) {
    auto n = toInt(s);
    if (!n || *n < 8 || *n > 4 * 1024 * 1024) return "invalid WOKAROO_PWHASH_MEM_KIB";
    out.passwordLimits.memBytes = static_cast<size_t>(*n) * 1024u;
  }
  return std::nullopt;
}

std::optional<std::string> parseAwardSettings(const std::vector<std::string>& args,
                                              AwardSettings& out) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (i + 1 >= args.size()) return "missing value after " + a;
    const std::string& v = args[++i];
    if (a == "--db") {
      out.dbPath = v;
    } else if (a == "--week") {
      if (!isWeekId(v)) return "invalid week id (expected YYYY-Www): " + v;
      out.week = v;
    } else {
      return "unknown option " + a;
    }
  }
  if (out.dbPath.empty()) return "--db is required";
  return std::nullopt;
}

}  // namespace wokaroo::server
