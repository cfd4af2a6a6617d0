#pragma once

#include <optional>
#include <string>

namespace wok {

// Secrets (access tokens, passwords) by name, kept apart from the boxes in
// the platform's protected storage. Each change is stored at once. Names are
// plain [A-Za-z0-9_-]{1,64}. Implementations never log or print a secret.
class Credentials {
public:
    virtual ~Credentials() = default;

    virtual std::optional<std::string> get(const std::string& name) = 0;
    // False when the name is invalid or the secret could not be stored.
    virtual bool set(const std::string& name, const std::string& secret) = 0;
    // True when nothing is stored under the name afterwards.
    virtual bool erase(const std::string& name) = 0;
};

}  // namespace wok
