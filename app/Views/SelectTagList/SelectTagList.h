#pragma once
// Short texts shown as rounded, bordered tags that flow left to right and wrap into lines or, in
// the equal-width layout, stand averageCount to a row with equal widths (the least width is
// (list width - margin x (count - 1) - 2 x padding x count) / count). The owner decides what a tap
// means and hands back the selected indexes ("0", "1", ... keys of selectedTags); with showTagMenu
// a tap also shows the edit menu (copy; delete removes every tag with that text). fittedSize is
// (list width, last tag's bottom + bottomMargin), so lists are also built off screen to measure.
//
// The setters of the looks lay out at once; those of font, labelMargin, bottomMargin,
// verticalPadding and minimumWidth only store (the next layout uses them).
#include "Views/SelectTagList/SelectTagView.h"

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

class SelectTagList : public ui::ScrollView, public SelectTagViewDelegate {
public:
    static ui::Color themeColor() { return ui::Color::rgb(0, 185, 239); }

    explicit SelectTagList(ui::Rect frame = {});

    const std::vector<TagText>& textArray() const { return textArray_; }
    void setTags(std::vector<TagText> tags);
    void setTags(const std::vector<std::string>& tags);
    const std::optional<std::map<std::string, std::string>>& selectedTags() const { return selectedTags_; }
    void updateSelectedTags(std::optional<std::map<std::string, std::string>> tags);
    void updateViewAverage(bool needAverage, long averageCount);
    void setTagBackgroundColor(const ui::Color& color);
    void setTagHighlightColor(const ui::Color& color);
    bool viewOnly() const { return viewOnly_; }
    void setViewOnly(bool viewOnly);

    std::weak_ptr<SelectTagListDelegate> tagDelegate;
    bool automaticResize = false;
    bool needAverage = false;
    /// Tags per row in the equal-width layout; below 1 counts as 1.
    long averageCount = 3;
    bool showTagMenu = false;
    ui::Font font = ui::Font::systemFont(14);
    double labelMargin = 8;
    double bottomMargin = 8;
    double verticalPadding = 10;
    double minimumWidth = 0;
    ui::Color highlightedBackgroundColor = themeColor();
    std::shared_ptr<ui::View> view;

    double tagCornerRadius() const { return cornerRadius_; }
    void setTagCornerRadius(double radius);
    const ui::Color& tagBorderColor() const { return borderColor_; }
    void setTagBorderColor(const ui::Color& color);
    double tagBorderWidth() const { return borderWidth_; }
    void setTagBorderWidth(double width);
    double horizontalPadding() const { return horizontalPadding_; }
    void setHorizontalPadding(double padding);
    const ui::Color& textColor() const { return textColor_; }
    void setTextColor(const ui::Color& color);
    void setTextShadowColor(const ui::Color& color);
    void setTextShadowOffset(ui::Size offset);

    /// Lays the tags out again.
    void display();
    ui::Size fittedSize() const { return fittedSize_; }
    void scrollToBottomAnimated(bool animated);

    void tagViewWantsToBeDeleted(SelectTagView& tagView) override;
    void touchUpInside(SelectTagView& tagView);

    /// Whether a tag of `width` still fits after `previousRight` + margin on a line `lineWidth`
    /// wide; a hundredth of a point is forgiven, so equal-width rows fill up exactly.
    static bool fitsOnLine(double previousRight, double margin, double width, double lineWidth);

private:
    std::shared_ptr<SelectTagView> takeTagView(std::vector<std::shared_ptr<SelectTagView>>& spare) const;
    void style(SelectTagView& tagView, size_t index) const;

    std::vector<TagText> textArray_;
    std::optional<std::map<std::string, std::string>> selectedTags_;
    std::optional<ui::Color> tagBackgroundColor_;
    bool viewOnly_ = false;
    double cornerRadius_ = 20;
    ui::Color borderColor_ = ui::Color::white(0.873);
    double borderWidth_ = 0.5;
    double horizontalPadding_ = 15;
    ui::Color textColor_ = ui::Color::blackColor();
    ui::Color textShadowColor_ = ui::Color::clearColor();
    ui::Size textShadowOffset_;
    ui::Size fittedSize_;
};

} // namespace kvr
