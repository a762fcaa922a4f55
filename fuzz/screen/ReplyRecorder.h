#pragma once
// Keeps the stand-in service's reply to every remote method the screens call, for the screen
// fuzzer to start from: walks every screen of the catalog as the fuzzer does, and along the paths
// that reach the screens they push (PathExplorer), signed in as the seed account, with each request
// answered by an in-process stand-in world, and keeps the first reply to each method that holds a
// result (ScreenReplies::keepFirstHolding). Each walk is answered with the replies kept, as the
// fuzzer answers it; once the walks are over, each method none of them called is asked with the
// request its screen sends when its form is filled in (AfterWalks.h). A screen whose walks saw a
// reply that a later one replaced (an empty list kept until the world grew it) is explored again
// against the replies kept at the end, and its paths from there are the seeds.
#include "screen/Arrivals.h"
#include "screen/PathExplorer.h"
#include "screen/ScreenReplies.h"

#include <vector>

namespace fuzz {

struct ScreenRecording {
    /// The seed account's sign-in among them.
    ScreenReplies replies;
    /// The paths that first reached a screen class or called a method.
    std::vector<PathExplorer::Seed> seeds;
};

/// The replies of the walks over every screen of the catalog of `arrivals`.
ScreenRecording recordScreens(const Arrivals& arrivals);

} // namespace fuzz
