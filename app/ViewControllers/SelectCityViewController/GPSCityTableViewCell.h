#pragma once
// The city picker's GPS row: the located city (or its state) with the note "GPS定位" after it.
#include "ui/TableViewCell.h"

#include <string>

namespace kvr {

class GPSCityTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "GPSCityCellId";
    static constexpr long kNoteTag = 1001;

    using ui::TableViewCell::TableViewCell;

    void configureWithGPSCity(const std::string& gpsCity);
};

} // namespace kvr
