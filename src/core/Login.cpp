/*
 * Builds a login overlay and hands its result to one stored callback. init keeps that callback and
 * starts the social login at once, while the buttons made in create offer the same choice by tap:
 * social login, the e-mail form or skipping. The form's values go through formProblem before they
 * are handed back, and the roads that finish meet in done. Social answers can arrive after the
 * scene has gone, so their handlers test a Ref to it before using its members.
 */
#include "core/Login.h"

#include <algorithm>

#include "core/Button.h"
#include "core/Utils.h"
#include "platform/loop/Engine.h"

namespace wok {

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr const char* kAlertTitle = "Log in failed";

bool has(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}
}  // namespace

bool Login::validateEmail(const std::string& address) {
    const size_t at = address.rfind('@');
    if (at == std::string::npos || at + 1 >= address.size()) return false;
    const std::string domain = address.substr(at + 1);
    const std::string local = address.substr(0, at);
    if (domain.find('.') == std::string::npos || domain.find("..") != std::string::npos ||
        domain.size() > 253)
        return false;
    if (local.size() > 62 || local.find("..") != std::string::npos) return false;
    const size_t quote = local.find('"');
    if (quote != std::string::npos && quote != 0) return false;
    if (local.find('@') != std::string::npos && quote == std::string::npos) return false;
    return true;
}

// The order decides which alert the player sees: empty fields are named before a malformed
// address, and the length comes last. A password of five bytes is refused, one of six passes.
std::string Login::formProblem(const std::string& email, const std::string& pass) {
    if (email.empty()) return "Input your e-mail!";
    if (pass.empty()) return "Input your password!";
    if (!validateEmail(email)) return "Invalid e-mail!";
    if (pass.size() < kMinPassword) return "The password must be at least 6 characters!";
    return "";
}

void Login::create(const nlohmann::json&) {
    Engine& e = engine();
    const auto& g = e.geometry();
    auto& shade = addScreenShade(view(), g, Color{0, 0, 0, 1});
    shade.alpha = 0.8;
    shade.name = "bg";
    // A tap on the dark layer puts the keyboard away.
    shade.onTouch = [this](Node&, const TouchEvent& ev) {
        if (ev.phase == TouchPhase::Ended) keyboard_.blurAll();
        return true;
    };
    auto& panel = view().add<Group>();
    panel.x = g.visibleCenterX();
    panel.y = g.visibleCenterY();
    auto& title = panel.insert(e.makeText("Log in with", TextStyle{.font = "SRF2.ttf", .size = 20}));
    title.y = -130;
    title.fill = kWhite;
    auto& fb = panel.insert(e.makeImage("img/menu/fb.png", 200, 48));
    fb.x = -110;
    fb.y = -86;
    fb.name = "fb";
    makeButton(e, fb, ButtonSpec{.onTap = [this] { loginWithFB(); }});
    auto& mail = panel.insert(e.makeImage("img/menu/email.png", 200, 48));
    mail.x = 110;
    mail.y = -86;
    mail.name = "email";
    makeButton(e, mail, ButtonSpec{.onTap = [this] {
                   // Looked up at tap time, because the field is created further down and email_
                   // is still unset when this handler is made.
                   if (TextField* f = email_.get()) f->focus();
               }});
    auto& ef = panel.add<TextField>(300, 36, &keyboard_, e.textMeasurer());
    ef.y = -30;
    ef.name = "email_field";
    ef.setPlaceholder("e-Mail");
    ef.keyboard = KeyboardType::email;
    email_ = ef.ref<TextField>();
    auto& pf = panel.add<TextField>(300, 36, &keyboard_, e.textMeasurer());
    pf.y = 16;
    pf.name = "password_field";
    pf.setPlaceholder("Password");
    pf.setMasked(true);
    password_ = pf.ref<TextField>();
    addButton(panel, "Log in", -80, 74, [this] { logIn(); }).name = "login";
    // Skip hands back a LoginDetails with nothing in it, not nullopt, so the receiver can tell it
    // from a social login.
    addButton(panel, "Skip", 80, 74, [this] { done(LoginDetails{}); }).name = "skip";
}

