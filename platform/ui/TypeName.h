#pragma once
// The readable name of a class without its namespaces ("OrderCenterViewController").
#include <string>
#include <typeinfo>

namespace ui {

std::string shortTypeName(const std::type_info& type);

} // namespace ui
