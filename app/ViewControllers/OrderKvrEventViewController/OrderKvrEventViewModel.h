#pragma once
// The event order form's content for one event item: its picture and name, its unit price, the
// count ordered (1 at first) and the rows of its fields in two groups, each sorted by position
// (the server's order kept among equal positions). Fields of any group but "0" and "1" make no row.
#include "Models/KvrEventMain.h"
#include "Money.h"
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventCellViewModel.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class OrderKvrEventViewModel {
public:
    using Rows = std::vector<std::shared_ptr<OrderKvrEventCellViewModel>>;

    explicit OrderKvrEventViewModel(std::shared_ptr<KvrEvent> kvrEvent);

    void updateCount(unsigned long count) { count_ = count; }

    const std::shared_ptr<KvrEvent>& kvrEvent() const { return kvrEvent_; }
    /// "huodong_logo" when it is a web address.
    const std::optional<std::string>& kvrEventAvatarImageURL() const { return kvrEventAvatarImageURL_; }
    const std::string& kvrEventNameString() const { return kvrEventNameString_; }
    /// The rows of group "0", then those of group "1".
    const std::array<Rows, 2>& dataSource() const { return dataSource_; }
    /// "huodong_price", exact; 0 when it is no number.
    const Money& price() const { return price_; }
    unsigned long count() const { return count_; }
    /// The price times the count.
    Money totalFee() const;

private:
    std::shared_ptr<KvrEvent> kvrEvent_;
    std::optional<std::string> kvrEventAvatarImageURL_;
    std::string kvrEventNameString_;
    std::array<Rows, 2> dataSource_;
    Money price_;
    unsigned long count_ = 1;
};

} // namespace kvr
