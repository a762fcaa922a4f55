/*
 * Fits an attachment's content into its maximum size, adds the margins, and splits the resulting
 * box height into the parts above and below the baseline. Both metrics start from boxSize(), so
 * the text layout and the drawn box agree, and for the three named alignments they add up to the
 * box height.
 */
#include "ZazAttributedLabelAttachment.h"

namespace kvr {

ZazAttributedLabelAttachment::Ptr ZazAttributedLabelAttachment::attachmentWith(std::any content, ui::EdgeInsets margin,
                                                                               int alignment, ui::Size maxSize)
{
    auto attachment = std::make_shared<ZazAttributedLabelAttachment>();
    attachment->content = std::move(content);
    attachment->margin = margin;
    attachment->alignment = alignment;
    attachment->maxSize = maxSize;
    return attachment;
}

ui::ImagePtr ZazAttributedLabelAttachment::image() const
{
    // The pointer form of any_cast gives null for another type instead of throwing, so content of
    // any kind may be asked.
    const auto* found = std::any_cast<ui::ImagePtr>(&content);
    return found ? *found : nullptr;
}

std::shared_ptr<ui::View> ZazAttributedLabelAttachment::view() const
{
    const auto* found = std::any_cast<std::shared_ptr<ui::View>>(&content);
    return found ? *found : nullptr;
}

ui::Size ZazAttributedLabelAttachment::boxSize() const
{
    ui::Size size;
    if (const auto picture = image())
        size = picture->size();
    else if (const auto shown = view())
        size = shown->bounds().size;
    if (maxSize.width > 0 && maxSize.height > 0 && size.width > 0 && size.height > 0
        && (size.width > maxSize.width || size.height > maxSize.height)) {
        // The tighter side sets the scale and the proportions stay: 400 x 100 in 200 x 200 becomes
        // 200 x 50. Smaller content is never enlarged.
        if (size.width / size.height <= maxSize.width / maxSize.height)
            size = {size.width * maxSize.height / size.height, maxSize.height};
        else
            size = {maxSize.width, size.height * maxSize.width / size.width};
    }
    return {size.width + margin.left + margin.right, size.height + margin.top + margin.bottom};
}

double ZazAttributedLabelAttachment::ascent() const
{
    const double box = boxSize().height;
    switch (alignment) {
    case Top: return fontAscent;
    // Centres the box on the middle of the font's height: ascent 12, descent 4 and box 20 give 14
    // above and 6 below.
    case Centre: return box / 2 + ((fontAscent + fontDescent) / 2 - fontDescent);
    case Bottom: return box - fontDescent;
    default: return 0;
    }
}

double ZazAttributedLabelAttachment::descent() const
{
    const double box = boxSize().height;
    switch (alignment) {
    case Top: return box - fontAscent;
    case Centre: return box / 2 - ((fontAscent + fontDescent) / 2 - fontDescent);
    case Bottom: return fontDescent;
    default: return 0;
    }
}

} // namespace kvr
