/*
 * Builds the plain pieces that notice rows are put together from and ties them into a frame. The
 * colour functions feed the builders, so a rule and a card's border share one grey. The builders
 * return views without a frame or a parent: the caller adds them to the row and then constrains
 * them. `placeGuideCard` therefore needs views that already sit in their superviews.
 */
#include "Views/NoticeViews/NoticeCardStyle.h"

#include "ui/ConstraintMaker.h"
#include "ui/Image.h"
#include "ui/WebImage.h"

namespace kvr::noticecard {

ui::Color themeColor() { return ui::Color::rgb(0, 185, 239); }

ui::Color lineColor() { return ui::Color::white(0.898); }

ui::LabelPtr label(double size, const ui::Color& colour, ui::TextAlignment alignment)
{
    return ui::Label::make(ui::Font::systemFont(size), colour, alignment);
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
    // Without clipping, a header picture across the card's top would cover the rounded corners.
    made->setClipsToBounds(true);
    return made;
}

void styleRow(ui::TableViewCell& cell)
{
    cell.selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell.setBackgroundColor(ui::Color::white(0.973));
    cell.contentView()->setBackgroundColor(ui::Color::white(0.973));
}

// Remaking replaces the constraints set before, so a second call with other sizes doesn't pile up
// rules that conflict.
void placeGuideCard(const ui::LabelPtr& time, const std::shared_ptr<ui::View>& card, const std::shared_ptr<ui::ImageView>& header,
                    double headerHeight, const std::shared_ptr<ui::ImageView>& title, ui::Size titleSize, double titleTop)
{
    time->remakeConstraints([](ui::ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.height().equalTo(kTimeLineHeight);
    });
    // The card has no height of its own; it takes what the row leaves. In a row 200 high it runs
    // from 40 to 199, so 159.
    card->remakeConstraints([&](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(kCardInset);
        make.right().equalToSuperview().offset(-kCardInset);
        make.top().equalTo(time, ui::LayoutAttribute::Bottom);
        make.bottom().equalToSuperview().offset(-1);
    });
    header->remakeConstraints([headerHeight](ui::ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.height().equalTo(headerHeight);
    });
    title->remakeConstraints([titleSize, titleTop](ui::ConstraintMaker& make) {
        make.centerX().equalToSuperview();
        make.top().equalToSuperview().offset(titleTop);
        make.size().equalTo(titleSize);
    });
}

void loadPicture(ui::ImageView& view, const std::string& url)
{
    ui::WebImageOptions options;
    options.progressive = true;
    options.fadeIn = true;
    ui::WebImage::shared().setImage(view, url, ui::Image::named("touxiang_moren.png"), nullptr, options);
}

} // namespace kvr::noticecard
