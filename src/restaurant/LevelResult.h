#pragma once

#include <string>

#include "core/ResultRecord.h"
#include "platform/scene/Scene.h"

namespace wok {

class AppServices;
class AudioManager;
class Engine;
class LevelScene;
class RecordWriter;
struct SharedVars;

// The overlay that closes a level: stars, earnings and counts of the
// finished level, the upload of the changed progress, and three ways on.
// The record is the level scene's levelResult().
class LevelResult : public Scene {
public:
    static constexpr const char* kName = "LevelResult";
    static constexpr double kButtonSize = 48, kHideMs = 200, kListFadeMs = 400;
    // Left to right along the bottom.
    static constexpr const char* kButtons[3] = {"menu", "replay", "next"};

    struct Deps {
        Engine& engine;
        SharedVars& vars;
        AudioManager& audio;
        AppServices& services;  // the banner advert
        RecordWriter& records;
    };
    static constexpr const char* kGame = "Game";
    static constexpr const char* kCooking = "Cooking";

    explicit LevelResult(Deps deps) : deps_(deps) {}

    void create(const nlohmann::json& params) override;
    void willHide() override;

    // Fills the overlay from the record and writes the saved progress to the backend.
    void update(const ResultRecord& r);

private:
    void act(const std::string& button);
    Text& addNumber(const std::string& name, double x, double y);
    LevelScene* game() const;

    Deps deps_;
};

}  // namespace wok
