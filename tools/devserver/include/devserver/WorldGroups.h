#pragma once
// The groups of the world: every group a detail or a list shows, with its members and album. Its
// owner edits it, hides it, removes members and dissolves it; a member leaves it; an outsider asks
// to join it. Each change shows in the group's next detail and in the lists that show the group; a
// dissolved group answers as gone and leaves the lists.
#include "devserver/WorldState.h"

#include <filesystem>

namespace devserver {

/// Adds to `world` the groups GetGroupDetail draws, then those only a group list shows.
void seedGroups(WorldState& world, const std::filesystem::path& fixtures);

} // namespace devserver
