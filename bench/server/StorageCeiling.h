#pragma once
// What each store can do with the record update's own statements and no server in front: the
// ceiling the server's update rate is measured against.

#include <filesystem>
#include <string>
#include <vector>

namespace wokaroo::bench {

// The game's save: 5 records of 200 bytes.
struct SaveShape {
    std::vector<std::string> keys{"stagelog", "stage", "star", "achievement", "coin"};
    std::string value = std::string(200, 'w');
};

// Updates per second straight on SQLite with the server's settings, `threads` connections each
// updating its own player, `perCommit` updates in each transaction (1: one per transaction).
double sqliteCeiling(const std::filesystem::path& dir, int threads, int perCommit, double seconds);

// Updates per second with pgbench: `clients` connections each updating its own player with the
// server's one statement per update, one transaction each.
double pgbenchCeiling(const std::string& pgbench, const std::string& uri, int clients, double seconds);

// Makes the players pgbenchCeiling updates (ids 1..count) in an empty database at uri.
void preparePgbenchPlayers(const std::string& uri, int count);

}  // namespace wokaroo::bench
