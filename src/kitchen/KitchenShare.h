#pragma once

#include <functional>
#include <string>

#include "platform/display/Node.h"
#include "platform/loop/Ref.h"
#include "platform/native/TextField.h"
#include "platform/timer/Timers.h"

namespace wok {

class AudioManager;
class DishFlow;
class Engine;
class KitchenPlate;
class KitchenView;
class Screenshot;
class Social;
class TextInputHost;
struct KitchenVariant;
struct SharedVars;

// The free cook's two buttons under the kitchen and the share of the cooked dish: the login
// the variant asks for, the panel with a copy of the plate and a text field, its capture as a
// picture and the post of that picture.
class KitchenShare : public Living {
public:
    static constexpr double kCaptureDelayMs = 100;
    static constexpr const char* kSharedPicture = "shared_cook.png";

    struct Platform {
        Social& social;
        Screenshot& screenshot;
        TextInputHost& keyboard;
    };
    struct Parts {
        KitchenView& view;
        const KitchenPlate& plate;
        const DishFlow& dish;
    };
    KitchenShare(Engine& engine, SharedVars& vars, AudioManager& audio, Platform platform,
                 const KitchenVariant& variant, Parts parts, std::function<void()> recook);
    ~KitchenShare() override;
    KitchenShare(const KitchenShare&) = delete;
    KitchenShare& operator=(const KitchenShare&) = delete;

    // A new pair of free-cook buttons, hidden; the last pair goes.
    void buildFreeCookButtons();
    void showFreeCookButtons(bool on);
    void shareCookedDish();
    void shareToFacebook();
    void onShareTextInput(const TextFieldEvent& ev);
    void removeSharePanel();
    Group* sharePanel() const { return sharePanel_.get(); }

private:
    void shareLogin(bool retried);
    void endShare(bool post);

    Engine& engine_;
    SharedVars& vars_;
    AudioManager& audio_;
    Platform platform_;
    const KitchenVariant& variant_;
    Parts p_;
    std::function<void()> recook_;

    Ref<Image> bottomRecook_, shareButton_;
    Ref<Group> sharePanel_;
    Ref<TextField> shareField_;
    TimerHandle captureTimer_;
};

}  // namespace wok
