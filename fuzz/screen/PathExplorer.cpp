/*
 * Searches tap paths breadth first, one catalog screen at a time. explore() takes the oldest open
 * path, has choicesAfter() list the next steps its end offers, and hands each longer path to
 * walk(), which replays it whole from the start. A walk is judged by comparing known() before and
 * after it, so the counts behind known() must not shrink during a search. What was learnt on one
 * screen carries over to the next, so the paths found depend on the catalog's order.
 */
#include "screen/PathExplorer.h"

#include "screen/ScreenWalk.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <utility>

namespace fuzz {

std::vector<PathExplorer::Seed> PathExplorer::explore(const Chosen& chosen)
{
    std::vector<Seed> seeds;
    // The fewest taps of a path extended from a screen class in front.
    std::map<std::string, std::size_t> extendedAt;
    // Records as well as asks: a class first extended at 3 taps is refused at 3 again, but
    // accepted at 2, which becomes the new mark.
    const auto extendsFrom = [&extendedAt](const std::string& front, std::size_t taps) {
        const auto [at, first] = extendedAt.emplace(front, taps);
        if (!first && at->second <= taps)
            return false;
        at->second = taps;
        return true;
    };
    // What the screens in front offered at the end of the paths extended.
    std::set<std::string> offers;
    for (const auto& entry : catalog_.entries()) {
        if (!chosen(entry))
            continue;
        const auto start = walk(entry, WalkPath());
        extendsFrom(start.front, 0);
        offers.insert(start.offer);
        // The paths to extend, and where each ended: first those the budget leaves alone, then the
        // spare ones (and the paths extending them) within it.
        std::deque<Open> first{{WalkPath(), start, false}};
        std::deque<Open> spare;
        std::size_t spareWalks = 0;
        while (!first.empty() || (!spare.empty() && spareWalks < kMaxSpareWalksPerScreen)) {
            auto& queue = first.empty() ? spare : first;
            const auto [path, end, fromSpare] = queue.front();
            queue.pop_front();
            for (const auto choice : choicesAfter(end, path.empty())) {
                // Counted before the walk, so the 121st attempt breaks off here unwalked; the
                // outer loop then ends too, and the spare paths still queued are dropped.
                if (fromSpare && ++spareWalks > kMaxSpareWalksPerScreen)
                    break;
                const auto longer = path.then(choice);
                const auto before = known();
                const auto next = walk(entry, longer);
                const bool brought = known() != before;
                if (brought)
                    seeds.push_back({entry.name, longer});
                const auto taps = longer.taps().size();
                const bool within = taps < kMaxDepth;
                // The order of the tests matters: extendsFrom() records a class only for a path
                // that neither brought something new nor raised a choice. With a depth of 4, a
                // path of 3 taps may still go on to 4, while a path of 4 that brought something
                // waits among the spare.
                if (within && (brought || next.choice || extendsFrom(next.front, taps)))
                    (fromSpare ? spare : first).push_back({longer, next, fromSpare});
                else if ((brought && taps < WalkPath::kMaxTaps) || (within && offers.insert(next.offer).second))
                    spare.push_back({longer, next, true});
            }
        }
    }
    return seeds;
}

void PathExplorer::walkSeeds(const std::vector<Seed>& seeds)
{
    for (const auto& entry : catalog_.entries())
        walk(entry, WalkPath());
    for (const auto& seed : seeds)
        walk(catalog_.find(seed.screen), seed.path);
}

std::vector<std::size_t> PathExplorer::choicesAfter(const End& end, bool atStart)
{
    // Choices are numbered rows first, then buttons, then moves. With 100 offered, 60 of them rows
    // and 3 moves, taps is 97: rows 0 to 47 are tried, buttons 60 to 96, and moves 97 to 99 at the
    // start or 98 and 99 later.
    const auto taps = end.offered - end.moves;
    std::vector<std::size_t> choices;
    for (std::size_t choice = 0; choice < std::min(end.rows, kMaxRowsTried); ++choice)
        choices.push_back(choice);
    for (std::size_t choice = end.rows; choice < std::min(taps, end.rows + kMaxButtonsTried); ++choice)
        choices.push_back(choice);
    // The first move, leaving the app and coming back, is tried from where the paths start.
    for (std::size_t choice = taps + (atStart ? 0 : 1); choice < end.offered; ++choice)
        choices.push_back(choice);
    return choices;
}

std::size_t PathExplorer::known() const { return harness_.reachedScreens().size() + methodsCalled_(); }

PathExplorer::End PathExplorer::walk(const ScreenCatalog::Entry& entry, const WalkPath& path)
{
    // The transport must be set after the reset and before the fixture is made and the screen
    // opens. The End returned is filled by position, so its fields and these readings must keep
    // the same order.
    harness_.begin();
    beforeWalk_(entry);
    ScreenWalk walk(harness_, {}, ScreenWalk::Counting::TargetsAfterPath);
    walk.walk(entry, entry.fixture.given() ? fixtures_(entry.fixture) : nlohmann::json::object(), path, [] {});
    harness_.end();
    return {walk.targetsAfterPath(), walk.rowsAfterPath(), walk.movesAfterPath(), walk.choiceAfterPath(), walk.frontAfterPath(), walk.offerAfterPath()};
}

} // namespace fuzz
