#pragma once
// Short texts shown as rounded, bordered tags, `averageCount` to a row with equal widths. The owner
// decides what a tap means and hands back the selected indexes ("0", "1", ... keys of the selected
// tags). `fittedSize` is (list width, last tag's bottom + bottomMargin).
#include "ui/Label.h"
#include "ui/ScrollView.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class SelectTagList;

class SelectTagListDelegate {
public:
    virtual ~SelectTagListDelegate() = default;
    virtual void selectedTag(const std::string& /*tagName*/, long /*tagIndex*/) {}
    virtual void selectedTag(const std::string& /*tagName*/) {}
    virtual void tagListTagsChanged(SelectTagList&) {}
};

class SelectTagList : public ui::ScrollView {
public:
    explicit SelectTagList(ui::Rect frame = {});

    void setTags(const std::vector<std::string>& tags);
    const std::optional<std::map<std::string, std::string>>& selectedTags() const { return selectedTags_; }
    void updateSelectedTags(std::optional<std::map<std::string, std::string>> tags);
    void updateViewAverage(bool average, long averageCount);
    void setTagCornerRadius(double radius);
    void setTagBorderWidth(double width);
    ui::Size fittedSize() const { return fittedSize_; }

    std::weak_ptr<SelectTagListDelegate> tagDelegate;
    ui::Font font = ui::Font::systemFont(14);
    double labelMargin = 8;
    double bottomMargin = 8;

    void layoutSubviews() override;

private:
    void layOutTags();
    void showSelection();

    std::vector<ui::LabelPtr> tags_;
    std::optional<std::map<std::string, std::string>> selectedTags_;
    long averageCount_ = 3;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    ui::Size fittedSize_;
};

} // namespace kvr
