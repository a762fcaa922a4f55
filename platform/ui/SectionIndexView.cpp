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
        label->setFont(Font::boldSystemFont(11));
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
    const double top = (bounds().height() - kRowHeight * static_cast<double>(labels_.size())) / 2;
    for (std::size_t i = 0; i < labels_.size(); ++i)
        labels_[i]->setFrame({{0, top + kRowHeight * static_cast<double>(i)}, {bounds().width(), kRowHeight}});
}

} // namespace ui
