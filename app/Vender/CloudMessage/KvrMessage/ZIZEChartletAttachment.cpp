/*
 * Writes a sticker as message content and sizes its chat cell from the picture itself. Unless a
 * picture is set from outside, the cover stays empty until `contentSize` has run.
 */
#include "ZIZEChartletAttachment.h"

#include "ZIZECustomAttachment.h"
#include "Category/UIImage+ZIZE.h"

namespace kvr {

std::optional<std::string> ZIZEChartletAttachment::encode() const
{
    return encodeCustomContent(kType, {{"catalog", chartletCatalog.value_or("")}, {"chartlet", chartletId.value_or("")}});
}

std::optional<std::string> ZIZEChartletAttachment::cellContent(const svc::im::Message&) const
{
    return "ZIZESessionChartletContentView";
}

ui::Size ZIZEChartletAttachment::contentSize(const svc::im::Message&, double)
{
    if (!coverLoaded_) {
        // Set before the fetch, so a failed load is not repeated: later requests return the zero
        // size.
        coverLoaded_ = true;
        showCoverImage_ = zizeimage::fetchChartlet(chartletId.value_or(""), chartletCatalog.value_or(""));
    }
    return showCoverImage_ ? showCoverImage_->size() : ui::Size{};
}

ui::EdgeInsets ZIZEChartletAttachment::contentViewInsets(const svc::im::Message& message) const
{
    return bubbleInsets(message);
}

} // namespace kvr
