#pragma once
// When the gods' responses to a published request come: how many seconds after the publication
// each of them is due. The service program paces them as gods answer (the first within a few
// seconds, the others spread over the request's window); walks fix a short step; the in-process
// service of most tests has every response there at once.
#include <cstddef>
#include <ctime>

namespace devserver {

class ResponsePace {
public:
    /// Every response is there when the request is published.
    static ResponsePace atOnce() { return {0, 0}; }
    /// Response i comes (i + 1) × `step` seconds after the publication.
    static ResponsePace everySeconds(std::time_t step) { return {step, step}; }
    /// The first response comes `first` seconds after the publication, the others spread evenly
    /// over the rest of a `window` of seconds.
    static ResponsePace overTheWindow(std::time_t first, std::time_t window) { return {first, window}; }

    /// The delay of response `index` of `count`, in seconds after the publication.
    std::time_t delayOf(std::size_t index, std::size_t count) const;

private:
    ResponsePace(std::time_t first, std::time_t spread) : first_(first), spread_(spread) {}

    std::time_t first_;
    /// A fixed step when equal to `first_`, else the window the others spread over.
    std::time_t spread_;
};

} // namespace devserver
