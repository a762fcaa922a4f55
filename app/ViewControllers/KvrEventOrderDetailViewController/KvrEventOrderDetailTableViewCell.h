#pragma once
// A field row of the event order's detail: the server's label on the left, its value directly
// followed by its unit on the right in the row's colour; the place row ("post_address") shows the
// place's name over its address with an arrow. Every configuration lays the row out anew, so a
// reused row keeps nothing of the one it showed before.
#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailViewModel.h"
#include "ViewControllers/OrderKvrEventViewController/KvrEventFieldRow.h"

#include "ui/IndexPath.h"

namespace kvr {

class KvrEventOrderDetailTableViewCell : public KvrEventFieldRowCell {
public:
    static constexpr const char* kReuseIdentifier = "KvrEventOrderDetailTableViewCellId";

    explicit KvrEventOrderDetailTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                              std::string reuseIdentifier = kReuseIdentifier);

    /// Shows the row of `model` at `indexPath` (list section − 1, item row); a position without a
    /// row leaves the cell empty.
    void configWithKvrEventOrderDetailViewModel(const KvrEventOrderDetailViewModel& model, ui::IndexPath indexPath);
    /// The plain layout of the three labels.
    void setupUIConstrain() { labels_.layOut(); }
};

} // namespace kvr
