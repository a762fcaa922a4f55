/*
 * Works out how much room a message's content takes in a row of a given width, and how far it sits
 * inside its bubble. The message has to be set first, because sizes and direction are read from
 * it; without one, the methods fall back to empty or default values. Texts are measured by laying
 * them out in a label, pictures and covers are fitted between two bounds taken from the row, and
 * voice messages grow with their duration. Notifications choose between the tip, text and
 * unsupported treatment by their type.
 */
#include "ZazBaseSessionContentConfig.h"

#include "Vender/CloudMessage/ZazKit/Category/UIImage+Zaz.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/Label/ZazAttributedLabel.h"
#include "Vender/CloudMessage/ZazKit/ZazDefaultValueMaker.h"
#include "Vender/CloudMessage/ZazKit/ZazKitUtil.h"

#include "ui/Label.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kvr {
namespace {

// These 158 points are taken off the row before text is measured, so a 375-point row leaves 217
// for the text.
constexpr double kZazTextWidthReserve = 130 + 14 + 14;
constexpr double kZazTipExtraHeight = 22;
// Picture sizes from a peer are held to this many points a side before they are fitted.
constexpr double kZazLargestMediaSide = 100000;

// A null message, a message without an object and an object of another kind all end as null, so
// callers have one case to test.
template <class Object>
const Object* zazObjectOf(const svc::im::MessagePtr& message)
{
    return message ? dynamic_cast<const Object*>(message->messageObject.get()) : nullptr;
}

ui::Size zazHeldSize(ui::Size size)
{
    // NaN and infinity become 0 before the clamp, because NaN fails every comparison and would
    // pass through it unchanged.
    const auto side = [](double value) { return std::isfinite(value) ? std::clamp(value, 0.0, kZazLargestMediaSide) : 0.0; };
    return {side(size.width), side(size.height)};
}

// A picture's or cover's size fitted between a quarter of the row and the row less 184 points.
ui::Size zazFittedMediaSize(ui::Size origin, double cellWidth)
{
    // In a 375-point row the bounds are 93.75 and 191 points a side. Both are held at 0 or more,
    // since a row under 184 points would make the upper one negative.
    const double smallest = std::max(0.0, cellWidth * 0.25);
    const double largest = std::max(0.0, cellWidth - 184);
    return zazimage::zaz_sizeWithImageOriginSize(zazHeldSize(origin), {smallest, smallest}, {largest, largest});
}

// Turns negative, NaN and infinite sides into 0, so that a narrow row can't hand a negative width
// to the layout.
ui::Size zazNonNegative(ui::Size size)
{
    return {std::isfinite(size.width) ? std::max(0.0, size.width) : 0, std::isfinite(size.height) ? std::max(0.0, size.height) : 0};
}

} // namespace

namespace zazcontent {

ui::EdgeInsets textInsets(bool outgoing) { return outgoing ? ui::EdgeInsets{11, 11, 9, 15} : ui::EdgeInsets{11, 15, 9, 9}; }

ui::Size tipSize(const svc::im::Message& message, double cellWidth)
{
    // The padding comes off both sides. If nothing is left, the text isn't measured at all and the
    // tip keeps just its extra height.
    const double width = cellWidth - 2 * ZazDefaultValueMaker::sharedMaker().maxNotificationTipPadding();
    if (width <= 0)
        return {std::max(0.0, cellWidth), kZazTipExtraHeight};
    ui::Label label;
    label.setFont(ui::Font::boldSystemFont(10));
    label.setNumberOfLines(0);
    label.setText(ZazKitUtil::messageTipContent(message).value_or(""));
    // The height is left open, so the width alone decides where the text wraps.
    const ui::Size measured = label.sizeThatFits({width, std::numeric_limits<double>::max()});
    return {cellWidth, measured.height + kZazTipExtraHeight};
}

ui::Size labelTextSize(ZazAttributedLabel& label, const std::string& text, double cellWidth)
{
    // The setter empties the label first, so a reused label keeps nothing of the text measured
    // before. With a row of 158 points or less the width left is 0 or negative, and sizeThatFits
    // answers 0 by 0.
    label.zaz_setText(text);
    return label.sizeThatFits({cellWidth - kZazTextWidthReserve, std::numeric_limits<double>::max()});
}

} // namespace zazcontent

ui::EdgeInsets ZazBaseSessionContentConfig::byDirection(ui::EdgeInsets outgoingInsets, ui::EdgeInsets incomingInsets) const
{
    return outgoing() ? outgoingInsets : incomingInsets;
}

// Text ---------------------------------------------------------------------------------------------

ZazAttributedLabel& ZazTextContentConfig::label()
{
    // Made once and kept, so measuring the same configuration again reuses the label. The font has
    // to be set because the label starts with 15 points.
    if (!label_) {
        label_ = std::make_shared<ZazAttributedLabel>();
        label_->setFont(ui::Font::systemFont(16));
    }
    return *label_;
}

ui::Size ZazTextContentConfig::contentSize(double cellWidth)
{
    return zazcontent::labelTextSize(label(), message() ? message()->text : std::string(), cellWidth);
}

ui::EdgeInsets ZazTextContentConfig::contentViewInsets() { return zazcontent::textInsets(outgoing()); }

