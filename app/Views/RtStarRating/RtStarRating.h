#pragma once
// A row of star images for a rating; while editable, touching or dragging over the stars sets the
// rating. It draws itself: a background fill and image, the empty stars and over them the full
// stars, the last one cut to its fraction in accurate mode, or to half below the threshold in half
// mode.
//
// Star i sits at x = margin + i x w + i x gap, where gap = trunc((trunc(width - 2 margin) - w x max)
// / (max - 1)) while max - 1 > minRating (else minRating), never negative. A touch counts one for
// every star left of it (half in half mode when within the star's first threshold part), at least
// minRating. Notices go out in order: setSwipeEnabled, starsSelectionChanged, then the block. Its
// visible text says how much of the stars is drawn lit: "[stars 3.5/5]".
#include "ui/Control.h"
#include "ui/Image.h"

#include <functional>
#include <memory>

namespace kvr {

class RtStarRating;

class RtStarRatingProtocol {
public:
    virtual ~RtStarRatingProtocol() = default;
    virtual void starsSelectionChanged(RtStarRating&, float /*rating*/) {}
    virtual void setSwipeEnabled(bool) {}
};

class RtStarRating : public ui::Control {
public:
    enum DisplayMode : unsigned { Full = 0, Half = 1, Accurate = 2 };

    explicit RtStarRating(ui::Rect frame = {});

    float rating() const { return rating_; }
    void setRating(float rating) { rating_ = rating; }
    unsigned displayMode() const { return displayMode_; }
    void setDisplayMode(unsigned mode) { displayMode_ = mode; }
    long maxRating = 5;
    long minRating = 0;
    float halfStarThreshold = 0.6F;
    double horizontalMargin = 10;
    bool editable = false;
    float imagewidth = 0;
    ui::ImagePtr backgroundImage;

    const ui::ImagePtr& starImage() const { return starImage_; }
    void setStarImage(ui::ImagePtr image);
    const ui::ImagePtr& starHighlightedImage() const { return starHighlightedImage_; }
    void setStarHighlightedImage(ui::ImagePtr image);
    const ui::ImagePtr& tintedStarImage() const { return tintedStarImage_; }
    const ui::ImagePtr& tintedStarHighlightedImage() const { return tintedStarHighlightedImage_; }
    const ui::Color& backCGColor() const { return backCGColor_; }
    void setBackgroundColor(std::optional<ui::Color> color) override;

    std::weak_ptr<RtStarRatingProtocol> delegate() const { return delegate_; }
    /// Clears the block: delegate and block exclude each other.
    void setDelegate(std::weak_ptr<RtStarRatingProtocol> delegate);
    const std::function<void(float)>& returnBlock() const { return returnBlock_; }
    /// Clears the delegate.
    void setReturnBlock(std::function<void(float)> block);

    /// The top-left corner of star `index` (of the full or the empty image); stores the gap.
    ui::Point pointOfStarAtPosition(long index, bool highlighted);
    /// The rating a touch at `point` means.
    float starsForPoint(ui::Point point);
    /// The x of the centre of star number `rating` (from 1) in a row centred in the control.
    double centerForSelectRates() const;
    /// How much of star `index` the full image covers: 1, 0, or the drawn part of a partial star.
    double fillOfStar(long index) const;

    // Touches (window coordinates; the first finger counts); ignored unless editable.
    void touchesBegan(const ui::Touches& touches) override;
    void touchesMoved(const ui::Touches& touches) override;
    void touchesEnded(const ui::Touches& touches) override;
    void touchesCancelled();
    /// A finger down and up on the middle of the control.
    bool tap() override;

    void tintColorDidChange() override;
    void draw(cairo_t* cairo, ui::Rect rect) const override;
    std::string visibleText() const override;

private:
    void setRatingFromTouches(const ui::Touches& touches);
    void notifyUIUpdate(bool finished);
    ui::ImagePtr tintedImage(const ui::ImagePtr& image) const;
    ui::Point starOrigin(long index, bool highlighted) const;
    long gap() const;
    /// The width of one star place: the empty star's, else the lit star's.
    double starPlaceWidth() const;

    float rating_ = 0;
    unsigned displayMode_ = Full;
    ui::ImagePtr starImage_;
    ui::ImagePtr starHighlightedImage_;
    ui::ImagePtr tintedStarImage_;
    ui::ImagePtr tintedStarHighlightedImage_;
    ui::Color backCGColor_ = ui::Color::clearColor();
    std::weak_ptr<RtStarRatingProtocol> delegate_;
    std::function<void(float)> returnBlock_;
    long interSpace_ = 0;
};

} // namespace kvr
