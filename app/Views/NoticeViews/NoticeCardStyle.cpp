#include "Views/NoticeViews/NoticeCardStyle.h"

#include "ui/Image.h"
#include "ui/WebImage.h"

namespace kvr::noticecard {

ui::Color themeColor() { return ui::Color::rgb(0, 185, 239); }

ui::Color lineColor() { return ui::Color::white(0.898); }

ui::LabelPtr label(double size, const ui::Color& colour, ui::TextAlignment alignment)
{
    auto made = std::make_shared<ui::Label>();
    made->setFont(ui::Font::systemFont(size));
    made->setTextColor(colour);
    made->setTextAlignment(alignment);
    return made;
}

std::shared_ptr<ui::View> rule()
{
    auto made = std::make_shared<ui::View>();
    made->setBackgroundColor(lineColor());
    return made;
}

std::shared_ptr<ui::View> card(const ui::Color& background, double radius)
{
    auto made = std::make_shared<ui::View>();
    made->setBackgroundColor(background);
    made->setBorderWidth(0.5);
    made->setBorderColor(lineColor());
    made->setCornerRadius(radius);
    made->setClipsToBounds(true);
    return made;
}

void styleRow(ui::TableViewCell& cell)
{
    cell.selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell.setBackgroundColor(ui::Color::white(0.973));
    cell.contentView()->setBackgroundColor(ui::Color::white(0.973));
}

void loadPicture(ui::ImageView& view, const std::string& url)
{
    ui::WebImageOptions options;
    options.progressive = true;
    options.fadeIn = true;
    ui::WebImage::shared().setImage(view, url, ui::Image::named("touxiang_moren.png"), nullptr, options);
}

} // namespace kvr::noticecard
