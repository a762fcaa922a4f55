/*
 * Lays a caption label over a dark gradient and works out how high the strip must be. The
 * constructor builds both subviews at a provisional height of 44, and they stretch with the strip
 * through their autoresizing masks. sizeThatFits then measures the label's own text and font.
 */
#include "Vender/PvwPhotoBrowser/PvwCaptionView.h"

#include "KvrNestUtility.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr int kMaximumLines = 3;

ui::ImagePtr gradientImage(ui::Size size)
{
    return ui::Image::draw(size, 1, [size](cairo_t* cairo) {
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, size.height);
        cairo_pattern_add_color_stop_rgba(gradient, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(gradient, 1, 0, 0, 0, 0.8);
        cairo_set_source(cairo, gradient);
        cairo_paint(cairo);
        // The cairo context holds its own reference to the source, so this releases only the one
        // from creation.
        cairo_pattern_destroy(gradient);
    });
}

} // namespace

PvwCaptionView::PvwCaptionView(PvwPhotoPtr photo)
    : ui::View({0, 0, ui::Screen::main().bounds().width(), 44}), photo_(std::move(photo))
{
    // One point of width is enough because the gradient changes only from top to bottom. The view
    // stretches it sideways and begins 100 points above the strip, so the darkening fades in over
    // the photo.
    auto backdrop = std::make_shared<ui::ImageView>(gradientImage({1, 230}));
    backdrop->setFrame({0, -100, 10000, 230});
    backdrop->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    addSubview(backdrop);

    label_ = std::make_shared<ui::Label>(ui::Rect{10, 0, bounds().width() - 20, bounds().height()});
    label_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    label_->setBackgroundColor(ui::Color::clearColor());
    label_->setTextAlignment(ui::TextAlignment::Center);
    label_->setLineBreakMode(ui::LineBreakMode::WordWrap);
    label_->setNumberOfLines(kMaximumLines);
    label_->setTextColor(ui::Color::whiteColor());
    label_->setFont(ui::Font::systemFont(17));
    const auto caption = photo_ ? photo_->caption() : std::nullopt;
    // A missing caption becomes a single space, not an empty text, for which sizeThatFits would
    // return zero.
    label_->setText(caption ? *caption : std::string(" "));
    addSubview(label_);
}

ui::Size PvwCaptionView::sizeThatFits(ui::Size size) const
{
    if (label_->text().empty())
        return {};
    const double lineHeight = KvrNestUtility::sizeForString("X", size.width, label_->font()).height;
    // Zero lines means no line limit, so a large height stands in for it.
    const double limit = label_->numberOfLines() == 0 ? 9999 : lineHeight * label_->numberOfLines();
    // The 20 points taken off match the label's inset of 10 on either side; without them the text
    // would be measured with fewer line breaks than it is drawn with.
    const ui::Size text = KvrNestUtility::sizeForString(label_->text(), size.width - 20, label_->font());
    // With a line height of 20, a text of five lines is cut from 100 to 60 and the strip becomes
    // 80 high.
    return {size.width, std::min(text.height, limit) + 20};
}

} // namespace kvr
