#pragma once

#include <string>

namespace wok {

class App;

// The desktop command line's ways into play, each as the game's own screens
// start it (the tests start play through them too).

// Stage-level as the stage map and level list start it: sets the stage,
// clears both mode flags, enters the level scene, sets the level and
// in_game, and starts it.
void startLevel(App& app, int stage, int level);

// The weekly challenge as its card starts it, with entry `slot` (1..9) of the
// challenge file: sets is_challenge, clears is_freecook, and starts it.
void startChallenge(App& app, int slot);

// The level started as by startLevel, and its kitchen entered at once as the
// cart tap enters it: the level's first dish, guided as its level file says.
void cookLevel(App& app, int stage, int level);

// One popup kind on the app-level panel with sample texts, every button
// freeing the panel; false for an unknown kind or a panel already taken.
bool openSamplePopup(App& app, const std::string& kind);

}  // namespace wok
