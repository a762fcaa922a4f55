/*
 * Builds fonts from names and prints them for logs, giving the weight only when it is not regular.
 */
#include "ui/Font.h"

namespace ui {

const std::string& Font::systemFamily()
{
    static const std::string family = "Noto Sans CJK SC";
    return family;
}

Font Font::named(const std::string& name, double size)
{
    Weight weight = Weight::Regular;
    // The match is case-sensitive, and semibold and heavy both become Bold. "PingFangSC-Light"
    // matches no suffix and stays Regular.
    if (name.ends_with("-Bold") || name.ends_with("-Semibold") || name.ends_with("-Heavy"))
        weight = Weight::Bold;
    else if (name.ends_with("-Medium"))
        weight = Weight::Medium;
    return {name, size, weight};
}

std::ostream& operator<<(std::ostream& out, const Font& font)
{
    out << font.family << " " << font.pointSize;
    if (font.weight == Font::Weight::Bold)
        out << " bold";
    else if (font.weight == Font::Weight::Medium)
        out << " medium";
    return out;
}

} // namespace ui
