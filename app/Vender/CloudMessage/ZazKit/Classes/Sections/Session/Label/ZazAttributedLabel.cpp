/*
 * Lays out, measures and draws rich text that can hold pictures, views and links, and reacts to
 * touches on the links. Changes to content, style or size drop the laid-out frame; the next draw,
 * layout pass or touch builds it again through prepareFrame, which looks for links first. An
 * attachment is one placeholder character in the string, whose delegate reports the room it needs.
 * Links are ranges kept beside the string and coloured only in the copy made for layout. Drawing,
 * attachment placing and touch lookup all read the same frame, so they agree on where things are.
 */
#include "ZazAttributedLabel.h"

#include "KvrOutsideLink.h"
#include "Vender/CloudMessage/ZazKit/Category/NSMutableAttributedString+Zaz.h"

#include "dispatch/GlobalQueue.h"
#include "foundation/Log.h"
#include "ui/Painter.h"
#include "ui/TextMeasurer.h"

#include <cmath>
#include <limits>

namespace kvr {
namespace {

// Lines are touched within this distance above and below them.
constexpr double kZazLabelTouchSlop = 5;
// Texts this short are never searched for links; texts up to the inline limit are searched while
// drawing, longer ones on the parse queue.
constexpr size_t kZazLabelShortestSearched = 6;
constexpr size_t kZazLabelInlineSearchLimit = 50;
constexpr const char16_t kZazLabelEllipsis[] = u"\u2026";

// All labels share this serial queue, so their searches run one after another.
gcd::SerialQueue& zazParseQueue()
{
    static const auto queue = gcd::SerialQueue::create("com.zaz.parse_queue");
    return *queue;
}

bool zazRangesIntersect(ui::TextRange a, ui::TextRange b)
{
    // Ranges that only touch don't intersect: 0 to 5 and 5 to 8 give 5 < 5, which is false. An
    // empty range intersects nothing.
    return std::max(a.location, b.location) < std::min(a.location + a.length, b.location + b.length);
}

ui::Rect zazRoundedRect(ui::Rect rect)
{
    return {std::round(rect.origin.x), std::round(rect.origin.y), std::round(rect.size.width), std::round(rect.size.height)};
}

ui::Rect zazUnion(const std::optional<ui::Rect>& a, ui::Rect b)
{
    // The first rectangle is taken as it is; starting from a zero rectangle would stretch the
    // union to the origin.
    if (!a)
        return b;
    const double x = std::min(a->origin.x, b.origin.x);
    const double y = std::min(a->origin.y, b.origin.y);
    return {x, y, std::max(a->maxX(), b.maxX()) - x, std::max(a->maxY(), b.maxY()) - y};
}

// The scheme of a link, for log lines that must not carry the link itself.
std::string zazLinkScheme(const std::string& link)
{
    const auto colon = link.find(':');
    // The part before the colon is cut to 16 characters, since in arbitrary text it may be long
    // and no scheme at all.
    return colon == std::string::npos ? std::string("(none)") : link.substr(0, std::min<size_t>(colon, 16));
}

} // namespace

ZazAttributedLabel::ZazAttributedLabel(ui::Rect frame) : View(frame), font_(ui::Font::systemFont(15))
{
    if (!backgroundColor())
        setBackgroundColor(ui::Color::whiteColor());
    setUserInteractionEnabled(true);
    // Needed here because setFont returns early for the font already in place, so a label left at
    // 15 points would otherwise never get its metrics.
    updateFontMetrics();
}

// Content -----------------------------------------------------------------------------------------

ui::RichString ZazAttributedLabel::attributedString(const std::string& text) const
{
    if (text.empty())
        return {};
    ui::RichAttributes attributes;
    attributes.font = font_;
    attributes.foregroundColor = textColor_;
    return ui::RichString(text, attributes);
}

void ZazAttributedLabel::setText(const std::string& text) { setAttributedText(attributedString(text)); }

void ZazAttributedLabel::setAttributedText(const ui::RichString& text)
{
    attributedString_ = text;
    cleanAll();
}

void ZazAttributedLabel::appendText(const std::string& text) { appendAttributedText(attributedString(text)); }

void ZazAttributedLabel::appendAttributedText(const ui::RichString& text)
{
    // Text is only added at the end, so the ranges of links already present stay right.
    attributedString_.append(text);
    resetTextFrame();
}

void ZazAttributedLabel::resetTextFrame()
{
    // The frame goes in every case, but a redraw is requested only on the main thread. A label
    // that merely measures on another thread therefore never touches the display, and
    // ignoreRedraw_ keeps a search made while drawing from requesting another draw.
    textFrame_.reset();
    if (gcd::mainQueue().isMainThread() && !ignoreRedraw_)
        setNeedsDisplay();
}

void ZazAttributedLabel::cleanAll()
{
    ignoreRedraw_ = false;
    // Lets the new text be searched; with the flag still set, recomputeLinksIfNeeded would return
    // at once.
    linkDetected_ = false;
    attachments_.clear();
    linkLocations_.clear();
    touchedLink_.reset();
    // Walks over a copy, because removing a subview changes the list. Every subview goes, not only
    // those that came in as attachments.
    for (const auto& subview : std::vector(subviews()))
        subview->removeFromSuperview();
    resetTextFrame();
}

// Attachments -------------------------------------------------------------------------------------

void ZazAttributedLabel::appendImage(const ui::ImagePtr& image)
{
    appendImage(image, image ? image->size() : ui::Size{});
}

void ZazAttributedLabel::appendImage(const ui::ImagePtr& image, ui::Size maxSize, ui::EdgeInsets margin, int alignment)
{
    appendAttachment(ZazAttributedLabelAttachment::attachmentWith(image, margin, alignment, maxSize));
}

void ZazAttributedLabel::appendView(const std::shared_ptr<ui::View>& view, ui::EdgeInsets margin, int alignment)
{
    appendAttachment(ZazAttributedLabelAttachment::attachmentWith(view, margin, alignment, {}));
}

void ZazAttributedLabel::appendAttachment(const ZazAttributedLabelAttachment::Ptr& attachment)
{
    // The attachment holds copies of the font metrics, which is why setFont has to pass new ones
    // to every attachment in the list.
    attachment->fontAscent = fontAscent_;
    attachment->fontDescent = fontDescent_;
    auto box = std::make_shared<ui::RunDelegate>();
    // The delegate holds functions instead of numbers, so a layout gets the attachment's values as
    // they are when it asks. Each function also shares ownership of the attachment.
    box->ascent = [attachment] { return attachment->ascent(); };
    box->descent = [attachment] { return attachment->descent(); };
    box->width = [attachment] { return attachment->boxSize().width; };
    // attachmentPlaces gets from a laid-out run back to its attachment through this reference.
    box->reference = attachment;
    ui::RichAttributes attributes;
    attributes.runDelegate = std::move(box);
    attachments_.push_back(attachment);
    // An attachment takes exactly one unit of the string, which counts in link ranges and in the
    // length limits for link searches.
    appendAttributedText(ui::RichString::fromUnits(std::u16string(1, ui::RichString::kObjectReplacementCharacter), attributes));
}

// Links -------------------------------------------------------------------------------------------

void ZazAttributedLabel::setCustomDetectMethod(ZazAttributedLabelURL::DetectMethod method)
{
    ZazAttributedLabelURL::setCustomDetectMethod(std::move(method));
}

void ZazAttributedLabel::addCustomLink(std::any linkData, ui::TextRange range)
{
    // The label's present link colour goes in as the link's own, and attributedStringForDraw
    // prefers that to linkColor_.
    addCustomLink(std::move(linkData), range, linkColor_);
}

void ZazAttributedLabel::addCustomLink(std::any linkData, ui::TextRange range, std::optional<ui::Color> linkColor)
{
    // The range is not checked against the text or other links here. A range past the end is
    // skipped when drawing, and where links overlap, linkAtIndex returns the one added first.
    linkLocations_.push_back(ZazAttributedLabelURL::urlWithLinkData(std::move(linkData), range, linkColor));
    resetTextFrame();
}

void ZazAttributedLabel::addAutoDetectedLink(const ZazAttributedLabelURL::Ptr& link)
{
    for (const auto& present : linkLocations_) {
        // A link already present wins over a found one. With 0 to 10 present, a find at 5 to 13 is
        // dropped, while one at 10 to 14 is added.
        if (zazRangesIntersect(present->range, link->range))
            return;
    }
    addCustomLink(link->linkData, link->range);
}

void ZazAttributedLabel::recomputeLinksIfNeeded()
{
    if (!autoDetectLinks || linkDetected_)
        return;
    const std::string text = attributedString_.string();
    const size_t length = attributedString_.length();
    // Leaves linkDetected_ unset, so a text that grows to six units or more by appending is still
    // searched later.
    if (length < kZazLabelShortestSearched)
        return;
    computeLink(text, length <= kZazLabelInlineSearchLimit);
}

void ZazAttributedLabel::computeLink(const std::string& text, bool sync)
{
    if (sync) {
        // This runs inside drawing, and adding links calls resetTextFrame. The flag suppresses the
        // redraw request but not the dropping of the frame, so prepareFrame lays the text out with
        // its links right afterwards.
        ignoreRedraw_ = true;
        applyDetectedLinks(ZazAttributedLabelURL::detectLinks(text));
        ignoreRedraw_ = false;
        return;
    }
    std::vector<ZazAttributedLabelURL::Ptr> links;
    zazParseQueue().sync([&] { links = ZazAttributedLabelURL::detectLinks(text); });
    // The links are applied in a later task, so the present draw goes on without them and applying
    // them requests a new one. The weak pointer lets the label be destroyed in between.
    std::weak_ptr<View> weakSelf = shared_from_this();
    gcd::async([weakSelf, text, links = std::move(links)] {
        const auto self = std::static_pointer_cast<ZazAttributedLabel>(weakSelf.lock());
        // The label may have been given another text by then, and the found ranges would point at
        // the wrong characters. If a further draw repeated the search meanwhile,
        // addAutoDetectedLink drops the duplicates.
        if (self && self->attributedString_.string() == text)
            self->applyDetectedLinks(links);
    });
}

void ZazAttributedLabel::applyDetectedLinks(const std::vector<ZazAttributedLabelURL::Ptr>& links)
{
    // Set even when nothing was found, so the same text isn't searched at every draw.
    linkDetected_ = true;
    if (links.empty())
        return;
    for (const auto& link : links)
        addAutoDetectedLink(link);
    resetTextFrame();
}

// Style -------------------------------------------------------------------------------------------

void ZazAttributedLabel::updateFontMetrics()
{
    const auto metrics = ui::TextMeasurer::shared().fontMetrics(font_);
    fontAscent_ = metrics.ascent;
    fontDescent_ = metrics.descent;
    // This is the point size, not ascent plus descent; sizeThatFits uses it to tell one line from
    // several.
    fontHeight_ = font_.pointSize;
}

void ZazAttributedLabel::setFont(const ui::Font& font)
{
    if (font == font_)
        return;
    font_ = font;
    zazattributed::zaz_setFont(attributedString_, font_);
    updateFontMetrics();
    for (const auto& attachment : attachments_) {
        attachment->fontAscent = fontAscent_;
        attachment->fontDescent = fontDescent_;
    }
    resetTextFrame();
}

void ZazAttributedLabel::setTextColor(const ui::Color& color)
{
    if (color == textColor_)
        return;
    textColor_ = color;
    zazattributed::zaz_setTextColor(attributedString_, textColor_);
    resetTextFrame();
}

void ZazAttributedLabel::setHighlightColor(const ui::Color& color)
{
    if (color == highlightColor_)
        return;
    highlightColor_ = color;
    resetTextFrame();
}

void ZazAttributedLabel::setLinkColor(std::optional<ui::Color> color)
{
    if (color == linkColor_)
        return;
    linkColor_ = color;
    resetTextFrame();
}

// Layout and measuring ----------------------------------------------------------------------------

void ZazAttributedLabel::setFrame(ui::Rect frame)
{
    const ui::Size before = bounds().size;
    View::setFrame(frame);
    // Moving the label keeps the frame, since its lines are placed in the label's own coordinates.
    // setBounds compares the origin too, because prepareFrame lays out into the bounds rectangle.
    if (bounds().size != before)
        resetTextFrame();
}

void ZazAttributedLabel::setBounds(ui::Rect bounds)
{
    const ui::Rect before = this->bounds();
    View::setBounds(bounds);
    if (this->bounds() != before)
        resetTextFrame();
}

ui::RichString ZazAttributedLabel::attributedStringForDraw() const
{
    // Works on a copy, so link colours and underlines never enter attributedString_ and a link can
    // be recoloured without restoring anything.
    ui::RichString drawn = attributedString_;
    ui::ParagraphStyle style;
    style.alignment = textAlignment;
    style.lineBreakMode = lineBreakMode;
    // Tail truncation is laid out as plain wrapping, because lastLineCut adds the ellipsis itself.
    // A single line wraps by character, so it is filled up to its edge before it is cut; several
    // lines wrap by word.
    if (lineBreakMode == ui::LineBreakMode::TruncateTail)
        style.lineBreakMode = numberOfLines == 1 ? ui::LineBreakMode::CharWrap : ui::LineBreakMode::WordWrap;
    style.lineSpacing = lineSpacing;
    style.paragraphSpacing = paragraphSpacing;
    style.minimumLineHeight = ui::TextMeasurer::shared().lineHeight(font_);
    drawn.setParagraphStyle(style);
    for (const auto& link : linkLocations_) {
        // A link reaching past the end is left out whole: in a text of 20 units, a link at 15 with
        // length 6 ends at 21 and gets no style.
        if (link->range.location + link->range.length > drawn.length())
            continue;
        zazattributed::zaz_setTextColor(drawn, link->color ? link->color : linkColor_, link->range);
        zazattributed::zaz_setUnderlineStyle(drawn, underLineForLink ? ui::UnderlineStyle::Single : ui::UnderlineStyle::None, 0,
                                             link->range);
    }
    return drawn;
}

// Measures with the links known so far and starts no search. Empty text, or a width or height of 0
// or less, gives 0 by 0.
ui::Size ZazAttributedLabel::sizeThatFits(ui::Size size) const
{
    if (attributedString_.empty() || size.width <= 0 || size.height <= 0)
        return {0, 0};
    const ui::RichString drawn = attributedStringForDraw();
    ui::TextRange range{0, drawn.length()};
    if (numberOfLines > 0) {
        // A trial layout finds where the last allowed line ends, so that only the text up to there
        // is measured. With a limit of 2 and three lines laid out, the line at index 1 sets the
        // end.
        const ui::TextFrame frame(drawn, {0, 0, size.width, size.height});
        if (!frame.lines().empty()) {
            const auto& last = frame.lines()[std::min<size_t>(static_cast<size_t>(numberOfLines), frame.lines().size()) - 1];
            range.length = last.range.location + last.range.length;
        }
    }
    const ui::Size suggested = ui::TextFrame::suggestedSize(drawn, range, size);
    // The cast to float removes tiny excesses before rounding up: 100.0000001 becomes 100 instead
    // of 101.
    const double width = std::ceil(static_cast<float>(suggested.width));
    const double height = std::ceil(static_cast<float>(suggested.height));
    // A height under two point sizes counts as one line and keeps its own width plus 2; anything
    // taller takes the full width offered. With a 16-point font, a text 70 by 20 gives 72 by 24,
    // while a height of 40 gives the full width and 44.
    return {height < 2 * fontHeight_ ? width + 2 : size.width, height + 4};
}

ui::Size ZazAttributedLabel::intrinsicContentSize() const
{
    return sizeThatFits({bounds().size.width, std::numeric_limits<double>::max()});
}

long ZazAttributedLabel::numberOfDisplayedLines() const
{
    // Before the first layout there is no frame and the count is 0. Loops over the displayed lines
    // then do nothing, which keeps them from reading a missing frame.
    const long lines = textFrame_ ? static_cast<long>(textFrame_->lines().size()) : 0;
    return numberOfLines > 0 ? std::min(lines, numberOfLines) : lines;
}

void ZazAttributedLabel::layoutSubviews()
{
    View::layoutSubviews();
    placeAttachmentViews();
}

// Drawing -----------------------------------------------------------------------------------------

void ZazAttributedLabel::draw(cairo_t* cairo, ui::Rect rect) const
{
    View::draw(cairo, rect);
    // Drawing detects links and keeps the frame it laid out, as the label's drawing always has.
    const_cast<ZazAttributedLabel*>(this)->drawRect(cairo, bounds());
}

void ZazAttributedLabel::prepareFrame(ui::Rect rect)
{
    // Links come before the layout, because adding one drops the frame and its colour has to be
    // part of the laid-out string. An empty text leaves no frame, so callers test for it.
    recomputeLinksIfNeeded();
    if (!textFrame_ && !attributedString_.empty())
        textFrame_.emplace(attributedStringForDraw(), rect);
}

void ZazAttributedLabel::drawRect(cairo_t* cairo, ui::Rect rect)
{
    if (!cairo)
        return;
    prepareFrame(rect);
    if (!textFrame_)
        return;
    cairo_save(cairo);
    // The highlight is painted first so that pictures and text lie on top of it.
    drawHighlight(cairo, rect);
    drawAttachments(cairo);
    drawText(cairo);
    cairo_restore(cairo);
}

std::vector<ZazAttributedLabel::ShownLine> ZazAttributedLabel::shownLines() const
{
    std::vector<ShownLine> shown;
    if (!textFrame_)
        return shown;
    const auto& lines = textFrame_->lines();
    const auto count = static_cast<size_t>(numberOfDisplayedLines());
    for (size_t i = 0; i < count; ++i) {
        const auto& line = lines[i];
        // Only the last line of a limited label is cut, and only if text follows it. With five
        // lines and a limit of 2, the line at index 1 gets the ellipsis.
        const bool reachesEnd = line.range.location + line.range.length >= textFrame_->text().length();
        if (numberOfLines > 0 && i + 1 == count && lineBreakMode == ui::LineBreakMode::TruncateTail && !reachesEnd)
            shown.push_back(lastLineCut(line));
        else
            shown.push_back({textFrame_->text(), line});
    }
    return shown;
}

std::vector<std::string> ZazAttributedLabel::displayedLines() const
{
    std::vector<std::string> texts;
    for (const auto& shown : shownLines())
        texts.push_back(shown.text.substring(shown.line.range));
    return texts;
}

void ZazAttributedLabel::drawText(cairo_t* cairo) const
{
    for (const auto& shown : shownLines())
        ui::TextFrame::drawLine(cairo, shown.text, shown.line);
}

ZazAttributedLabel::ShownLine ZazAttributedLabel::lastLineCut(const ui::TextLine& line) const
{
    const auto& text = textFrame_->text();
    // The ellipsis takes the look of the line's last character. An empty line has no last
    // character, so its start is used, which also avoids subtracting 1 from a length of 0.
    const size_t lastIndex = line.range.length > 0 ? line.range.location + line.range.length - 1 : line.range.location;
    ui::RichAttributes tokenAttributes = text.attributesAt(lastIndex);
    // If the last character is an attachment, its delegate would give the ellipsis the
    // attachment's box.
    tokenAttributes.runDelegate.reset();
    const auto token = ui::RichString::fromUnits(kZazLabelEllipsis, tokenAttributes);
    ui::RichString lineText = text.subString(line.range);
    if (!lineText.empty()) {
        const auto& units = lineText.units();
        const size_t n = units.size();
        // The line's last character is dropped before the cut. A character stored as two units,
        // such as D83D DE00, has to go as a pair, or half of it would stay in the text.
        const bool pair = n >= 2 && units[n - 1] >= 0xDC00 && units[n - 1] <= 0xDFFF && units[n - 2] >= 0xD800 && units[n - 2] <= 0xDBFF;
        lineText.deleteCharacters({n - (pair ? 2 : 1), pair ? 2u : 1u});
    }
    ShownLine shown;
    auto truncated = ui::TextFrame::truncatedLine(lineText, textFrame_->rect().size.width, token, shown.text);
    // If the line can't be cut to the width, the ellipsis stands alone.
    if (!truncated) {
        shown.text = token;
        truncated = ui::TextFrame::lineOf(token);
    }
    shown.line = *truncated;
    // The cut line is newly made, so it takes over the position of the line it replaces.
    shown.line.origin = line.origin;
    return shown;
}

void ZazAttributedLabel::drawHighlight(cairo_t* cairo, ui::Rect rect) const
{
    if (!touchedLink_)
        return;
    const auto shown = static_cast<size_t>(numberOfDisplayedLines());
    for (size_t i = 0; i < shown; ++i) {
        const auto& line = textFrame_->lines()[i];
        if (!zazRangesIntersect(line.range, touchedLink_->range))
            continue;
        // The touched runs of a line are joined into one box, so a link that wraps over two lines
        // gets one rounded box on each.
        std::optional<ui::Rect> lit;
        for (const auto& run : line.runs) {
            if (!zazRangesIntersect(run.range, touchedLink_->range))
                continue;
            // The origin of a line is its baseline, so the top of the box lies one ascent above
            // it.
            lit = zazUnion(lit, zazRoundedRect({line.origin.x + run.x, line.origin.y - run.ascent, run.width,
                                                run.ascent + run.descent}));
        }
        if (!lit || lit->size.isEmpty())
            continue;
        lit->origin.y -= rect.origin.y;
        ui::paint::setColor(cairo, highlightColor_);
        ui::paint::roundedRectangle(cairo, *lit, 1);
        cairo_fill(cairo);
    }
}

std::vector<ZazAttributedLabel::AttachmentPlace> ZazAttributedLabel::attachmentPlaces() const
{
    std::vector<AttachmentPlace> places;
    if (!textFrame_ || attachments_.empty())
        return places;
    const double height = bounds().size.height;
    const auto shown = static_cast<size_t>(numberOfDisplayedLines());
    for (size_t i = 0; i < shown; ++i) {
        const auto& line = textFrame_->lines()[i];
        // Worked out as the text engine places boxes, with y growing upwards from the bottom.
        const double lineHeight = line.ascent + line.descent;
        // With a height of 40, a baseline at 15, ascent 12 and descent 4, the line's bottom is at
        // 21 counted from below. A box 16 high aligned to the bottom without margins then starts
        // at 40 - 21 - 16 = 3 from the top, exactly one ascent above the baseline.
        const double lineBottom = height - line.origin.y - line.descent;
        for (size_t r = 0; r < line.runs.size(); ++r) {
            const auto& run = line.runs[r];
            if (!run.attributes.runDelegate)
                continue;
            // The cast relies on every delegate in the text coming from appendAttachment, which
            // stores the attachment as the reference.
            auto attachment = std::static_pointer_cast<ZazAttributedLabelAttachment>(run.attributes.runDelegate->reference);
            const double box = attachment->boxSize().height;
            double y = 0;
            switch (attachment->alignment) {
            case ZazAttributedLabelAttachment::Top: y = lineBottom + lineHeight - box; break;
            case ZazAttributedLabelAttachment::Centre: y = lineBottom + (lineHeight - box) / 2; break;
            case ZazAttributedLabelAttachment::Bottom: y = lineBottom; break;
            default: break;
            }
            const auto& margin = attachment->margin;
            const double x = line.origin.x + line.offsetForIndex(run.range.location) + margin.left;
            y += margin.bottom;
            // The run's width includes the margins, so a run of 24 with 3 on each side leaves 18
            // for the content.
            const double width = run.width - (margin.left + margin.right);
            const double boxHeight = box - (margin.top + margin.bottom);
            const bool lastLine = i + 1 == shown;
            // On the last shown line under tail truncation, an attachment in one of the final two
            // runs is left out if less than its own width remains to its right. In a label 100
            // wide, one at 60 with width 30 has 10 left and is skipped.
            if (lastLine && lineBreakMode == ui::LineBreakMode::TruncateTail && r + 2 >= line.runs.size()
                && bounds().size.width - x - width < width)
                continue;
            places.push_back({attachment, {x, height - y - boxHeight, width, boxHeight}});
        }
    }
    return places;
}

void ZazAttributedLabel::drawAttachments(cairo_t* cairo) const
{
    for (const auto& place : attachmentPlaces()) {
        // Only pictures are painted here. Attached views are subviews placed by
        // placeAttachmentViews, so they are passed over without a log line.
        if (const auto image = place.attachment->image())
            ui::paint::image(cairo, *image, place.frame, ui::ContentMode::ScaleToFill);
        else if (!place.attachment->view())
            KVR_LOGW("Attachment Content Not Supported {}", place.attachment->content.type().name());
    }
}

void ZazAttributedLabel::placeAttachmentViews()
{
    // A layout pass can come before the first draw, when no frame exists yet.
    if (!textFrame_)
        prepareFrame(bounds());
    for (const auto& place : attachmentPlaces()) {
        const auto view = place.attachment->view();
        if (!view)
            continue;
        // The view is added once and afterwards only moved, so repeated layout passes don't add it
        // again.
        if (!view->superview())
            addSubview(view);
        view->setFrame(place.frame);
    }
}

// Touches -----------------------------------------------------------------------------------------

void ZazAttributedLabel::ensureFrameForTouch()
{
    // A label outside a window isn't laid out just for a touch; without a frame, urlForPoint finds
    // no link.
    if (!textFrame_ && window())
        prepareFrame(bounds());
}

ZazAttributedLabelURL::Ptr ZazAttributedLabel::linkAtIndex(size_t index) const
{
    for (const auto& link : linkLocations_) {
        // The subtraction comes after the lower bound was tested, so it can't wrap below zero. The
        // end of the range is exclusive.
        if (index >= link->range.location && index - link->range.location < link->range.length)
            return link;
    }
    return nullptr;
}

ZazAttributedLabelURL::Ptr ZazAttributedLabel::urlForPoint(ui::Point point)
{
    ensureFrameForTouch();
    const ui::Rect reach{0, -kZazLabelTouchSlop, bounds().size.width, bounds().size.height + 2 * kZazLabelTouchSlop};
    if (!textFrame_ || !reach.contains(point))
        return nullptr;
    for (const auto& line : textFrame_->lines()) {
        // Each line is widened by 5 points above and below, so neighbouring lines can both contain
        // the point.
        const ui::Rect lineRect{line.origin.x, line.origin.y - line.ascent - kZazLabelTouchSlop, line.width,
                                line.ascent + line.descent + 2 * kZazLabelTouchSlop};
        if (!lineRect.contains(point))
            continue;
        // If this line has no link at the point, the loop goes on, because the next line's widened
        // area may also cover it.
        if (auto link = linkAtIndex(line.indexAtX(point.x - lineRect.origin.x)))
            return link;
    }
    return nullptr;
}

std::optional<std::any> ZazAttributedLabel::linkDataForPoint(ui::Point point)
{
    const auto link = urlForPoint(point);
    if (!link)
        return std::nullopt;
    // A link added without data gives an empty value here, which differs from nullopt, the answer
    // for no link at all.
    return link->linkData;
}

ui::View* ZazAttributedLabel::hitTest(ui::Point point)
{
    if (isHidden() || !isUserInteractionEnabled() || alpha() <= 0.01)
        return nullptr;
    // Only points on a link belong to the label; touches elsewhere on the text are left to other
    // views.
    return urlForPoint(point) ? this : nullptr;
}

ui::Point ZazAttributedLabel::touchPoint(const ui::Touches& touches) const
{
    // Without touches the point gets x = -1, which lies outside the area urlForPoint accepts, so
    // no link is found.
    return touches.empty() ? ui::Point{-1, -1} : convertPointFrom(touches.front().location, nullptr);
}

void ZazAttributedLabel::touchesBegan(const ui::Touches& touches)
{
    touchedLink_ = urlForPoint(touchPoint(touches));
    // A touch on a link stays with the label and lights it up; any other touch is passed on to the
    // base class.
    if (touchedLink_)
        setNeedsDisplay();
    else
        View::touchesBegan(touches);
}

void ZazAttributedLabel::touchesMoved(const ui::Touches& touches)
{
    View::touchesMoved(touches);
    const auto link = urlForPoint(touchPoint(touches));
    // Redraws only when the finger comes to another link or leaves one, not at every movement.
    if (link != touchedLink_) {
        touchedLink_ = link;
        setNeedsDisplay();
    }
}

void ZazAttributedLabel::touchesCancelled(const ui::Touches& /*touches*/)
{
    if (touchedLink_) {
        // A cancelled touch puts out the highlight and opens nothing.
        touchedLink_.reset();
        setNeedsDisplay();
    }
}

void ZazAttributedLabel::touchesEnded(const ui::Touches& touches)
{
    // What counts is the link under the finger when it lifts, not the one where the touch began.
    // The highlight is cleared afterwards, whether or not a link was handled.
    if (!onLabelClick(touchPoint(touches)))
        View::touchesEnded(touches);
    if (touchedLink_) {
        touchedLink_.reset();
        setNeedsDisplay();
    }
}

bool ZazAttributedLabel::onLabelClick(ui::Point point)
{
    const auto link = urlForPoint(point);
    if (!link || !link->linkData.has_value())
        return false;
    // A delegate gets the link's data unfiltered and decides alone what happens; the check for web
    // pages below isn't applied then.
    if (const auto listener = delegate.lock()) {
        listener->zazAttributedLabel(*this, link->linkData);
        return true;
    }
    // Without a delegate only web pages open: peer text can carry any scheme.
    const std::string* text = link->linkText();
    // Data that gives no text leaves `checked` empty, so such a link is only logged.
    const auto checked = text ? KvrOutsideLink::checked(*text) : std::nullopt;
    if (checked && checked->kind == OutsideLinkKind::WebPage)
        KvrOutsideLink::open(checked->url);
    else
        KVR_LOGI("link not opened: scheme {}", text ? zazLinkScheme(*text) : std::string("(no text)"));
    // A link that was refused still counts as handled, so touchesEnded doesn't pass the touch on.
    return true;
}

} // namespace kvr
