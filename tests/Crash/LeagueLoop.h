#pragma once

#include <string>

namespace CrashTests {

// What the parent hands the league child: where the game's files are and the backend stand-in it runs.
struct LeagueChildSetup {
    std::string folder;   // the game's data
    std::string baseUrl;  // the stand-in's address
    std::string caBundle; // its certificate
    std::string token;    // the player's bearer token
};

// The child: starts the saved-data, save-group, currencies and leagues managers as the game does, on a
// clock set at a Wednesday of the league week.
//   "join":  joins the Bronze league, writes "joined <coins>" once its file is written and returns 0.
//   "award": past the league's end with the player first, writes "awarding", claims the award and writes
//            "awarded", then idles (frames run) until it is killed.
//   "hold":  like "award" but runs no frame after the claim, so the league's file is never rewritten.
//   "settle": ends and claims whatever league is left, then writes "settled <CL> <coins> <held>" (<held>:
//            1 when a league is still held) and returns 0.
// Any other end returns a code above 0.
int RunLeagueLoop(const LeagueChildSetup& setup, const std::string& mode);

} // namespace CrashTests
