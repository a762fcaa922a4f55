/*
 * Turns one raw event field into a form row that is ready to show. The constructor takes position,
 * name, colour and unit straight from the field, then picks the kind of row from the input type
 * and, within that, the value type. Option lists and places arrive as JSON text and are parsed by
 * two helpers, which log malformed text and leave the row without that content.
 */
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventCellViewModel.h"

#include "ViewControllers/OrderKvrEventViewController/KvrEventFieldRow.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"

#include "Models/KvrModelMapper.h"
#include "foundation/JsonReader.h"
#include "foundation/Log.h"
#include "foundation/TextValue.h"

#include <algorithm>

namespace kvr {
namespace {

/// A text of the place's JSON object: a text, or a number as its decimal text.
std::string orderEventPlaceText(const nlohmann::json& place, const char* key)
{
    const auto found = place.find(key);
    // A missing key, or a value that has no text form, gives an empty text.
    return found == place.end() ? std::string() : KvrModelMapper::textOfScalar(*found).value_or("");
}

} // namespace

// The initialisers read the member, not the parameter, which has been moved from by then. This
// works because kvrEventCellInfo is declared first in the class; it must not be null.
OrderKvrEventCellViewModel::OrderKvrEventCellViewModel(std::shared_ptr<KvrEventCellInfo> cellInfo)
    : kvrEventCellInfo(std::move(cellInfo)),
      indexPath(ui::IndexPath::forRow(ns::TextValue::intValue(kvrEventCellInfo->row_index.value_or("")) + 1L,
                                      ns::TextValue::intValue(kvrEventCellInfo->section.value_or("")) + 1L)),
      nameText(kvrEventCellInfo->name.value_or("")),
      detailTextColor(hexcolor::colorWithHexString(kvrEventCellInfo->color.value_or(""))),
      unit(kvrEventCellInfo->unit.value_or(""))
{
    const auto inputType = kvrEventCellInfo->input_type.value_or("");
    const auto fieldValueType = kvrEventCellInfo->value_type.value_or("");
    const auto value = kvrEventCellInfo->value.value_or("");
    // The input type is tested first, so "address_model", "string" and "price" count only for rows
    // that are neither selected nor typed.
    if (inputType == "select") {
        orderKvrEventCellType = kSelectRow;
        if (fieldValueType == "array_string")
            readOptions(value);
    } else if (inputType == "input") {
        orderKvrEventCellType = kInputRow;
        if (fieldValueType == "count") {
            valueType = kCount;
            detailText = "1";
            // A negative maximum becomes 0 before the cast, which would otherwise wrap it to a
            // huge unsigned number: "20" gives 20, "-3" gives 0.
            maxCount = static_cast<unsigned long>(std::max<std::int64_t>(0, ns::TextValue::longLongValue(value)));
        }
    } else if (fieldValueType == "address_model") {
        readPlace(value);
    } else if (fieldValueType == "string" || fieldValueType == "price") {
        detailText = value;
    }
}

void OrderKvrEventCellViewModel::readOptions(const std::string& value)
{
    // Set before parsing, so a row with a bad list is still an option row, with selectionList
    // unset. A valid but empty list is set, yet leaves detailText unset.
    valueType = kOptionList;
    const auto options = ns::JsonReader::parse(value);
    if (!options.is_array()) {
        KVR_LOGW("an event field's options are not a JSON list; the row has none");
        return;
    }
    selectionList = KvrModelMapper::textsFromJson(options);
    if (!selectionList->empty())
        detailText = selectionList->front();
}

void OrderKvrEventCellViewModel::readPlace(const std::string& value)
{
    valueType = kAddress;
    const auto place = ns::JsonReader::parse(value);
    if (!place.is_object()) {
        KVR_LOGW("an event field's place is not a JSON object; the row shows none");
        // Without an address the height is the plain 45, so the row keeps a usable height.
        addressCellHeight = kvrEventPlaceRowHeight("", "");
        return;
    }
    detailText = orderEventPlaceText(place, "poi_name");
    addressDetailText = orderEventPlaceText(place, "poi_address");
    addressLatitude = orderEventPlaceText(place, "poi_lat");
    addressLongitude = orderEventPlaceText(place, "poi_lng");
    addressCellHeight = kvrEventPlaceRowHeight(*detailText, *addressDetailText);
}

} // namespace kvr
