#pragma once
// A position in a sectioned list: a section and a row (or item) within it.
#include <compare>
#include <ostream>

namespace ui {

struct IndexPath {
    long section = 0;
    long row = 0;

    static IndexPath forRow(long row, long section) { return {section, row}; }
    static IndexPath forItem(long item, long section) { return {section, item}; }
    long item() const { return row; }

    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const IndexPath& path)
{
    return out << "[" << path.section << ", " << path.row << "]";
}

} // namespace ui
