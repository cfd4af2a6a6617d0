#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/native/Native.h"
#include "platform/native/Social.h"
#include "platform/native/TextField.h"
#include "platform/scene/Scene.h"

namespace wok {

// The login details the overlay hands back: the e-mail form fills email and
// pass; Skip leaves all three absent.
struct LoginDetails {
    std::optional<std::string> token;
    std::optional<std::string> email;
    std::optional<std::string> pass;
};

// The login overlay: a social login and an e-mail form. The app registers it;
// no screen shows it and nothing calls init, so every launch logs in as the device.
class Login final : public Scene {
public:
    static constexpr const char* kName = "Login";
    static constexpr size_t kMinPassword = 6;
    // The social paths call back with nothing; the form and Skip with details.
    using Done = std::function<void(const std::optional<LoginDetails>&)>;

    Login(Social& social, Native& native, TextInputHost& keyboard, std::string documentsDir)
        : social_(social), native_(native), keyboard_(keyboard), documentsDir_(std::move(documentsDir)) {}

    void create(const nlohmann::json& params) override;

    // Keeps the hand-back and starts the social login; onDone runs once on every road.
    void init(Done onDone);
    // The social login of the "fb" button: one login per tap.
    void loginWithFB();
    // Posts the shared dish picture to the feed. Nothing calls it.
    void requestFB();

    // The overlay's address test.
    static bool validateEmail(const std::string& address);
    // The alert text for the form's e-mail and password, "" when they may go.
    static std::string formProblem(const std::string& email, const std::string& pass);

private:
    void done(const std::optional<LoginDetails>& details);
    void logIn();
    Node& addButton(Group& g, const std::string& label, double x, double y, std::function<void()> onTap);

    Social& social_;
    Native& native_;
    TextInputHost& keyboard_;
    std::string documentsDir_;
    Done onDone_;
    bool initAnswered_ = true;
    Ref<TextField> email_, password_;
    std::vector<std::function<void()>> keep_;
};

}  // namespace wok
