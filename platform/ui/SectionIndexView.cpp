#include "ui/SectionIndexView.h"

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
    // Two Chinese characters are wider than the column: their labels reach past it on both sides.
    constexpr double kLabelWidth = 24;
    const double top = (bounds().height() - kRowHeight * static_cast<double>(labels_.size())) / 2;
    const double left = (bounds().width() - kLabelWidth) / 2;
    for (std::size_t i = 0; i < labels_.size(); ++i)
        labels_[i]->setFrame({{left, top + kRowHeight * static_cast<double>(i)}, {kLabelWidth, kRowHeight}});
}

} // namespace ui
