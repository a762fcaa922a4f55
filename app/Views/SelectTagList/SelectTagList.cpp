#include "Views/SelectTagList/SelectTagList.h"

#include <algorithm>

namespace kvr {
namespace {

const ui::Color kThemeColor = ui::Color::rgb(0, 185, 239);
constexpr double kTagHeight = 30;

} // namespace

SelectTagList::SelectTagList(ui::Rect frame) : ui::ScrollView(frame) {}

void SelectTagList::setTags(const std::vector<std::string>& tags)
{
    for (const auto& tag : tags_)
        tag->removeFromSuperview();
    tags_.clear();
    for (const auto& text : tags) {
        auto tag = std::make_shared<ui::Label>();
        tag->setText(text);
        tag->setFont(font);
        tag->setTextAlignment(ui::TextAlignment::Center);
        tag->setClipsToBounds(true);
        addSubview(tag);
        tags_.push_back(std::move(tag));
    }
    layOutTags();
}

void SelectTagList::updateSelectedTags(std::optional<std::map<std::string, std::string>> tags)
{
    selectedTags_ = std::move(tags);
    showSelection();
}

void SelectTagList::updateViewAverage(bool, long averageCount)
{
    averageCount_ = std::max(1L, averageCount);
    layOutTags();
}

void SelectTagList::setTagCornerRadius(double radius)
{
    cornerRadius_ = radius;
    layOutTags();
}

void SelectTagList::setTagBorderWidth(double width)
{
    borderWidth_ = width;
    layOutTags();
}

void SelectTagList::layoutSubviews()
{
    ui::ScrollView::layoutSubviews();
    layOutTags();
}

void SelectTagList::layOutTags()
{
    const double count = static_cast<double>(averageCount_);
    const double width = std::max(0.0, (bounds().width() - labelMargin * (count - 1)) / count);
    double bottom = 0;
    for (std::size_t i = 0; i < tags_.size(); ++i) {
        const double column = static_cast<double>(i % static_cast<std::size_t>(averageCount_));
        const double line = static_cast<double>(i / static_cast<std::size_t>(averageCount_));
        tags_[i]->setFrame({{column * (width + labelMargin), line * (kTagHeight + labelMargin)}, {width, kTagHeight}});
        tags_[i]->setCornerRadius(std::min(cornerRadius_, kTagHeight / 2));
        tags_[i]->setBorderWidth(borderWidth_);
        bottom = tags_[i]->frame().maxY();
    }
    fittedSize_ = {bounds().width(), tags_.empty() ? 0 : bottom + bottomMargin};
    showSelection();
}

void SelectTagList::showSelection()
{
    for (std::size_t i = 0; i < tags_.size(); ++i) {
        const bool selected = selectedTags_ && selectedTags_->contains(std::to_string(i));
        tags_[i]->setBackgroundColor(selected ? kThemeColor : ui::Color::whiteColor());
        tags_[i]->setTextColor(selected ? ui::Color::whiteColor() : ui::Color::darkGrayColor());
        tags_[i]->setBorderColor(selected ? kThemeColor : ui::Color::white(0.898));
    }
}

} // namespace kvr
