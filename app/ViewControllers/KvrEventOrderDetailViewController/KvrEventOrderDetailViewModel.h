#pragma once
// What the event order's detail shows, made once from the loaded record: the event's picture and
// name, the field rows of the server's two groups in its order, the place row's texts and height,
// and the total with its unit. A missing group is an empty list.
#include "Models/KvrEventOrderDetail.h"

#include "ui/Color.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// One field row of the detail.
struct KvrEventOrderCellViewModel {
    explicit KvrEventOrderCellViewModel(std::shared_ptr<KvrEventOrderDetailCellInfo> cellInfo);

    /// Whether the row is the event's place, which opens the map.
    bool isPlaceRow() const;

    std::shared_ptr<KvrEventOrderDetailCellInfo> kvrEventOrderDetailCellInfo;
    /// The value's colour; none when the record's text is no colour.
    std::optional<ui::Color> detailTextColor;
    std::string nameText;
    std::string detailText;
    std::string unit;
};

class KvrEventOrderDetailViewModel {
public:
    using Rows = std::vector<std::shared_ptr<KvrEventOrderCellViewModel>>;

    explicit KvrEventOrderDetailViewModel(std::shared_ptr<KvrEventOrderDetail> detail);

    const std::shared_ptr<KvrEventOrderDetail>& kvrEventOrderDetail() const { return kvrEventOrderDetail_; }
    /// `activity_logo`; empty when the record has none.
    const std::string& kvrEventAvatarImageURL() const { return kvrEventAvatarImageURL_; }
    const std::string& kvrEventNameText() const { return kvrEventNameText_; }
    /// The rows of "section0", then those of "section1".
    const std::array<Rows, 2>& dataSource() const { return dataSource_; }
    /// The row at a table position of the detail: list (section - 1), item (row); none past the ends.
    std::shared_ptr<KvrEventOrderCellViewModel> rowAt(long section, long row) const;
    /// The place row's height, measured once.
    double addressCellHeight() const { return addressCellHeight_; }
    const std::string& poiText() const { return poiText_; }
    const std::string& addressDetailText() const { return addressDetailText_; }
    /// `total_fee`, a blank and `total_unit`.
    const std::string& totalFeeWithUnit() const { return totalFeeWithUnit_; }

private:
    std::shared_ptr<KvrEventOrderDetail> kvrEventOrderDetail_;
    std::string kvrEventAvatarImageURL_;
    std::string kvrEventNameText_;
    std::array<Rows, 2> dataSource_;
    double addressCellHeight_ = 0;
    std::string poiText_;
    std::string addressDetailText_;
    std::string totalFeeWithUnit_;
};

} // namespace kvr
