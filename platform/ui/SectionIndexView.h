#pragma once
// The column of section index titles at the right edge of a table: one small label per title,
// stacked and centred vertically, in the index colour over the index background.
#include "ui/Label.h"
#include "ui/View.h"

#include <string>
#include <vector>

namespace ui {

class SectionIndexView : public View {
public:
    static constexpr double kWidth = 16;
    static constexpr double kRowHeight = 15;

    void setTitles(std::vector<std::string> titles);
    const std::vector<std::string>& titles() const { return titles_; }
    void setIndexColor(const Color& color);

    void layoutSubviews() override;

private:
    std::vector<std::string> titles_;
    std::vector<LabelPtr> labels_;
    Color indexColor_ = Color::rgb(0, 122, 255);
};

} // namespace ui
