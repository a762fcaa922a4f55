#pragma once
// An image view: shows an image (or its highlighted image) under its content mode, or cycles
// through animation frames. Observers hear of every change of the image and of the content mode.
#include "ui/Image.h"
#include "ui/View.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

class ImageView : public View {
public:
    enum class Change { Image, ContentMode };
    using Observer = std::function<void(ImageView&, Change)>;

    explicit ImageView(Rect frame = {});
    explicit ImageView(ImagePtr image);

    const ImagePtr& image() const { return image_; }
    /// Shows `image` at once; a web load still on its way into this view is dropped.
    void setImage(ImagePtr image);
    /// Shows a picture that a web load brought for imageURL() (the load stays wanted), fading it
    /// in over `fadeSeconds` on the main queue's clock when above 0.
    void showLoadedImage(ImagePtr image, double fadeSeconds);
    /// How opaque the image is drawn: below 1 only while it fades in.
    double imageOpacity() const;
    const ImagePtr& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(ImagePtr image) { highlightedImage_ = std::move(image); }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    void setContentMode(ContentMode mode) override;

    const std::vector<ImagePtr>& animationImages() const { return animationImages_; }
    void setAnimationImages(std::vector<ImagePtr> images) { animationImages_ = std::move(images); }
    double animationDuration = 0;
    /// 0 plays the frames for ever; n stops after n plays of animationDuration each.
    int animationRepeatCount = 0;
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    /// The web address of the image being loaded into this view, if any (see WebImage).
    const std::string& imageURL() const { return imageURL_; }
    void setImageURL(std::string url) { imageURL_ = std::move(url); }

    /// Adds an observer of image and content-mode changes; returns its id.
    uint64_t addObserver(Observer observer);
    void removeObserver(uint64_t id);

    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    void draw(cairo_t* cairo, Rect rect) const override;
    std::string visibleText() const override;

private:
    void notify(Change change);
    void replaceImage(ImagePtr image);

    ImagePtr image_;
    ImagePtr highlightedImage_;
    bool highlighted_ = false;
    std::vector<ImagePtr> animationImages_;
    bool animating_ = false;
    uint64_t animationEnd_ = 0;
    std::string imageURL_;
    double fadeStart_ = 0;
    double fadeSeconds_ = 0;
    std::vector<std::pair<uint64_t, Observer>> observers_;
    uint64_t nextObserver_ = 1;
};

using ImageViewPtr = std::shared_ptr<ImageView>;

} // namespace ui
