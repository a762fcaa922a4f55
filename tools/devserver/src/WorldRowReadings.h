#pragma once
// What the audits read of a person's rows by themselves, apart from the renderers that draw them:
// the category rows of the god a person is.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <string>

namespace devserver {

/// The category rows of the god `person` (whose token is `token`), as the audits read them: his
/// row's "cat_list", else the "cat_model" of the god page that is his; none for someone whose row
/// is no god's.
nlohmann::json servedCategoryRows(const WorldState& world, const nlohmann::json& person, const std::string& token);

/// A fact of a category row's category as the audits read it: its "categories" row's `fact`
/// ("cat_name", "cat_icon"), else the row's own.
std::string categoryFactOf(const WorldState& world, const nlohmann::json& row, const char* fact);

} // namespace devserver
