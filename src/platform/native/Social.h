#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/loop/Pollable.h"

namespace wok {

// What the social network reports. A successful login is type "session",
// phase "login", with the permissions granted; a refused or failed one is
// phase "loginFailed" with the reason.
struct SocialEvent {
    std::string type = "session";
    std::string phase;
    std::vector<std::string> grantedPermissions;
    std::string error;
};

using SocialListener = std::function<void(const SocialEvent&)>;
using SocialParams = std::map<std::string, std::string>;

// A social-network client. Events reach the listener from poll(), on the loop.
class Social : public Pollable {
public:
    virtual bool isReady() const = 0;
    // The current access token, "" before a login. A secret: never log it.
    virtual std::string accessToken() const = 0;
    virtual void login(const std::vector<std::string>& permissions, SocialListener listener) = 0;
    // Sends a request whose answer is not awaited, e.g. path "me/photos",
    // method "POST", params {"source": <file in the documents folder>, "message": ...}.
    virtual void request(const std::string& path, const std::string& method, const SocialParams& params) = 0;
};

}  // namespace wok
