#pragma once
// A font: a family, a point size and a weight. The system font is the CJK-capable sans family the
// drawing and the text measurer use.
#include <ostream>
#include <string>

namespace ui {

struct Font {
    enum class Weight { Regular, Medium, Bold };

    std::string family;
    double pointSize = 17;
    Weight weight = Weight::Regular;

    static const std::string& systemFamily();
    /// The size of the system font where no size is given.
    static constexpr double systemFontSize() { return 14; }
    static Font systemFont(double size, Weight weight = Weight::Regular) { return {systemFamily(), size, weight}; }
    static Font boldSystemFont(double size) { return {systemFamily(), size, Weight::Bold}; }
    /// A font by its name ("PingFangSC-Medium", "Helvetica-Bold"); the name is kept, the weight read
    /// from a "-Bold"/"-Medium"/"-Semibold" suffix.
    static Font named(const std::string& name, double size);

    Font withSize(double size) const { return {family, size, weight}; }
    bool isSystem() const { return family == systemFamily(); }

    friend bool operator==(const Font&, const Font&) = default;
};

std::ostream& operator<<(std::ostream& out, const Font& font);

} // namespace ui
