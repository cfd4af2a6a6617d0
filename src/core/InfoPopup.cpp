/*
 * Fills one modal panel with one kind of content at a time. create() puts a hidden group into the
 * caller's view, holding just the shade and the panel picture; a kind method then adds texts and
 * buttons, stores its callbacks and makes the group visible. The buttons share act(), which picks
 * the callback by role and then has hide() strip the group back to its two fixed nodes. Kind
 * methods only add nodes, so one kind has to be emptied before the next is shown.
 */
#include "core/InfoPopup.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/Button.h"
#include "core/GameData.h"
#include "core/Utils.h"
#include "names/DisplayName.h"

namespace wok {

// A picture button that remembers which callback it stands for. Only the submit button of the name
// kinds has its enable flag changed after it is built.
class InfoPopup::Button : public Image {
public:
    Button(std::string file, Role r) : Image(std::move(file), 128, 48), role(r) {}
    Role role;
    bool enable = true;
};

namespace {
constexpr double kButtonY = 84;  // button row below the panel centre
constexpr Color kInk{0.24f, 0.13f, 0.06f, 1};
// The blocker and the panel picture take every touch and do nothing.
bool swallow(Node&, const TouchEvent&) { return true; }
}  // namespace

// There is no panel until create() runs, and until then the kind methods return without doing
// anything. The keyboard may be null and is passed on as it is to the name field.
InfoPopup::InfoPopup(Engine& engine, AudioManager& audio, GameData& data, TextInputHost* keyboard)
    : engine_(engine), audio_(audio), data_(data), keyboard_(keyboard) {}

// Does not call free(). Button and name field handlers hold a pointer to this object, so it has to
// outlive the panel it made, or free() has to run first.
InfoPopup::~InfoPopup() = default;

// Read from the geometry at each call, so a node gets the centre that holds when it is made; nodes
// already placed are not moved.
double InfoPopup::cx() const { return engine_.geometry().contentCenterX(); }
double InfoPopup::cy() const { return engine_.geometry().contentCenterY(); }

Group& InfoPopup::create(Node& parent) {
    const auto& g = engine_.geometry();
    auto& grp = parent.add<Group>();
    grp.name = "popup";
    // shown() reads this flag, so the panel counts as not shown until a kind calls show().
    grp.visible = false;
    auto& bg = addScreenShade(grp, g, Color{0, 0, 0, 1});
    bg.alpha = 0.5;
    bg.name = "bg";
    bg.onTouch = swallow;
    auto& panel = grp.insert(engine_.makeImage("img/popup/panel.png", kPanelW, kPanelH));
    panel.x = cx();
    panel.y = cy();
    panel.name = "popup_panel";
    panel.onTouch = swallow;
    group_ = grp.ref<Group>();
    // hide() recognises the two nodes it must keep by these references.
    blocker_ = bg.ref();
    panel_ = panel.ref();
    // A panel made before without free() keeps its children, but nothing of it
    // is this panel's any more.
    field_.reset();
    submitBtn_.reset();
    clearCallbacks();
    return grp;
}

// Without a panel this only clears references and callbacks, so a second call changes nothing.
void InfoPopup::free() {
    if (auto* g = group_.get()) {
        // Focus inside the panel, as in the name field, is given up while the group is still in
        // the tree, so the input is not left focused on a removed node.
        if (engine_.input().focus() && g->isAncestorOf(*engine_.input().focus()))
            engine_.input().setFocus(nullptr);
        g->removeSelf();
    }
    group_.reset();
    field_.reset();
    submitBtn_.reset();
    clearCallbacks();
}

// act() tests a callback before calling it, so an emptied one is simply skipped. Clearing them
// here keeps a callback from carrying over to the next kind.
void InfoPopup::clearCallbacks() {
    positive_ = negative_ = positive2_ = {};
    positiveName_ = {};
}

void InfoPopup::hide() {
    clearCallbacks();
    Group* g = group_.get();
    if (!g) return;
    // Goes from the last child to the first, because a removal shifts the indices behind it. The
    // test comes before the decrement, so the unsigned index never enters the body wrapped: three
    // children give 2, 1, 0, and none gives no pass.
    for (size_t i = g->numChildren(); i-- > 0;) {
        Node& c = g->child(i);
        if (&c == blocker_.get() || &c == panel_.get()) continue;
        g->removeChild(c);
    }
    field_.reset();
    submitBtn_.reset();
    g->visible = false;
}

void InfoPopup::show() {
    if (auto* g = group_.get()) g->visible = true;
}

// The name serves twice: "yes" loads img/popup/btn_yes.png and names the node popup_yes. This and
// the other add helpers use group_ unchecked, so a kind method tests it before calling them.
InfoPopup::Button& InfoPopup::addButton(const std::string& name, Role role, double x, double y) {
    const std::string file = "img/popup/btn_" + name + ".png";
    auto& b = group_->add<Button>(file, role);
    b.x = x;
    b.y = y;
    b.name = "popup_" + name;
    const Button* self = &b;  // the handler lives and dies with the button
    // The deaf test reads the flag through the pointer each time it is called, so
    // setSubmitEnabled() takes effect without building the button again.
    makeButton(
        engine_, b,
        ButtonSpec{
            .toFront = true, .deaf = [self] { return !self->enable; }, .onTap = [this, role] { act(role); }});
    return b;
}

// The id selects a title picture and is not text to draw; an empty id leaves the title out.
void InfoPopup::addTitle(const std::string& id, double w, double h) {
    if (id.empty()) return;
    auto& t = group_->insert(engine_.makeImage("img/popup/title_" + id + ".png", w, h));
    t.x = cx();
    // With a panel height of 256 this is cy() - 122, which is 6 below the panel's top edge.
    t.y = cy() - kPanelH / 2 + 6;
    t.name = "popup_title";
}

// The default width of 320 leaves 20 free on either side of the 360 wide panel.
void InfoPopup::addMessage(const std::string& message, double y, double size, double width) {
    auto& t = group_->insert(engine_.makeText(
        message,
        TextStyle{.font = "Calibri.ttf", .size = size, .boxWidth = width, .align = TextAlign::Center}));
    t.x = cx();
    t.y = y;
    t.fill = kInk;
    t.name = "popup_message";
}

// Buttons are 128 wide, so centres 80 to either side cover 16 to 144 from the middle: a gap of 32
// between them, and 36 left to the panel's edge at 180.
void InfoPopup::twoButtons(const std::string& left, Role leftRole, const std::string& right, Role rightRole) {
    addButton(left, leftRole, cx() - 80, cy() + kButtonY);
    addButton(right, rightRole, cx() + 80, cy() + kButtonY);
}

// An empty negative name selects the single-button layout, and onNegative is then dropped because
// no button could call it.
void InfoPopup::messageKind(const std::string& title, const std::string& message, const std::string& positive,
                            Callback onPositive, const std::string& negative, Callback onNegative,
                            double fontSize) {
    if (!group_) return;
    addTitle(title);
    addMessage(message, cy() - 6, fontSize);
    if (negative.empty()) {
        addButton(positive, Role::positive, cx(), cy() + kButtonY);
    } else {
        twoButtons(negative, Role::negative, positive, Role::positive);
        negative_ = std::move(onNegative);
    }
    positive_ = std::move(onPositive);
    show();
}

// The empty name and callback are there to reach the font size, the last parameter, and they
// select the single centred button.
void InfoPopup::ok(const std::string& title, const std::string& message, Callback onOk, double fontSize) {
    messageKind(title, message, "ok", std::move(onOk), "", {}, fontSize);
}

void InfoPopup::yesno(const std::string& title, const std::string& message, Callback onYes, Callback onNo) {
    messageKind(title, message, "yes", std::move(onYes), "no", std::move(onNo));
}

void InfoPopup::retry(const std::string& title, const std::string& message, Callback onRetry,
                      Callback onCancel) {
    messageKind(title, message, "retry", std::move(onRetry), "cancel", std::move(onCancel));
}

void InfoPopup::retry2(const std::string& title, const std::string& message, Callback onTryAgain,
                       Callback onLater) {
    messageKind(title, message, "try_again", std::move(onTryAgain), "later", std::move(onLater));
}

void InfoPopup::retry3(const std::string& title, const std::string& message, Callback onTryAgain) {
    messageKind(title, message, "try_again", std::move(onTryAgain));
}

// Here "exit" has the positive role and stands on the right, while in the challenge and free cook
// kinds it has the negative role.
void InfoPopup::retry4(const std::string& title, const std::string& message, Callback onExit,
                       Callback onCancel) {
    messageKind(title, message, "exit", std::move(onExit), "cancel", std::move(onCancel));
}

void InfoPopup::continue_(const std::string& title, const std::string& message, Callback onContinue) {
    messageKind(title, message, "continue", std::move(onContinue));
}

void InfoPopup::continue2(const std::string& title, const std::string& message, Callback onContinue,
                          Callback onCancel) {
    messageKind(title, message, "continue", std::move(onContinue), "cancel", std::move(onCancel));
}

// Its callers add it ahead of the title, texts and buttons. No reference is kept, so hide()
// removes it with the other content.
void InfoPopup::addDecor() {
    auto& decor = group_->insert(engine_.makeImage("img/popup/decor.png", kPanelW, kPanelH));
    decor.x = cx();
    decor.y = cy();
    decor.name = "popup_decor";
}

// Only displays the amount, 50 as "+50"; crediting it is left to onCollect.
void InfoPopup::reward(const std::string& title, const std::string& message, long long amount,
                       Callback onCollect) {
    if (!group_) return;
    addDecor();
    addTitle(title, 300, 60);
    auto& gem = group_->insert(engine_.makeImage("img/popup/reward_gem.png", 64, 64));
    gem.x = cx();
    gem.y = cy() + 4;
    gem.name = "popup_gem";
    // Narrower than the panel: the decoration's sparkles stand at both ends of its top.
    addMessage(message, cy() - 58, 24, 220);
    auto& amt = group_->insert(
        engine_.makeText("+" + std::to_string(amount), TextStyle{.font = "SRF2.ttf", .size = 32}));
    amt.x = cx();
    amt.y = cy() + 52;
    amt.fill = Color{0.1f, 0.55f, 0.75f, 1};
    amt.name = "popup_amount";
    // Sits 12 lower than the usual row to clear the amount: at cy() + 96 and 48 high it covers 72
    // to 120, still inside the panel's lower edge at 128.
    addButton("collect", Role::positive, cx(), cy() + kButtonY + 12);
    positive_ = std::move(onCollect);
    show();
}

// Only whether a name results is used here. The normalised name is dropped, and the submit
// callback receives the field's own text.
bool InfoPopup::nameAccepted(const std::string& text) {
    return checkDisplayName(text, OverlongName::cut).name.has_value();
}

// One trailing space has to survive, or a name of two words could not be typed: "ab " stays, and
// "ab" with two spaces loses one. A call drops at most one space and leaves spaces inside the text
// alone.
std::string InfoPopup::applyNameRules(const std::string& text) {
    if (text == " ") return "";
    if (text.size() >= 2 && text[text.size() - 1] == ' ' && text[text.size() - 2] == ' ')
        return text.substr(0, text.size() - 1);
    return text;
}

// On a track from 100 to 300, a knob at 125 gives 12.5, which rounds up to 13 and returns 0.13; a
// knob at 350 is held at 300 and returns 1.
double InfoPopup::knobValue(double knobX, double trackStart, double trackEnd) {
    // Written as a negation so that a NaN end is caught as well as an empty or reversed track. The
    // clamp needs ordered ends and the division a length above zero.
    if (!(trackEnd > trackStart)) return 0;
    const double x = std::clamp(knobX, trackStart, trackEnd);
    // The small epsilon keeps exact halves (12.5 %) from falling below after the division.
    return std::floor(100 * (x - trackStart) / (trackEnd - trackStart) + 0.5 + 1e-9) / 100;
}

std::string InfoPopup::toggleLabel(const std::string& label) { return label == "ON" ? "OFF" : "ON"; }

void InfoPopup::addNameField(const std::string& initial) {
    auto& f = group_->add<TextField>(320, 48, keyboard_, engine_.textMeasurer());
    f.x = cx();
    f.y = cy() - 52;
    f.name = "name_field";
    f.setPlaceholder("Input your display name");
    f.setTextSize(24);
    f.setCentred(true);
    // Set before the handler is attached, so the initial text does not pass through the edit
    // rules; nameKind() works out the submit state for it separately.
    f.setText(initial);
    TextField* self = &f;
    f.onEvent = [this, self](const TextFieldEvent& ev) {
        if (ev.phase == TextFieldPhase::editing) {
            const std::string fixed = applyNameRules(self->text());
            if (fixed != self->text()) self->setText(fixed);
            // Judged on the corrected text, so the button matches what the field now holds.
            setSubmitEnabled(nameAccepted(self->text()));
        } else if (ev.phase == TextFieldPhase::submitted) {
            // Submitting from the keyboard only ends editing; the name callback runs from the
            // submit button alone.
            self->blur();
        }
    };
    field_ = f.ref<TextField>();
    f.focus();
}

// The cast of a null reference gives null, so this does nothing while no submit button exists, as
// when the field reports an edit before nameKind() has added the button.
void InfoPopup::setSubmitEnabled(bool on) {
    if (auto* b = dynamic_cast<Button*>(submitBtn_.get())) {
        b->enable = on;
        b->greyscale = !on;
    }
}

bool InfoPopup::submitEnabled() const {
    auto* b = dynamic_cast<Button*>(submitBtn_.get());
    return b && b->enable;
}

// A null message leaves the text out. The submit button must exist before its state is set, so the
// order of these steps matters.
void InfoPopup::nameKind(const std::string& initial, const std::string* message, NameCallback onSubmit,
                         Callback onCancel) {
    if (!group_) return;
    addNameField(initial);
    if (message) addMessage(*message, cy() + 18);
    addButton("cancel", Role::negative, cx() - 80, cy() + kButtonY);
    submitBtn_ = addButton("submit", Role::positive, cx() + 80, cy() + kButtonY).ref();
    setSubmitEnabled(nameAccepted(initial));
    // Kept apart from positive_ because it takes the text; act() chooses between the two by
    // whether a name field exists.
    positiveName_ = std::move(onSubmit);
    negative_ = std::move(onCancel);
    show();
}

// Starts from the stored display name, while changeName() starts from an empty field.
void InfoPopup::submit(const std::string& /*title*/, const std::string& message, NameCallback onSubmit,
                       Callback onCancel) {
    nameKind(data_.getDisplayName(), &message, std::move(onSubmit), std::move(onCancel));
}

void InfoPopup::changeName(const std::string& /*title*/, NameCallback onSubmit, Callback onCancel) {
    nameKind("", nullptr, std::move(onSubmit), std::move(onCancel));
}

void InfoPopup::challengeGo(const std::string& title, Callback onGo, Callback onExit) {
    if (!group_) return;
    addDecor();
    addTitle(title);
    auto& t =
        group_->insert(engine_.makeText("Are you ready?", TextStyle{.font = "Calibri.ttf", .size = 28}));
    t.x = cx();
    t.y = cy() - 16;
    t.fill = kInk;
    t.name = "popup_message";
    // Above the decoration's corner pieces, which fill the usual button row.
    addButton("exit", Role::negative, cx() - 72, cy() + 30);
    addButton("go", Role::positive, cx() + 72, cy() + 30);
    positive_ = std::move(onGo);
    negative_ = std::move(onExit);
    show();
}

// The buttons stand 56 apart and are 48 high, which leaves gaps of 8. Restart uses the third role,
// as the other two are taken.
void InfoPopup::challengePaused(const std::string& title, Callback onResume, Callback onRestart,
                                Callback onExit) {
    if (!group_) return;
    addTitle(title);
    addButton("resume", Role::positive, cx(), cy() - 40);
    addButton("restart", Role::positive2, cx(), cy() + 16);
    addButton("exit", Role::negative, cx(), cy() + 72);
    positive_ = std::move(onResume);
    positive2_ = std::move(onRestart);
    negative_ = std::move(onExit);
    show();
}

void InfoPopup::freeCookPaused(const std::string& title, Callback onResume, Callback onExit) {
    if (!group_) return;
    addTitle(title);
    addButton("resume", Role::positive, cx(), cy() - 16);
    addButton("exit", Role::negative, cx(), cy() + 48);
    positive_ = std::move(onResume);
    negative_ = std::move(onExit);
    show();
}

// Adds no button and stores no callback, so act() cannot end this kind: the caller has to call
// hide() or free().
void InfoPopup::showGoal(long long goal) {
    if (!group_) return;
    auto& line = group_->insert(engine_.makeText("YOUR GOAL", TextStyle{.font = "SRF2.ttf", .size = 28}));
    line.x = cx();
    line.y = cy() - 40;
    line.fill = kInk;
    line.name = "popup_goal_title";
    auto& coin = group_->insert(engine_.makeImage("img/menu/popup_coin.png", 64, 64));
    coin.x = cx() - 60;
    coin.y = cy() + 24;
    auto& n =
        group_->insert(engine_.makeText(std::to_string(goal), TextStyle{.font = "SRF2.ttf", .size = 32}));
    // Anchored at its left edge, so longer numbers grow to the right. The coin ends at cx() - 28,
    // which leaves 8 before the first digit.
    n.anchorX = 0;
    n.x = cx() - 20;
    n.y = cy() + 24;
    n.fill = kInk;
    n.name = "popup_goal";
    show();
}

void InfoPopup::act(Role role) {
    // The callback may free the panel: take what is needed first.
    const std::string text = field_ ? field_->text() : std::string();
    const bool named = static_cast<bool>(field_);
    if (role == Role::positive) {
        if (named) {
            // Runs a copy, here and for the other roles, because the callback may call free() or
            // hide(), which empties the stored function while it would still be running.
            if (auto cb = positiveName_) cb(text);
        } else if (auto cb = positive_) {
            cb();
        }
    } else if (role == Role::negative) {
        if (auto cb = negative_) cb();
    } else if (auto cb = positive2_) {
        cb();
    }
    // Does little if the callback already freed the panel, but removes any kind the callback has
    // just shown on this same object. The object itself must survive the callback.
    hide();
    audio_.playSfx("tap");
}

}  // namespace wok