// Picture, voice, video, file and place --------------------------------------------------------------

ui::Size ZazImageContentConfig::contentSize(double cellWidth)
{
    const auto* image = zazObjectOf<svc::im::ImageObject>(message());
    ui::Size origin = image ? image->size : ui::Size{};
    // The thumbnail file is read only when the message gives neither side. If it can't be loaded,
    // the size stays 0 by 0 and the fitting starts from that.
    if (image && origin.width == 0 && origin.height == 0 && !image->thumbPath.empty()) {
        if (const auto thumbnail = ui::Image::fromFile(image->thumbPath))
            origin = thumbnail->size();
    }
    return zazFittedMediaSize(origin, cellWidth);
}

ui::EdgeInsets ZazImageContentConfig::contentViewInsets() { return byDirection({3, 3, 3, 8}, {3, 8, 3, 3}); }

ui::Size ZazAudioContentConfig::contentSize(double cellWidth)
{
    const auto* audio = zazObjectOf<svc::im::AudioObject>(message());
    const double seconds = audio ? static_cast<double>(audio->durationMs) / 1000 : 0;
    const double shortest = std::trunc(cellWidth - 280);
    const double longest = std::trunc(cellWidth - 170);
    // The width follows an arctangent: 1 second gives the shortest width, 11 seconds the midpoint,
    // and longer ones approach the longest without reaching it. In a 375-point row these are 95,
    // 150 and 205 points. Under a second the factor is slightly negative, so the width falls a
    // little below the shortest.
    const double factor = 2 * std::atan((seconds - 1) / 10) / std::numbers::pi;
    // In rows under 280 points the shortest width is negative, which is why the result is held at
    // 0 or more.
    return zazNonNegative({shortest + (longest - shortest) * factor, 30});
}

ui::EdgeInsets ZazAudioContentConfig::contentViewInsets() { return byDirection({8, 12, 9, 14}, {8, 13, 9, 12}); }

ui::Size ZazVideoContentConfig::contentSize(double cellWidth)
{
    const auto* video = zazObjectOf<svc::im::VideoObject>(message());
    const ui::Size cover = video ? video->coverSize : ui::Size{};
    // Without a cover size there is no shape to fit, so the video gets a square a quarter of the
    // row wide, 93.75 points in a 375-point row.
    if (cover.width == 0 && cover.height == 0) {
        const double side = std::max(0.0, cellWidth * 0.25);
        return {side, side};
    }
    return zazFittedMediaSize(cover, cellWidth);
}

ui::EdgeInsets ZazVideoContentConfig::contentViewInsets() { return byDirection({3, 3, 3, 8}, {3, 8, 3, 3}); }

ui::EdgeInsets ZazFileContentConfig::contentViewInsets() { return byDirection({3, 3, 3, 8}, {3, 8, 3, 3}); }

ui::EdgeInsets ZazLocationContentConfig::contentViewInsets() { return byDirection({3, 3, 3, 12}, {3, 12, 3, 3}); }

// Tips and notifications ----------------------------------------------------------------------------

ui::Size ZazTipContentConfig::contentSize(double cellWidth)
{
    return message() ? zazcontent::tipSize(*message(), cellWidth) : ui::Size{};
}

ui::Size ZazNotificationContentConfig::contentSize(double cellWidth)
{
    if (!message())
        return {};
    // Size, view and insets each switch on this type and must group the values alike, or a view
    // would be given the room of another kind.
    switch (ZazKitUtil::notificationType(*message())) {
    case 1:
    case 3: return zazcontent::tipSize(*message(), cellWidth);
    case 2: {
        ZazAttributedLabel label;
        label.setFont(ui::Font::systemFont(16));
        return zazcontent::labelTextSize(label, ZazKitUtil::messageTipContent(*message()).value_or(""), cellWidth);
    }
    // A new configuration without a message is enough here, because the unsupported size is fixed.
    default: return ZazUnsupportContentConfig().contentSize(cellWidth);
    }
}

std::optional<std::string> ZazNotificationContentConfig::cellContent()
{
    // A missing message counts as type 0, which leads to the default case without touching the
    // null pointer.
    switch (message() ? ZazKitUtil::notificationType(*message()) : 0) {
    case 1:
    case 3: return "ZazSessionNotificationContentView";
    case 2: return "ZazSessionNetChatNotifyContentView";
    default: return ZazUnsupportContentConfig().cellContent();
    }
}

ui::EdgeInsets ZazNotificationContentConfig::contentViewInsets()
{
    switch (message() ? ZazKitUtil::notificationType(*message()) : 0) {
    case 1:
    case 3: return {};
    // Covers type 2 and unknown types. The direction is taken from this object, because a new
    // unsupported configuration has no message and would report incoming insets.
    default: return zazcontent::textInsets(outgoing());
    }
}

// Unknown kinds -------------------------------------------------------------------------------------

std::shared_ptr<ZazUnsupportContentConfig> ZazUnsupportContentConfig::sharedConfig()
{
    return std::make_shared<ZazUnsupportContentConfig>();
}

ui::EdgeInsets ZazUnsupportContentConfig::contentViewInsets() { return zazcontent::textInsets(outgoing()); }

} // namespace kvr
