#pragma once
// The code of a reply of the stand-in's world ("8000", "8020", ...), as its tests compare it.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <string>

namespace devserver::test {

inline std::string code(const nlohmann::json& reply) { return textOf(reply, "code"); }

} // namespace devserver::test
