#pragma once
// A god's own switches, facts of his people row that only he sets: silent mode ("is_silence",
// "SetGodSilence"), whether he takes messages from everyone ("is_chat", "SetGodChatInfo"),
// whether he shields the requests of untrusted buyers ("is_sheild", "SetShieldUser"), each
// category's grab switch ("open_qiangdan" of his category row, "SetGodCatQiangDanStatus") and
// the city he takes orders in ("city_name", "UpdateGodCity"). His own data shows them, and the
// world honours them: a request reaches his grab list and its notice only through a category he
// grabs in, and, while he shields, only from a trusted buyer; while he refuses messages, an
// untrusted writer's chat with him is closed ("is_can_chat" "0"). A trusted person has passed
// the identity verification or completed an order (with that god, for writing to him).
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace devserver {

/// The switches of the god `person` under the keys his data ("god_model") shows them by:
/// "is_silence" ("0" unless set), "is_chat" ("1" unless set), "is_sheild" ("0" unless set).
nlohmann::json godSwitchesOf(const nlohmann::json& person);
/// The keys of those switches.
std::vector<std::string> godSwitchKeys();

/// Whether a published request of the buyer `buyer` in the god `god`'s category row `category`
/// reaches his grab list and its notice.
bool grabReaches(const WorldState& world, const nlohmann::json& god, const nlohmann::json& category, const std::string& buyer);

/// Whether `writer` may write to `partner` ("is_can_chat" of their chat's identity).
bool mayWriteTo(const WorldState& world, const std::string& writer, const std::string& partner);

} // namespace devserver
