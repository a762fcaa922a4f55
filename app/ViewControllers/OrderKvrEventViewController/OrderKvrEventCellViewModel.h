#pragma once
// One row of the event order form, made from one field of the event item: where it stands (group
// and position), how it is entered (shown only, typed count, picked option) and what it holds
// (text, count, option list, place), with its shown texts. The field's "value" is read by its
// "value_type": a count's maximum, the JSON text of an option list, or the JSON text of a place.
#include "Models/KvrEventMain.h"

#include "ui/Color.h"
#include "ui/IndexPath.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class OrderKvrEventCellViewModel {
public:
    /// `orderKvrEventCellType`: how the row is entered.
    enum CellType { kDisplayOnly = 0, kInputRow = 1, kSelectRow = 2 };
    /// `valueType`: what the row holds.
    enum ValueType { kPlainText = 0, kCount = 1, kOptionList = 2, kAddress = 3 };

    explicit OrderKvrEventCellViewModel(std::shared_ptr<KvrEventCellInfo> cellInfo);

    /// The typed count, or the picked option, replaces the shown value.
    void updateCountText(std::string text) { detailText = std::move(text); }
    void updateLevelText(std::string text) { detailText = std::move(text); }

    std::shared_ptr<KvrEventCellInfo> kvrEventCellInfo;
    /// Row "row_index" + 1, section "section" + 1; an unreadable number reads 0.
    ui::IndexPath indexPath;
    std::string nameText;
    std::optional<std::string> detailText;
    std::optional<std::string> addressDetailText;
    std::optional<ui::Color> detailTextColor;
    std::optional<std::vector<std::string>> selectionList;
    std::string addressLatitude;
    std::string addressLongitude;
    unsigned long maxCount = 0;
    std::string unit;
    int orderKvrEventCellType = kDisplayOnly;
    int valueType = kPlainText;
    double addressCellHeight = 0;

private:
    void readOptions(const std::string& value);
    void readPlace(const std::string& value);
};

} // namespace kvr
