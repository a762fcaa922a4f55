#pragma once
// Finds the walks that reach the screens one tap or a few taps away: for every screen of the
// catalog, walks it without a path, then along each one-tap path, and extends each path that
// brought something new (a screen class never reached before, or a remote method never called
// before) by each tap the screen in front then offered, up to kMaxDepth taps. Extended as well are
// a path whose last tap brought up an alert or a sheet (a confirmation, a choice of picture
// source), by each of its buttons, and a path that ends on a screen class in fewer taps than any
// path extended from that class before: a form first reached at the end of a long path is filled
// in and sent from a shorter one. Every walk begins from a harness reset; the paths that brought something new are
// kept, to be the fuzzer's seeds.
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
    /// Taps tried on one screen: its first rows and buttons, where a list shows a screenful more.
    static constexpr std::size_t kMaxTapsTried = 48;

    struct Seed {
        std::string screen;
        WalkPath path;
    };

    /// What a screen with a fixture is made from.
    using Fixtures = std::function<nlohmann::json(const FixtureSource&)>;

    /// `beforeWalk` runs after each reset, before the screen opens (it sets the transport);
    /// `methodsCalled` counts the remote methods the walks have called so far.
    PathExplorer(ScreenHarness& harness, const ScreenCatalog& catalog, std::function<void()> beforeWalk, Fixtures fixtures,
                 std::function<std::size_t()> methodsCalled)
        : harness_(harness), catalog_(catalog), beforeWalk_(std::move(beforeWalk)), fixtures_(std::move(fixtures)),
          methodsCalled_(std::move(methodsCalled))
    {
    }

    /// The paths that brought something new.
    std::vector<Seed> explore();

private:
    /// Where a walk ended: how many taps the screen in front offered, whether its last tap brought
    /// up a choice (ScreenWalk::choiceAfterPath), and the class of the screen in front.
    struct End {
        std::size_t offered = 0;
        bool choice = false;
        std::string front;
    };

    /// Walks `entry` along `path`.
    End walk(const ScreenCatalog::Entry& entry, const WalkPath& path);
    /// The screen classes reached and the methods called so far.
    std::size_t known() const;

    ScreenHarness& harness_;
    const ScreenCatalog& catalog_;
    std::function<void()> beforeWalk_;
    Fixtures fixtures_;
    std::function<std::size_t()> methodsCalled_;
};

} // namespace fuzz