// Returns the rectangle, not the group around it, so the name a caller sets lands on the node that
// carries the touch handler.
Node& Login::addButton(Group& g, const std::string& label, double x, double y, std::function<void()> onTap) {
    Engine& e = engine();
    auto& b = g.add<Group>();
    b.x = x;
    b.y = y;
    auto& r = b.add<Rect>(128, 40, Color{0.36f, 0.69f, 0.26f, 1});
    r.cornerRadius = 12;
    r.stroke = Color{0.23f, 0.13f, 0.09f, 1};
    r.strokeWidth = 2;
    auto& t = b.insert(e.makeText(label, TextStyle{.font = "SRF2.ttf", .size = 18}));
    t.fill = kWhite;
    // Released over the button: a plain button acts on release.
    r.onTouch = [onTap](Node&, const TouchEvent& ev) {
        if (ev.phase == TouchPhase::Ended && onTap) onTap();
        return true;
    };
    return r;
}

// A field that no longer exists reads as empty text and so ends in the alert for a missing e-mail
// or password. After an alert nothing is handed back, and the player can correct the form and try
// again.
void Login::logIn() {
    const std::string email = email_.get() ? email_.get()->text() : "";
    const std::string pass = password_.get() ? password_.get()->text() : "";
    const std::string problem = formProblem(email, pass);
    if (!problem.empty()) {
        native_.showAlert(kAlertTitle, problem, {"Ok"}, {});
        return;
    }
    done(LoginDetails{.email = email, .pass = pass});
}

// Without a stored callback this does nothing, which is the state until init has run.
void Login::done(const std::optional<LoginDetails>& details) {
    if (onDone_) onDone_(details);
}

void Login::init(Done onDone) {
    // Stored before the check below, since done may run within this same call.
    onDone_ = std::move(onDone);
    if (!social_.isReady() || !social_.accessToken().empty()) {
        done(std::nullopt);
        return;
    }
    Ref<Scene> self = refAs<Scene>(this);
    // finish is copied into both login handlers, so the flag lives on the heap and the copies
    // share it. A plain bool captured by value would be separate in each copy.
    auto answered = std::make_shared<bool>(false);
    auto finish = [this, self, answered] {
        if (*answered || !self.get()) return;
        *answered = true;
        done(std::nullopt);
    };
    social_.login({"user_events"}, [this, self, finish](const SocialEvent& ev) {
        if (!self.get()) return;
        // Without the first permission there is nothing more to ask: the hand-back runs anyway.
        if (ev.phase != "login" || !has(ev.grantedPermissions, "user_events")) return finish();
        // Asked only after the first permission was granted. The answer is ignored: granted or
        // refused, the overlay hands back.
        social_.login({"publish_actions"}, [finish](const SocialEvent&) { finish(); });
    });
}

void Login::loginWithFB() {
    if (!social_.isReady()) return;
    if (!social_.accessToken().empty()) {
        done(std::nullopt);
        return;
    }
    Ref<Scene> self = refAs<Scene>(this);
    social_.login({"publish_stream"}, [this, self](const SocialEvent& ev) {
        // One login per tap: a reported login hands back once it brought a token.
        if (!self.get() || ev.phase != "login") return;
        // A login event without a token leaves the overlay open, and the player can tap again or
        // use the form.
        if (!social_.accessToken().empty()) done(std::nullopt);
    });
}

void Login::requestFB() {
    // The picture goes as a path under documentsDir_, not as image data.
    social_.request(
        "me/feed", "POST",
        {{"message", "You shared from Wokaroo!"}, {"source", documentsDir_ + "/shared_cook.png"}});
}

}  // namespace wok
