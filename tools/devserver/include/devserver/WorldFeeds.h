#pragma once
// The feeds of the world: every feed a list shows opens its detail, until its author deletes it.
#include "devserver/WorldState.h"

#include <string>

namespace devserver {

/// Whether the author of the world's feed `id` deleted it.
bool feedDeleted(const WorldState& world, const std::string& id);

} // namespace devserver
