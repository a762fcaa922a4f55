#pragma once
// The view that shows chat message text: it lays out its attributed text, draws it into its bounds,
// colours and underlines links (found in the text or added by the caller), highlights a link while
// it is touched and reports the tap, places inline pictures and views among the characters, limits
// the number of lines (cutting the last one with "…" in tail mode) and measures the size its text
// needs. Touches outside links pass to the views behind it.
//
// The plain setters (line limit, alignment, line breaking, spacing, link underline and detection,
// delegate) take effect at the next layout: set them before the text. Text appended later keeps the
// font and colour the label had when it was appended, until a new font or colour restyles it all.
// Measuring may run off the main thread; drawing and touches run on it.
#include "ZazAttributedLabelAttachment.h"
#include "ZazAttributedLabelURL.h"

#include "ui/RichText.h"
#include "ui/TextFrame.h"
#include "ui/View.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class ZazAttributedLabel;

class ZazAttributedLabelDelegate {
public:
    virtual ~ZazAttributedLabelDelegate() = default;
    virtual void zazAttributedLabel(ZazAttributedLabel& label, const std::any& linkData) = 0;
};

class ZazAttributedLabel : public ui::View {
public:
    explicit ZazAttributedLabel(ui::Rect frame = {});

    // Content.
    void setText(const std::string& text);
    void setAttributedText(const ui::RichString& text);
    void appendText(const std::string& text);
    void appendAttributedText(const ui::RichString& text);
    /// `text` in the label's current font and colour (empty text: an empty string).
    ui::RichString attributedString(const std::string& text) const;
    const ui::RichString& attributedString() const { return attributedString_; }
    /// Emoticon tags become 18 x 18 pictures; the rest is text (a tag without a picture vanishes).
    void zaz_setText(const std::string& text);
    /// A clear label of unlimited lines wrapping by words, in `font`.
    static std::shared_ptr<ZazAttributedLabel> zaz_wrappingLabel(const ui::Font& font);

    // Pictures and views among the characters (bottom-aligned, no margins by default).
    void appendImage(const ui::ImagePtr& image);
    void appendImage(const ui::ImagePtr& image, ui::Size maxSize, ui::EdgeInsets margin = {},
                     int alignment = ZazAttributedLabelAttachment::Bottom);
    void appendView(const std::shared_ptr<ui::View>& view, ui::EdgeInsets margin = {},
                    int alignment = ZazAttributedLabelAttachment::Bottom);
    void appendAttachment(const ZazAttributedLabelAttachment::Ptr& attachment);
    const std::vector<ZazAttributedLabelAttachment::Ptr>& attachments() const { return attachments_; }

    // Links.
    void addCustomLink(std::any linkData, ui::TextRange range);
    void addCustomLink(std::any linkData, ui::TextRange range, std::optional<ui::Color> linkColor);
    void addAutoDetectedLink(const ZazAttributedLabelURL::Ptr& link);
    const std::vector<ZazAttributedLabelURL::Ptr>& linkLocations() const { return linkLocations_; }
    static void setCustomDetectMethod(ZazAttributedLabelURL::DetectMethod method);
    /// Finds the links of the text when detection is due (run by every draw).
    void recomputeLinksIfNeeded();
    bool linkDetected() const { return linkDetected_; }
    /// Set while links found during a drawing are applied, so that they ask for no second drawing.
    bool ignoreRedraw() const { return ignoreRedraw_; }

    // Style.
    const ui::Font& font() const { return font_; }
    void setFont(const ui::Font& font);
    const ui::Color& textColor() const { return textColor_; }
    void setTextColor(const ui::Color& color);
    const ui::Color& highlightColor() const { return highlightColor_; }
    void setHighlightColor(const ui::Color& color);
    const std::optional<ui::Color>& linkColor() const { return linkColor_; }
    void setLinkColor(std::optional<ui::Color> color);
    long numberOfLines = 0; ///< 0: no limit
    ui::TextAlignment textAlignment = ui::TextAlignment::Left;
    ui::LineBreakMode lineBreakMode = ui::LineBreakMode::WordWrap;
    double lineSpacing = 0;
    double paragraphSpacing = 0;
    bool underLineForLink = true;
    bool autoDetectLinks = true;
    std::weak_ptr<ZazAttributedLabelDelegate> delegate;

