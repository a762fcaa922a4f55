#pragma once
// Finds the walks that reach the screens one tap or a few taps away: for every screen of the
// catalog, walks it without a path, then along each one-tap path, and extends by each tap the
// screen in front then offered, up to kMaxDepth taps, each path that brought something new (a
// screen class never reached before, or a remote method never called before), a path whose last
// tap brought up an alert or a sheet (a confirmation, a choice of picture source), and a path that
// ends on a screen class in fewer taps than any path extended from that class before (a form first
// reached at the end of a long path is filled in and sent from a shorter one). After all of those,
// and at most kMaxSpareWalksPerScreen walks of them from one screen of the catalog, it extends a
// path that ends on a screen offering what no path extended before ended on
// (ScreenWalk::offerAfterPath: a guide put away uncovers the photos under it, a tab of the screen's
// own shows other rows), and a path that brought something new in kMaxDepth taps or more, up to
// WalkPath::kMaxTaps (a form of several editors, each opened and saved in turn). Of the taps a
// screen offers, its first kMaxRowsTried rows and its first kMaxButtonsTried buttons are tried, and the finger's other moves (leaving the app
// and coming back only from the screen the paths start on). Every walk begins from a harness
// reset; the paths that brought something new are kept, to be the fuzzer's seeds. What the seeds
// already written reach (walkSeeds) counts as known before a screen is explored again.
#include "screen/ScreenCatalog.h"
#include "screen/ScreenHarness.h"
#include "screen/WalkPath.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace fuzz {

class PathExplorer {
public:
    static constexpr std::size_t kMaxDepth = 4;
    /// Rows tried on one screen, and buttons: its first rows, where a list shows a screenful more,
    /// and its first buttons, however many rows its lists hold before them (a home page of three
    /// full lists put its search and its tabs past the 48th tap).
    static constexpr std::size_t kMaxRowsTried = 48;
    static constexpr std::size_t kMaxButtonsTried = 48;
    /// Walks from one screen of the catalog along paths extended only for what their screen in
    /// front offered: a list of coupons, each row's tap a confirmation of its own, took two
    /// thousand walks, four minutes of the recording; its new finds came from the first hundred.
    static constexpr std::size_t kMaxSpareWalksPerScreen = 120;

    struct Seed {
        std::string screen;
        WalkPath path;
    };

    /// What a screen with a fixture is made from.
    using Fixtures = std::function<nlohmann::json(const FixtureSource&)>;
    /// Which screens of the catalog are explored.
    using Chosen = std::function<bool(const ScreenCatalog::Entry&)>;

    /// `beforeWalk` runs after each reset, before the screen of the entry it is given opens (it
    /// sets the transport); `methodsCalled` counts the remote methods the walks have called so far.
    PathExplorer(ScreenHarness& harness, const ScreenCatalog& catalog, std::function<void(const ScreenCatalog::Entry&)> beforeWalk, Fixtures fixtures,
                 std::function<std::size_t()> methodsCalled)
        : harness_(harness), catalog_(catalog), beforeWalk_(std::move(beforeWalk)), fixtures_(std::move(fixtures)),
          methodsCalled_(std::move(methodsCalled))
    {
    }

    /// The paths from the `chosen` screens of the catalog that brought something new.
    std::vector<Seed> explore(const Chosen& chosen = [](const ScreenCatalog::Entry&) { return true; });
    /// Walks every screen of the catalog without a path, then along each of `seeds`, as the fuzzer
    /// walks its seeds.
    void walkSeeds(const std::vector<Seed>& seeds);

private:
    /// Where a walk ended: how many taps the screen in front offered, whether its last tap brought
    /// up a choice (ScreenWalk::choiceAfterPath), the class of the screen in front and what it
    /// offered (ScreenWalk::offerAfterPath).
    struct End {
        std::size_t offered = 0;
        /// How many of those were rows of its lists, the first ones.
        std::size_t rows = 0;
        /// How many of those were moves other than taps, the last ones.
        std::size_t moves = 0;
        bool choice = false;
        std::string front;
        std::string offer;
    };

    /// A path to extend, where it ended, and whether it or a path it extends was extended only for
    /// what its screen offered.
    struct Open {
        WalkPath path;
        End end;
        bool spare = false;
    };

    /// The choices of a path's next step from a screen that offered `end`'s; `atStart` for the
    /// screen the paths start from.
    static std::vector<std::size_t> choicesAfter(const End& end, bool atStart);

    /// Walks `entry` along `path`.
    End walk(const ScreenCatalog::Entry& entry, const WalkPath& path);
    /// The screen classes reached and the methods called so far.
    std::size_t known() const;

    ScreenHarness& harness_;
    const ScreenCatalog& catalog_;
    std::function<void(const ScreenCatalog::Entry&)> beforeWalk_;
    Fixtures fixtures_;
    std::function<std::size_t()> methodsCalled_;
};

} // namespace fuzz
