// The game's behaviours register themselves from their own sources; this file keeps the
// library non-empty and gives the app one symbol to pull the game in by.
namespace game {
int moduleAnchor() { return 0; }
}  // namespace game
