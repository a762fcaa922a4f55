#pragma once
// The people of the world: everyone a reply lists, so each of them has a page that matches the
// row that listed them, and the pictures that stand for them and for the categories.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace devserver {

/// The path below the files folder of a picture address (".../files/upload/a.jpg" -> "upload/a.jpg");
/// nothing for an address that is not one of the files folder.
std::optional<std::string> pathBelowFiles(const std::string& address);

/// The token of the person an object lists: its "token", else "god_token", else "user_token".
std::string tokenOfListing(const nlohmann::json& object);

/// Adds to the world everyone `reply` lists, anywhere in it: an object with a "nickname" and the
/// token of its person ("token", else "god_token", else "user_token"), and the picture subjects
/// (an "avatar" beside a "nickname", a "replyer_avatar" beside a "replyer_nickname"; a "cat_icon",
/// "cat_logo" or "default_cover_img" beside a "cat_name"), and the categories (a "cat_id" beside a
/// "cat_name"). The first listing wins.
void gatherPeople(WorldState& world, const nlohmann::json& reply);

/// A god's page ("god_info" of GetSelectGodInfo) made from the god's response to a request.
nlohmann::json godPageFromResponse(const nlohmann::json& response);

} // namespace devserver
