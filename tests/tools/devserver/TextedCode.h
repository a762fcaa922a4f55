#pragma once
// What a person reads off the phone after asking the world to text a code: "SendVericode" for
// `purpose` to `mobile`, then the code the world texted (its row of "texted_codes").
#include "devserver/World.h"

#include "tools/devserver/ReplyCode.h"

#include <gtest/gtest.h>

#include <string>

namespace devserver::test {

inline std::string textedCode(World& world, const std::string& mobile, const std::string& purpose)
{
    const auto sent = world.answer("SendVericode", {{"mobile", mobile}, {"typeid", purpose}, {"client_is_validate", "1"}});
    EXPECT_EQ(code(sent), "8000") << mobile << " " << purpose << " " << sent;
    const auto state = world.snapshot();
    const auto* texted = state.row("texted_codes", purpose + ":" + mobile);
    return texted ? textOf(*texted, "code") : std::string();
}

} // namespace devserver::test
