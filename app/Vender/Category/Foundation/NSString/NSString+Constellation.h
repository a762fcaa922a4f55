#pragma once
// The sign of the zodiac shown on user cards.
#include <string>
#include <string_view>

namespace kvr::constellation {

/// The localised sign of a "yyyy-MM-dd" birthday ("Aries" from 21 March, "Taurus" from 21 April,
/// ...); the localised "Unknown" for an empty text or one that is no date.
std::string constellationString(std::string_view birthday);

} // namespace kvr::constellation
