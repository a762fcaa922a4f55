#pragma once
// One seat reservation of a managed store as its row shows it, fixed when made: the holder's avatar
// thumbnail and nickname, the start time "HH:mm" (empty when `begin_time` cannot be read), the seat
// area and number, and the row's height: 100 pt and the nickname's height in the 14-pt system font
// wrapped at the screen width (the name itself shows on one line).
#include "Models/Placeholder.h"

#include <memory>
#include <string>

namespace kvr {

class PlaceholderViewModel {
public:
    /// `initWithPlaceholder:`
    explicit PlaceholderViewModel(std::shared_ptr<const Placeholder> placeholder);

    std::shared_ptr<const Placeholder> placeholder;
    std::string avatarImageURL;
    std::string nameText;
    std::string timeText;
    std::string zoneText;
    std::string seatNumberText;
    double cellHeight = 0;
};

} // namespace kvr
