#include "screen/PathExplorer.h"

#include "screen/ScreenWalk.h"

#include <algorithm>
#include <deque>
#include <map>
#include <utility>

namespace fuzz {

std::vector<PathExplorer::Seed> PathExplorer::explore()
{
    std::vector<Seed> seeds;
    // The fewest taps of a path extended from a screen class in front.
    std::map<std::string, std::size_t> extendedAt;
    const auto extendsFrom = [&extendedAt](const std::string& front, std::size_t taps) {
        const auto [at, first] = extendedAt.emplace(front, taps);
        if (!first && at->second <= taps)
            return false;
        at->second = taps;
        return true;
    };
    for (const auto& entry : catalog_.entries()) {
        // A path to extend, and the taps its screen in front offered.
        const auto start = walk(entry, WalkPath());
        extendsFrom(start.front, 0);
        std::deque<std::pair<WalkPath, std::size_t>> open{{WalkPath(), start.offered}};
        while (!open.empty()) {
            const auto [path, offered] = open.front();
            open.pop_front();
            for (std::size_t choice = 0; choice < std::min(offered, kMaxTapsTried); ++choice) {
                const auto longer = path.then(choice);
                const auto before = known();
                const auto end = walk(entry, longer);
                const bool brought = known() != before;
                if (brought)
                    seeds.push_back({entry.name, longer});
                const auto taps = longer.taps().size();
                if (taps < kMaxDepth && (brought || end.choice || extendsFrom(end.front, taps)))
                    open.emplace_back(longer, end.offered);
            }
        }
    }
    return seeds;
}

std::size_t PathExplorer::known() const { return harness_.reachedScreens().size() + methodsCalled_(); }

PathExplorer::End PathExplorer::walk(const ScreenCatalog::Entry& entry, const WalkPath& path)
{
    harness_.begin();
    beforeWalk_();
    ScreenWalk walk(harness_);
    walk.walk(entry, entry.fixture.given() ? fixtures_(entry.fixture) : nlohmann::json::object(), path, [] {});
    harness_.end();
    return {walk.targetsAfterPath(), walk.choiceAfterPath(), walk.frontAfterPath()};
}

} // namespace fuzz