    double fontAscent() const { return fontAscent_; }
    double fontDescent() const { return fontDescent_; }
    double fontHeight() const { return fontHeight_; }

    // Layout and measuring.
    void setFrame(ui::Rect frame) override;
    void setBounds(ui::Rect bounds) override;
    void layoutSubviews() override;
    ui::Size sizeThatFits(ui::Size size) const override;
    ui::Size intrinsicContentSize() const override;
    long numberOfDisplayedLines() const;
    /// The text with the paragraph style and the links' colours and underlines, as it is drawn.
    ui::RichString attributedStringForDraw() const;
    /// The laid-out text of the last drawing; none after any change.
    const std::optional<ui::TextFrame>& textFrame() const { return textFrame_; }

    // Drawing and touches.
    void draw(cairo_t* cairo, ui::Rect rect) const override;
    void drawRect(cairo_t* cairo, ui::Rect rect);
    std::optional<std::any> linkDataForPoint(ui::Point point);
    View* hitTest(ui::Point point) override;
    bool takesTouches() const override { return true; }
    void touchesBegan(const ui::Touches& touches) override;
    void touchesMoved(const ui::Touches& touches) override;
    void touchesCancelled(const ui::Touches& touches);
    void touchesEnded(const ui::Touches& touches) override;
    const ZazAttributedLabelURL::Ptr& touchedLink() const { return touchedLink_; }

    std::string visibleText() const override { return attributedString_.string(); }
    /// The text of each displayed line of the last drawing, the last one cut as drawn.
    std::vector<std::string> displayedLines() const;

    /// Where each shown attachment goes, in view coordinates (those cut off in tail mode left out).
    struct AttachmentPlace {
        ZazAttributedLabelAttachment::Ptr attachment;
        ui::Rect frame;
    };
    std::vector<AttachmentPlace> attachmentPlaces() const;

private:
    void resetTextFrame();
    void cleanAll();
    void updateFontMetrics();
    void computeLink(const std::string& text, bool sync);
    void applyDetectedLinks(const std::vector<ZazAttributedLabelURL::Ptr>& links);
    /// Detects links and lays out the frame in the bounds, as a drawing does first.
    void prepareFrame(ui::Rect rect);
    /// Lays out the frame in the bounds when the label is on screen and has none (a touch meets
    /// the text as last drawn).
    void ensureFrameForTouch();
    ZazAttributedLabelURL::Ptr urlForPoint(ui::Point point);
    ZazAttributedLabelURL::Ptr linkAtIndex(size_t index) const;
    ui::Point touchPoint(const ui::Touches& touches) const;
    bool onLabelClick(ui::Point point);
    void drawHighlight(cairo_t* cairo, ui::Rect rect) const;
    void drawText(cairo_t* cairo) const;
    /// A displayed line as it is drawn: the frame's text and line, or the cut last line.
    struct ShownLine {
        ui::RichString text;
        ui::TextLine line;
    };
    std::vector<ShownLine> shownLines() const;
    ShownLine lastLineCut(const ui::TextLine& line) const;
    void drawAttachments(cairo_t* cairo) const;
    void placeAttachmentViews();

    std::vector<ZazAttributedLabelAttachment::Ptr> attachments_;
    std::vector<ZazAttributedLabelURL::Ptr> linkLocations_;
    std::optional<ui::TextFrame> textFrame_;
    double fontAscent_ = 0;
    double fontDescent_ = 0;
    double fontHeight_ = 0;
    bool linkDetected_ = false;
    bool ignoreRedraw_ = false;
    ui::Font font_;
    ui::Color textColor_ = ui::Color::blackColor();
    ui::Color highlightColor_ = ui::Color::rgb(215, 242, 255);
    std::optional<ui::Color> linkColor_ = ui::Color::blueColor();
    ui::RichString attributedString_;
    ZazAttributedLabelURL::Ptr touchedLink_;
};

} // namespace kvr
