#pragma once
// One option section of the nearby filter, as its opener hands it in ("title", "typeString",
// "contentArray", "contentValue", "isRadio", "selectedIndex"), with the row's current choice and
// its height. Fields of the wrong type read as empty; chosen indexes outside the options are
// dropped, and with none left the first option is chosen.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kvr {

struct FilterViewModel {
    std::string title;
    std::string typeString;
    std::vector<std::string> contentArray;
    std::vector<std::string> contentValue;
    bool isRadio = false;
    std::vector<int64_t> selectedIndex;
    /// Decimal index text -> option text.
    std::map<std::string, std::string> selectedMutableDictionary;
    /// The title's height in the body font on one line.
    double staticLabelHeight = 0;
    /// 18 on the 5.5-inch screens, else 8.
    double tagListLabelMargin = 8;
    /// The title, the options laid out as a tag list and the margins around them; never shorter
    /// than the row's grid of option buttons.
    double cellHeight = 0;

    /// `initWithDictionary:`
    explicit FilterViewModel(const nlohmann::json& section);

    /// The choice becomes the one option at `index` (nothing for an index outside the options).
    void updateSelectedMutableDictionaryWithKey(const std::string& key, size_t index);
    /// The value of the option at `index`; empty outside the options.
    std::string valueAt(size_t index) const;
};

} // namespace kvr
