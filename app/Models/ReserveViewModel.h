#pragma once
// A seat reservation as the records list, the seat screen and the reservation detail pass it
// around: the record and its fields under the names the screens read, copied unformatted. It also
// keeps the device time at which it was made, the moment its record arrived, so the detail's clock
// can tell how old the record's "server_current_time" is.
#include "Models/Reserve.h"

#include "foundation/Date.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

class ReserveViewModel {
public:
    explicit ReserveViewModel(std::shared_ptr<const Reserve> reserve);

    std::shared_ptr<const Reserve> reserve;
    std::optional<std::string> id;
    std::optional<std::string> storeId;
    std::optional<std::string> storeName;
    std::optional<std::string> storeAddress;
    std::optional<std::string> status;
    std::optional<std::string> storeTel;
    std::optional<std::string> beginTime;
    std::optional<std::string> seatNo;
    std::optional<std::string> regioName;
    std::optional<std::string> finishedTime;
    std::optional<std::string> xiaoFei;
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    std::optional<std::string> view_time;
    std::optional<std::string> serverCurrentime;
    std::optional<std::string> createTime;
    /// The device's clock when the view model was made.
    ns::Date receivedAt;
};

} // namespace kvr
