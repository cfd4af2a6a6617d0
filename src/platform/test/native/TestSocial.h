#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/native/Social.h"

namespace wok {

// Scripted social network: logins succeed (granting what is asked, issuing
// `token`) unless `refuseLogin`; requests are recorded. Answers on poll().
class TestSocial final : public Social {
public:
    struct Request {
        std::string path, method;
        SocialParams params;
    };

    bool isReady() const override { return ready; }
    std::string accessToken() const override { return current_; }
    void login(const std::vector<std::string>& permissions, SocialListener l) override {
        logins.push_back(permissions);
        SocialEvent e;
        if (refuseLogin) {
            e.phase = "loginFailed";
            e.error = "refused";
        } else {
            e.phase = "login";
            e.grantedPermissions = permissions;
            current_ = token;
        }
        pending_.push_back({std::move(e), std::move(l)});
    }
    void request(const std::string& path, const std::string& method, const SocialParams& params) override {
        requests.push_back({path, method, params});
    }
    void poll(double) override {
        auto batch = std::move(pending_);
        pending_.clear();
        for (auto& [e, l] : batch)
            if (l) l(e);
    }

    bool ready = true;
    bool refuseLogin = false;
    std::string token = "test-token";
    std::vector<std::vector<std::string>> logins;
    std::vector<Request> requests;

private:
    std::string current_;
    std::deque<std::pair<SocialEvent, SocialListener>> pending_;
};

}  // namespace wok
