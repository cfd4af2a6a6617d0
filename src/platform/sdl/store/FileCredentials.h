#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/store/Credentials.h"

namespace wok::sdl {

// Secrets in "<docs>/credentials.json", readable by the user only (0600),
// replaced atomically on every change. An unreadable file is moved aside
// ("credentials.json.corrupt-<n>", same mode) and treated as empty. Entries
// that are not a named text are not read; before the first rewrite drops
// them, the file as it was is kept there too. Building it removes the file's
// temp files whose writers are gone.
class FileCredentials final : public Credentials {
public:
    explicit FileCredentials(std::string docsDir);

    static constexpr std::string_view kFileName = "credentials.json";
    std::string path() const { return docs_ + "/" + std::string(kFileName); }

    std::optional<std::string> get(const std::string& name) override;
    bool set(const std::string& name, const std::string& secret) override;
    bool erase(const std::string& name) override;

private:
    bool load();
    bool store(const std::map<std::string, std::string>& next);

    std::string docs_;
    bool loaded_ = false;
    bool unreadEntries_ = false;  // the file holds entries a rewrite would drop
    std::map<std::string, std::string> secrets_;
};

}  // namespace wok::sdl
