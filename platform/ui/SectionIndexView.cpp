#include "ui/SectionIndexView.h"

#include <algorithm>

namespace ui {

void SectionIndexView::setTitles(std::vector<std::string> titles)
{
    if (titles == titles_)
        return;
    titles_ = std::move(titles);
    for (const auto& label : labels_)
        label->removeFromSuperview();
    labels_.clear();
    for (const auto& title : titles_) {
        auto label = std::make_shared<Label>();
        label->setText(title);
        label->setFont(Font::systemFont(10));
        label->setTextAlignment(TextAlignment::Center);
        label->setTextColor(indexColor_);
        addSubview(label);
        labels_.push_back(std::move(label));
    }
    setNeedsLayout();
}

void SectionIndexView::setIndexColor(const Color& color)
{
    indexColor_ = color;
    for (const auto& label : labels_)
        label->setTextColor(color);
}

void SectionIndexView::layoutSubviews()
{
    View::layoutSubviews();
    // A title wider than the column (two Chinese characters) keeps its right end inside it, at the
    // screen's edge, and reaches past the column's left edge, over the table; the others are centred.
    const double width = bounds().width();
    const double top = (bounds().height() - kRowHeight * static_cast<double>(labels_.size())) / 2;
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const double labelWidth = std::max(kRowHeight, labels_[i]->intrinsicContentSize().width + 2);
        const double left = std::min((width - labelWidth) / 2, width - labelWidth - 1);
        labels_[i]->setFrame({{left, top + kRowHeight * static_cast<double>(i)}, {labelWidth, kRowHeight}});
    }
}

} // namespace ui
