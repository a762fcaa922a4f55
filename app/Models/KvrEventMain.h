#pragma once
// The current event: the result of "GetActiveToFace", kept whole in an archive by the cache manager.
#include "Models/KvrModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// One field of an event item's order form.
struct KvrEventCellInfo : KvrModel {
    std::optional<std::string> input_type;         // "input", "select", anything else: shown only
    std::optional<std::string> is_show;
    std::optional<std::string> key;
    std::optional<std::string> name;
    std::optional<std::string> value;              // its form is given by value_type
    std::optional<std::string> value_type;         // "count", "array_string", "address_model", "string", "price"
    std::optional<std::string> color;              // hex digits
    std::optional<std::string> row_index;
    std::optional<std::string> section;
    std::optional<std::string> unit;
};
KVR_DESCRIBE_STRUCT(KvrEventCellInfo, (KvrModel),
                    (input_type, is_show, key, name, value, value_type, color, row_index, section, unit))

/// One item of the current event: something a user can order.
struct KvrEvent : KvrModel {
    std::vector<std::shared_ptr<KvrEventCellInfo>> huodong_ext;
    std::optional<std::string> huodong_god_id;
    std::optional<std::string> huodong_id;         // the event; sent as "activity_id" when ordered
    std::optional<std::string> huodong_logo;
    std::optional<std::string> huodong_name;
    std::optional<std::string> huodong_price;      // yuan, decimal text
    std::optional<std::string> huodong_url;
    std::optional<std::string> id;                 // sent as "activity_item_id" when ordered
};
KVR_DESCRIBE_STRUCT(KvrEvent, (KvrModel),
                    (huodong_ext, huodong_god_id, huodong_id, huodong_logo, huodong_name, huodong_price, huodong_url,
                     id))

/// The current event with its items, in the server's order.
struct KvrEventMain : KvrModel {
    std::optional<std::string> activity_id;
    std::optional<std::string> begin_time;
    std::optional<std::string> end_time;
    std::optional<std::string> chi_num;
    std::vector<std::shared_ptr<KvrEvent>> sub_item;
};
KVR_DESCRIBE_STRUCT(KvrEventMain, (KvrModel), (activity_id, begin_time, end_time, chi_num, sub_item))

} // namespace kvr
