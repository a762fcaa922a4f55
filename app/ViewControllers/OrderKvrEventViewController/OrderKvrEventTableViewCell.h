#pragma once
// A field row of the event order form: the field's name on the left, its value on the right (a
// count followed by its unit, the picked option, the place's name over its address) and an arrow
// when the row is entered or opens the place. Every configuration lays the row out anew, so a
// reused row keeps nothing of the one it showed before.
#include "ViewControllers/OrderKvrEventViewController/KvrEventFieldRow.h"
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventCellViewModel.h"

namespace kvr {

class OrderKvrEventTableViewCell : public KvrEventFieldRowCell {
public:
    static constexpr const char* kReuseIdentifier = "OrderKvrEventTableViewCellId";

    explicit OrderKvrEventTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                        std::string reuseIdentifier = kReuseIdentifier);

    void configWithOrderKvrEventCellViewModel(const OrderKvrEventCellViewModel& model);
};

} // namespace kvr
