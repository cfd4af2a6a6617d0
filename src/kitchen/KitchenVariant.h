#pragma once

#include <optional>
#include <string>

namespace wok {

// How the share button gets a token before the panel opens.
enum class ShareLogin {
    // Not ready: nothing. No token: log in for "publish_actions", then try once more.
    publishFirst,
    // Not ready or a token: the panel at once. No token: log in for "user_events";
    // granted, a second login for "publish_actions" and nothing more; else the panel.
    eventsFirst,
};

// The share panel's look, in units; offsets from the screen's centre.
struct SharePanelStyle {
    std::string panel;
    double panelW = 480, panelH = 320;
    double panelDy = 0;         // the panel's centre below the screen's centre
    bool messageStrip = false;  // "img/popup/share_msg.png" on the panel's top edge
    double plateDrop = 1;       // the plate copy's bottom, in copy heights below the centre
    double titleRise = 0.3;     // the title's centre, in panel heights above the panel's
    // the text field
    double fieldW = 460, fieldH = 32, fieldTextSize = 18;
    bool fieldCentred = false;
    std::string placeholder;
    bool fieldOnStrip = true;  // 24 above the strip's bottom; else a quarter panel below the centre
    bool keyboardAtOnce = false;
    std::string confirmPicture;
    // The posted message: the typed text, or this fixed one.
    std::optional<std::string> fixedMessage;
    // The typed name written on the panel before the capture (its first 72 characters).
    bool nameOnPanel = false;
};

// The kitchen's own plate place, the one its layout is drawn for.
inline constexpr double kKitchenPlateRight = 0.6;

// What sets the two kitchen scenes apart.
struct KitchenVariant {
    double deskCap = 1280;                   // the cart desk's widest
    double plateRight = kKitchenPlateRight;  // right of the drawer's centre, in drawer widths
    bool step6InFreeCook = false;
    ShareLogin shareLogin = ShareLogin::publishFirst;
    SharePanelStyle share;

    static KitchenVariant kitchen() {
        KitchenVariant v;
        v.share.panel = "img/popup/share_panel.png";
        v.share.panelDy = 24;
        v.share.messageStrip = true;
        v.share.placeholder = "Type your message here..";
        v.share.confirmPicture = "img/popup/btn_fshare.png";
        return v;
    }

    // The second kitchen scene, which the game never loads.
    static KitchenVariant unloaded() {
        KitchenVariant v;
        v.deskCap = 1024;
        v.plateRight = 0.51;
        v.step6InFreeCook = true;
        v.shareLogin = ShareLogin::eventsFirst;
        SharePanelStyle& s = v.share;
        s.panel = "img/menu/leaderboard_panel.png";
        s.panelH = 420;
        s.plateDrop = 0.5;
        s.titleRise = 0.375;
        s.fieldW = 320;
        s.fieldTextSize = 20;
        s.fieldCentred = true;
        s.placeholder = "Give it a name";
        s.fieldOnStrip = false;
        s.keyboardAtOnce = true;
        s.confirmPicture = "img/popup/btn_share.png";
        s.fixedMessage = "You shared from Wokaroo!";
        s.nameOnPanel = true;
        return v;
    }
};

}  // namespace wok
