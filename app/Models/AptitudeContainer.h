#pragma once
// The aptitude list: kinds of qualification a user may apply for, grouped by top category.
#include "Models/KvrModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// One kind of aptitude; its "id" is what an application sends as "cert_id".
struct Aptitude : KvrModel {
    std::optional<std::string> cat_parent_id;
    std::optional<std::string> cert_icon;
    std::optional<std::string> cert_logo;
    std::optional<std::string> cert_name;
    std::optional<std::string> create_time;
    std::optional<std::string> default_img;
    std::optional<std::string> id;
    std::vector<std::string> level_options;  // numbers read as their text, other entries left out
    std::optional<std::string> order_no;
    std::optional<std::string> status;
};
KVR_DESCRIBE_STRUCT(Aptitude, (KvrModel),
    (cat_parent_id, cert_icon, cert_logo, cert_name, create_time, default_img, id, level_options, order_no, status))

/// The aptitude kinds of one top category.
struct AptitudeContainer : KvrModel {
    std::optional<std::string> cat_name;
    std::optional<std::string> cat_parent_id;
    std::vector<std::shared_ptr<Aptitude>> cert_list;
};
KVR_DESCRIBE_STRUCT(AptitudeContainer, (KvrModel), (cat_name, cat_parent_id, cert_list))

} // namespace kvr
