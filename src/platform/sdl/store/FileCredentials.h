#pragma once

#include <map>
#include <string>

#include "platform/store/Credentials.h"

namespace wok {

// Secrets in "<docs>/credentials.json", readable by the user only (0600),
// replaced atomically on every change. An unreadable file is moved aside
// ("credentials.json.corrupt-<n>", same mode) and treated as empty.
class FileCredentials final : public Credentials {
public:
    explicit FileCredentials(std::string docsDir);

    std::string path() const { return docs_ + "/credentials.json"; }

    std::optional<std::string> get(const std::string& name) override;
    bool set(const std::string& name, const std::string& secret) override;
    bool erase(const std::string& name) override;

private:
    bool load();
    bool store(const std::map<std::string, std::string>& next);

    std::string docs_;
    bool loaded_ = false;
    std::map<std::string, std::string> secrets_;
};

}  // namespace wok
