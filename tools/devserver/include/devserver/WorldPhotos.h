#pragma once
// A member's own pictures, kept on their row among the people: the album ("photo_list"), which
// they add to and delete from, and the cover image ("cover_image") of their profile. Every record
// and profile drawn from the row shows them from then on.
#include "devserver/WorldState.h"

namespace devserver {

/// Sets the counter new album photos' ids continue from, after the seed's.
void notePhotoCounter(WorldState& world);

} // namespace devserver
