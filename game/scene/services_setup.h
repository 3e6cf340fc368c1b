#pragma once
// The ad loader, the offline ad provider with its overlay, and analytics with their file sinks,
// configured from the shipped services settings and the data folder's override; and, when a
// leaderboard is set, its client.
#include <string>

namespace engine {
class Scene;
}

namespace game {

void MakeServices(engine::Scene& scene);

// The world leaderboard's address: FROMFLAG when given, else the services settings'
// "leaderboard_url" (shipped, or overridden in DATAFOLDER); empty (the game stays offline) when
// neither is set.
std::string LeaderboardUrl(const std::string& fromFlag, const std::string& dataFolder);
// Adds the leaderboard client for URL to the scene's services (made by MakeServices).
void MakeLeaderboard(engine::Scene& scene, const std::string& url);

}  // namespace game
