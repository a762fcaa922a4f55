#pragma once
// The account of the stand-in world's seed that the tests sign in as: 小柯, a buyer.
namespace kvr::test {

inline constexpr const char* kUserToken = "9f86d081884c7d659a2feaa0c55ad015";

} // namespace kvr::test
