#pragma once
// Ordering of lists by the pinyin of a Chinese text of each element.
#include "Vender/Category/Foundation/NSArray/ElementText.h"
#include "Vender/Category/Foundation/NSString/NSString+Chinese.h"
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvr::chinese {

/// The elements ordered by plain comparison of the lower-case pinyinString of each element's sort
/// text: the element itself, or what `key` gives for it (a text or an optional text; a missing
/// text sorts as an empty one, first). Elements with the same pinyin keep their order.
template <typename Element, typename Key = std::identity>
std::vector<Element> sortedWithChineseKey(const std::vector<Element>& elements, Key key = {}) {
    std::vector<std::pair<std::string, const Element*>> byPinyin;
    byPinyin.reserve(elements.size());
    for (const Element& element : elements) {
        byPinyin.emplace_back(wrapper::toLowerCase(pinyinString(detail::textOr(std::invoke(key, element), ""))), &element);
    }
    std::stable_sort(byPinyin.begin(), byPinyin.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    std::vector<Element> sorted;
    sorted.reserve(elements.size());
    for (const auto& [pinyin, element] : byPinyin) {
        sorted.push_back(*element);
    }
    return sorted;
}

} // namespace kvr::chinese
