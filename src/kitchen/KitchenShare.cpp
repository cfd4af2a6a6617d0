/*
 * Takes a cooked free-cook dish from the share button to a posted picture. A tap goes through the
 * login step to a panel that redraws the dish around a message field. Ending the panel strips its
 * controls, waits a moment, saves what is left as a picture and, if confirmed, posts it with the
 * message. The panel's reference stays set until the picture is answered, so another tap cannot
 * open a second one meanwhile. Answers from the platform may arrive after this object is gone, so
 * their handlers check its life token before touching it.
 */
#include "kitchen/KitchenShare.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/AudioManager.h"
#include "core/Catalogue.h"
#include "core/ServeLayers.h"
#include "core/SharedVars.h"
#include "kitchen/DishFlow.h"
#include "kitchen/KitchenPlate.h"
#include "kitchen/KitchenVariant.h"
#include "kitchen/KitchenView.h"
#include "platform/loop/Engine.h"
#include "platform/native/Screenshot.h"
#include "platform/native/Social.h"
#include "platform/particle/Emitter.h"
#include "platform/text/Utf8.h"

namespace wok {

namespace {

// The first n characters of UTF-8 text, never cutting one in two.
std::string firstCharacters(const std::string& text, size_t n) {
    return text.substr(0, utf8PrefixBytes(text, n));
}

}  // namespace

KitchenShare::KitchenShare(Engine& engine, SharedVars& vars, AudioManager& audio, Platform platform,
                           const KitchenVariant& variant, Parts parts, std::function<void()> recook)
    : engine_(engine), vars_(vars), audio_(audio), platform_(platform), variant_(variant), p_(parts),
      recook_(std::move(recook)) {}

KitchenShare::~KitchenShare() { engine_.timers().cancel(captureTimer_); }

void KitchenShare::buildFreeCookButtons() {
    // Building again replaces the old pair, so no stale button stays under the view's root.
    for (Ref<Image>* old : {&bottomRecook_, &shareButton_})
        if (Image* b = old->get()) b->removeSelf();
    const auto& g = engine_.geometry();
    Group& v = p_.view.root();
    // Half the button's height and a margin of 8 above the bottom edge: on a screen 320 high with
    // its origin at 0, the middle is at 288 and the lower edge at 312.
    const double y = g.screenOriginY() + g.visibleHeight() - 24 - 8;
    bottomRecook_ =
        p_.view.button(v, "img/popup/btn_recook.png", "recook", 128, 48, true, recook_).ref<Image>();
    bottomRecook_->x = g.leftEdge() + 64 + 8;
    bottomRecook_->y = y;
    bottomRecook_->visible = false;
    shareButton_ = p_.view
                       .button(v, "img/popup/btn_fshare.png", "share", 128, 48, true,
                               [this] {
                                   audio_.playSfx("tap");
                                   shareCookedDish();
                               })
                       .ref<Image>();
    shareButton_->x = g.rightEdge() - 64 - 8;
    shareButton_->y = y;
    shareButton_->visible = false;
}

void KitchenShare::showFreeCookButtons(bool on) {
    for (Image* b : {bottomRecook_.get(), shareButton_.get()})
        if (b) {
            b->visible = on;
            if (on) b->toFront();
        }
}

void KitchenShare::shareCookedDish() { shareLogin(false); }

// Decides whether to ask for a login or open the panel. The events-first variant opens it at once
// when the service is not ready or a token is there; the other variant does nothing when not ready
// and opens it only with a token.
void KitchenShare::shareLogin(bool retried) {
    Social& social = platform_.social;
    const bool ready = social.isReady();
    // The token is asked for only once the service is ready.
    const bool token = ready && !social.accessToken().empty();
    auto life = lifeToken();
    if (variant_.shareLogin == ShareLogin::eventsFirst) {
        if (!ready || token) return shareToFacebook();
        social.login({"user_events"}, [this, life](const SocialEvent& ev) {
            // A social answer takes no owner.
            if (life.expired() || ev.type != "session") return;
            const auto& got = ev.grantedPermissions;
            // With user_events granted, the second permission is requested and its answer dropped,
            // so this tap opens no panel. Any other session answer leads straight to the panel.
            if (ev.phase == "login" && std::find(got.begin(), got.end(), "user_events") != got.end())
                platform_.social.login({"publish_actions"}, [](const SocialEvent&) {});
            else shareToFacebook();
        });
        return;
    }
    if (!ready) return;
    if (token) return shareToFacebook();
    // One login per tap: a login that brings no token leaves the kitchen as it was.
    if (retried) return;
    social.login({"publish_actions"}, [this, life](const SocialEvent& ev) {
        // A social answer takes no owner.
        if (life.expired()) return;
        // Starts over with the retried mark set: a token now opens the panel, and a missing one
        // ends the attempt instead of asking again.
        if (ev.type == "session" && ev.phase == "login") shareLogin(true);
    });
}

void KitchenShare::shareToFacebook() {
    if (sharePanel_) return;
    const SharePanelStyle& st = variant_.share;
    const auto& g = engine_.geometry();
    const double cx = g.visibleCenterX(), cy = g.visibleCenterY();
    auto& panelGroup = p_.view.root().add<Group>();
    panelGroup.name = "share_panel";
    sharePanel_ = panelGroup.ref<Group>();

    // 1. the blocker, over the whole screen
    auto& bg = panelGroup.add<Rect>(g.visibleWidth(), g.visibleHeight());
    bg.x = cx;
    bg.y = cy;
    bg.fill = Color{0, 0, 0, 1};
    bg.alpha = 0.75;
    bg.name = "bg";
    KitchenView::swallowTouches(bg);
    auto life = lifeToken();

    // The rest in one group about the screen's centre, scaled down to fit a short screen.
    const double top = std::max(st.panelH / 2 - st.panelDy + (st.messageStrip ? 48 : 0), 0.0);
    // The panel's middle lies panelDy below the screen's centre, so that much is added below and
    // taken off above, where the message bar needs 48 more. With a panel 300 high, a shift of 20
    // and the bar, top is 178 and bottom 170.
    const double bottom = st.panelH / 2 + st.panelDy;
    // The content is scaled about the screen's centre, so the longer side must fit in half the
    // height. For 178 on a screen 320 high, fit is 320 / 356, about 0.9; a taller screen never
    // enlarges it.
    const double fit = std::min(1.0, g.visibleHeight() / (2 * std::max(top, bottom)));
    auto& c = panelGroup.add<Group>();
    c.name = "share_content";
    c.x = cx;
    c.y = cy;
    c.xScale = c.yScale = fit;
    // Names, positions and hands over a node in one step. Coordinates are relative to the screen's
    // centre, and later nodes are drawn over earlier ones.
    auto place = [&](std::unique_ptr<Node> n, double x, double y, const std::string& name) -> Node& {
        n->x = x;
        n->y = y;
        n->name = name;
        return c.insert(std::move(n));
    };
    // 2. the panel
    place(engine_.makeImage(st.panel, st.panelW, st.panelH), 0, st.panelDy, "share_panel_picture");
    // 3, 4. the plate and the dish at one and a half times their kitchen size
    const double s = p_.view.scale();
    // 216 by 108 at a kitchen scale of 1.
    const double cw = 144 * 1.5 * s, ch = 72 * 1.5 * s;
    // The shared lower edge of the plate and food layers, given as a share of the plate picture's
    // height below the centre.
    const double copyBottom = st.plateDrop * ch;
    auto layer = [&](const std::string& file, const std::string& name) {
        place(engine_.makeImage(file, cw, ch), 0, copyBottom, name).anchorY = 1;
    };
    layer("img/plate.png", "share_plate");
    // The dish is drawn afresh from the record and the flow's base, not copied from the plate, so
    // both must still describe this dish. The garnishes have no entry here and are read from the
    // plate itself.
    const DishRecord& rec = vars_.dishRecord;
    const std::string& base = p_.dish.base();
    layer("img/serve/" + base + ".png", "share_" + base);
    for (const auto& id : servedLayers(rec.ingredients)) layer("img/serve/" + id + ".png", "share_" + id);
    if (rec.fried_egg) layer("img/serve/egg.png", "share_egg");
    if (p_.plate.cracker()) layer("img/serve/cracker.png", "share_cracker");
    if (p_.plate.pickle()) layer("img/serve/pickle.png", "share_pickle");
    // 5. the title
    place(engine_.makeImage("img/popup/mini_title.png", 192, 80), 0, st.panelDy - st.titleRise * st.panelH,
          "share_title");
    // 6. the message bar, standing on the panel's top edge
    const double panelTop = st.panelDy - st.panelH / 2;
    if (st.messageStrip)
        place(engine_.makeImage("img/popup/share_msg.png", 480, 48), 0, panelTop - 24, "share_msg");
    // 7. the text field
    auto field =
        std::make_unique<TextField>(st.fieldW, st.fieldH, &platform_.keyboard, engine_.textMeasurer());
    field->setTextSize(st.fieldTextSize);
    field->setCentred(st.fieldCentred);
    field->setPlaceholder(st.placeholder);
    field->onEvent = [this, life](const TextFieldEvent& ev) {
        // A text field's events take no owner.
        if (!life.expired()) onShareTextInput(ev);
    };
    // The field lies on the message bar or a quarter of the panel's height below its middle: -154
    // or 95 in the same example.
    const double fieldY = st.fieldOnStrip ? panelTop - 24 : st.panelDy + st.panelH / 4;
    auto& f = static_cast<TextField&>(place(std::move(field), 0, fieldY, "share_field"));
    shareField_ = f.ref<TextField>();
    // 8. cancel and confirm
    const double by = st.panelDy + 0.4 * st.panelH;
    Image& cancel = p_.view.button(c, "img/popup/btn_cancel.png", "cancel_share", 128, 48, true,
                                   [this] { endShare(false); });
    cancel.x = -0.25 * st.panelW;
    cancel.y = by;
    Image& confirm =
        p_.view.button(c, st.confirmPicture, "confirm_share", 128, 48, true, [this] { endShare(true); });
    confirm.x = 0.25 * st.panelW;
    confirm.y = by;
    // 9. confetti over the plate
    if (auto conf = engine_.makeEmitter(Effects::kShareConfetti))
        place(std::move(conf), 0, copyBottom - 0.7 * ch, "share_confetti");
    // Left to the end, so the field is in place and its handler set before typing can begin.
    if (st.keyboardAtOnce) f.focus();
}

void KitchenShare::onShareTextInput(const TextFieldEvent& ev) {
    // The message keeps whatever length was typed; return puts the keyboard away.
    if (ev.phase == TextFieldPhase::submitted)
        if (TextField* f = shareField_.get()) f->blur();
}

// Both buttons end here. A cancel goes through the same capture and removal as a confirm, but
// sends no request and leaves the share button showing.
void KitchenShare::endShare(bool post) {
    Group* panel = sharePanel_.get();
    if (!panel) return;
    const SharePanelStyle& st = variant_.share;
    // Hidden while the post is under way; a failed capture brings it back.
    if (post)
        if (Image* b = shareButton_.get()) b->visible = false;
    std::string message;
    double fieldY = 0;
    if (TextField* f = shareField_.get()) {
        // The text and the field's height are read before the field is removed below. The handler
        // is cleared ahead of blur, so losing the focus cannot call back into this object.
        message = f->text();
        fieldY = f->y;
        f->onEvent = {};
        f->blur();
    }
    // These must not show in the picture. Taking the two buttons away also means the panel cannot
    // be ended twice.
    for (const char* name : {"cancel_share", "confirm_share", "share_msg", "share_field", "bg"})
        if (Node* n = panel->find(name)) n->removeSelf();
    shareField_.reset();
    // The cast holds because shareToFacebook makes the node of this name as a Group.
    Group* content = static_cast<Group*>(panel->find("share_content"));
    if (post && st.nameOnPanel && content) {
        // Shows at most the first 72 characters, counted as characters and not bytes; the message
        // that is sent is not cut.
        auto& name = content->insert(engine_.makeText(
            firstCharacters(message, 72), TextStyle{.font = "SRF2.ttf", .size = 32, .boxWidth = 480}));
        name.y = fieldY - 4;
        name.fill = Color{0, 0, 0, 1};
        name.name = "share_name";
    }
    // Replaces only the message that is sent. It has to follow the name above, which shows what
    // the player typed.
    if (st.fixedMessage) message = *st.fixedMessage;
    const Ref<Group> ref = panel->ref<Group>();
    auto life = lifeToken();
    engine_.timers().cancel(captureTimer_);
    // The capture waits for the timer rather than running in the tap. The panel is held by
    // reference, because it may have been removed by the time the timer fires.
    captureTimer_ = engine_.timers().after(
        kCaptureDelayMs,
        [this, ref, post, message, life] {
            // The timer has fired, so its handle is dropped and a later cancel has nothing to act
            // on.
            captureTimer_ = {};
            Group* p = ref.get();
            if (!p) return;
            platform_.screenshot.save(
                *p, kSharedPicture, [this, post, message, life](bool ok, const std::string&) {
                    // The picture's answer takes no owner.
                    if (life.expired()) return;
                    // The request needs a saved picture as well as a confirm, since the file is
                    // its source.
                    if (post && ok)
                        platform_.social.request("me/photos", "POST",
                                                 {{"message", message}, {"source", kSharedPicture}});
                    // Nothing went out: the share button comes back for another try.
                    if (post && !ok)
                        if (Image* b = shareButton_.get()) b->visible = true;
                    // The panel stays until the answer has come, as it is what the capture draws;
                    // it then goes whether or not saving worked.
                    removeSharePanel();
                });
        },
        life);
    audio_.playSfx("tap");
}

// Does nothing if the panel is already gone. The field's handler is cleared before the nodes are
// taken apart, so removal cannot send an event here, and resetting sharePanel_ lets the next share
// open a new panel.
void KitchenShare::removeSharePanel() {
    Group* panel = sharePanel_.get();
    if (!panel) return;
    if (TextField* f = shareField_.get()) f->onEvent = {};
    shareField_.reset();
    while (panel->numChildren() > 0) panel->removeChild(panel->child(panel->numChildren() - 1));
    panel->removeSelf();
    sharePanel_.reset();
}

}  // namespace wok
