#pragma once
// Files cities under the initial letter of their names for the city picker's A-Z sections: the
// first letter of the pinyin of a name's first character (one table lookup for U+4E00..U+9FA5), a
// leading ASCII letter as it stands, upper-cased. "长沙" and "重庆" go under C and "厦门" under X,
// by their whole names. A name with any other initial (a digit, a sign, another script, nothing)
// is filed nowhere. Each letter's list keeps the input order.
#include "Models/CategoryModels.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kvr {

class CityHelper {
public:
    using Cities = std::vector<std::shared_ptr<City>>;

    /// The initial of the text, upper-cased: the table's letter for its first character in
    /// U+4E00..U+9FA5, else that first UTF-16 unit itself (empty for an empty text).
    std::string chineseToPinyin(std::string_view text) const;
    /// Letter "A".."Z" -> the cities filed under it; a letter is present only with a city.
    std::map<std::string, Cities> filterGodCity(const Cities& cities) const;
};

} // namespace kvr
