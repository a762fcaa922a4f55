#pragma once
// The indexed collation of the section index of name lists: the letter titles "A" to "Z" of the
// alphabetic index of ICU, then the catch-all title "#", last, for whatever sorts before, between
// or after the letters (digits, symbols, other scripts). Texts are placed by ICU's alphabetic
// index, so "a", "A" and "á" all fall under "A".
#include <unicode/alphaindex.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class IndexedCollation {
public:
    /// The collation of the client's index (its titles do not depend on the device's locale).
    static const IndexedCollation& currentCollation();

    ~IndexedCollation();
    IndexedCollation(const IndexedCollation&) = delete;
    IndexedCollation& operator=(const IndexedCollation&) = delete;

    /// Every title, the catch-all one last.
    const std::vector<std::string>& sectionTitles() const { return sectionTitles_; }
    /// The position in sectionTitles of the title under which `text` sorts.
    long sectionForString(std::string_view text) const;
    /// The position of the catch-all title.
    long lastSection() const { return static_cast<long>(sectionTitles_.size()) - 1; }

private:
    IndexedCollation();

    std::unique_ptr<icu::AlphabeticIndex> index_;
    /// Title position of each ICU bucket.
    std::vector<long> sectionOfBucket_;
    std::vector<std::string> sectionTitles_;
};

} // namespace ui
