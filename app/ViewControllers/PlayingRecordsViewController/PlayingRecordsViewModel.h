#pragma once
// One play order of a managed store as its row shows it, fixed when made: the god's and the
// buyer's avatar thumbnails and nicknames (empty for a missing side), the start time "HH:mm"
// (empty when `begin_time` cannot be read) and the hours followed by the localised "Hours".
#include "Models/OrderModels.h"

#include <memory>
#include <string>

namespace kvr {

class PlayingRecordsViewModel {
public:
    /// `initWithPlayOrder:`
    explicit PlayingRecordsViewModel(std::shared_ptr<const PlayOrder> playOrder);

    std::shared_ptr<const PlayOrder> playOrder;
    std::string godAvatarImageURL;
    std::string buyerAvatarImageURL;
    std::string godNameText;
    std::string buyerNameText;
    std::string playOrderStartTimeText;
    std::string playOrderDurationText;
};

} // namespace kvr
