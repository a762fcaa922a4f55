#pragma once
// The row model of a plain notice: the notice's text, its creation time as list rows show it
// ("HH:mm" today, "MM月dd日 HH:mm" this year, "yyyy年MM月dd日 HH:mm" before) and the row's height,
// all worked out once when the model is made, at the screen width of that moment.
#include "Models/KvrMessage.h"

#include <memory>
#include <string>

namespace kvr {

class KvrMessageViewModel {
public:
    /// `initWithKvrMessage:`.
    explicit KvrMessageViewModel(std::shared_ptr<KvrMessage> message);

    const std::shared_ptr<KvrMessage> kvrMessage;
    const std::string showContentText;
    const std::string showTimeText;
    /// ceil(height of the text in the 14-pt system font at the screen width − 48) + 40 + 24.
    const double feedCellHeight;
};

} // namespace kvr
