#pragma once
// The taps an input chooses for the walk (ScreenWalk): the line after its screen's name, numbers
// apart ("3 0 12"). Each number picks one of the things to tap on the screen in front, modulo how
// many there are; what is not a number is passed over, and at most kMaxTaps are taken. The seeds
// (written by the recorder) carry the paths that reach the pushed screens.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

class WalkPath {
public:
    static constexpr std::size_t kMaxTaps = 8;

    WalkPath() = default;
    static WalkPath read(std::string_view line);

    const std::vector<std::size_t>& taps() const { return taps_; }
    bool empty() const { return taps_.empty(); }
    /// This path with one more tap, `choice`, at its end.
    WalkPath then(std::size_t choice) const;
    /// The line read() reads back.
    std::string written() const;

private:
    std::vector<std::size_t> taps_;
};

} // namespace fuzz
