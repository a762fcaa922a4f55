#pragma once
// The day of the last successful fetch of something fetched at most once a day: a keyed archive in
// the documents folder holding one text, the day as "yyyy-MM-dd" in the device's zone and locale.
#include <string>

namespace kvr {

class DailyFetchMarker {
public:
    explicit DailyFetchMarker(std::string fileName) : fileName_(std::move(fileName)) {}

    /// Today as the marker writes it.
    static std::string today();
    /// Whether the marker holds `day`.
    bool holds(const std::string& day) const;
    /// Stores `day` as the day of the last successful fetch.
    void mark(const std::string& day) const;

private:
    std::string fileName_;
};

} // namespace kvr
