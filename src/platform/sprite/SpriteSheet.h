#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/display/Node.h"

namespace wok {

// One named run of frames. Frames are 1-based indices into the sheet.
struct Sequence {
    std::string name;
    std::vector<int> frames;
    double time = 1000;  // ms for one pass over the frames
    int loopCount = 0;   // 0 loops forever, n plays n passes then ends
};

// A picture cut into equal frames, laid row-major from the top left
// ("ani/<name>.json" beside "ani/<name>.png"; see assets/README.md).
struct SpriteSheet {
    std::string image;
    double frameWidth = 0, frameHeight = 0;  // logical units
    int columns = 1;
    int frames = 0;
    std::vector<Sequence> sequences;

    // The frame's source rectangle in the 1x picture, in pixels.
    void frameRect(int frame, double& x, double& y, double& w, double& h) const;
    const Sequence* sequence(const std::string& name) const;

    // Throws std::runtime_error naming the field on a malformed table.
    static SpriteSheet fromJson(const nlohmann::json& j);
    static Sequence sequenceFromJson(const nlohmann::json& j);
};

enum class SpritePhase { Began, Next, Loop, Ended };

struct SpriteEvent {
    SpritePhase phase;
    std::string sequence;
};

class Sprite : public Node {
public:
    Sprite(std::shared_ptr<const SpriteSheet> sheet, std::vector<Sequence> sequences = {});

    void setSequence(const std::string& name);  // stops, frame 1 of the sequence
    void play();
    void pause();
    void setFrame(int frameInSequence);  // 1-based within the current sequence
    bool isPlaying() const { return playing_; }
    int frame() const { return frameIndex_ + 1; }  // 1-based within the sequence
    int sheetFrame() const;                        // 1-based within the sheet
    const std::string& sequenceName() const { return seq_.name; }
    const SpriteSheet& sheet() const { return *sheet_; }
    double timeScale = 1;

    std::function<void(Sprite&, const SpriteEvent&)> onEvent;

    double width() const override { return sheet_->frameWidth; }
    double height() const override { return sheet_->frameHeight; }
    bool animates() const override { return playing_; }
    void animate(double dtMs) override;

private:
    void emit(SpritePhase p);
    std::shared_ptr<const SpriteSheet> sheet_;
    std::vector<Sequence> sequences_;
    Sequence seq_;
    int frameIndex_ = 0;
    int pass_ = 0;
    double clock_ = 0;
    bool playing_ = false;
};

}  // namespace wok
