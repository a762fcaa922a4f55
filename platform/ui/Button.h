#pragma once
// A button: a title, an image and a background image per control state (a state without its own
// value shows the normal state's), laid out side by side inside the content insets, each moved by
// its own insets. A tap sends touch down and touch up inside.
#include "ui/Control.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

#include <map>
#include <optional>
#include <string>

namespace ui {

class Button : public Control {
public:
    enum class Type { Custom, System };

    explicit Button(Rect frame = {}, Type type = Type::Custom);
    explicit Button(Type type) : Button(Rect{}, type) {}

    Type buttonType() const { return type_; }

    void setTitle(std::optional<std::string> title, unsigned state = ControlState::Normal);
    std::optional<std::string> title(unsigned state) const;
    std::string currentTitle() const { return title(state()).value_or(""); }
    void setAttributedTitle(std::optional<AttributedString> title, unsigned state = ControlState::Normal);
    std::optional<AttributedString> attributedTitle(unsigned state) const;
    void setTitleColor(std::optional<Color> color, unsigned state = ControlState::Normal);
    Color titleColor(unsigned state) const;
    void setImage(ImagePtr image, unsigned state = ControlState::Normal);
    ImagePtr image(unsigned state) const;
    ImagePtr currentImage() const { return image(state()); }
    void setBackgroundImage(ImagePtr image, unsigned state = ControlState::Normal);
    ImagePtr backgroundImage(unsigned state) const;
    ImagePtr currentBackgroundImage() const { return backgroundImage(state()); }
    /// The web address whose picture a load into the state's image (or background image) still
    /// waits for; setting that picture drops it, so a load that arrives later does not replace it.
    const std::string& imageURL(unsigned state) const { return wantedURL(imageURLs_, state); }
    void setImageURL(std::string url, unsigned state) { imageURLs_[state] = std::move(url); }
    const std::string& backgroundImageURL(unsigned state) const { return wantedURL(backgroundImageURLs_, state); }
    void setBackgroundImageURL(std::string url, unsigned state) { backgroundImageURLs_[state] = std::move(url); }

    const LabelPtr& titleLabel() const { return titleLabel_; }
    const ImageViewPtr& imageView() const { return imageView_; }

    const EdgeInsets& contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(EdgeInsets insets);
    const EdgeInsets& titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(EdgeInsets insets);
    const EdgeInsets& imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(EdgeInsets insets);
    bool adjustsImageWhenHighlighted = true;
    bool showsTouchWhenHighlighted = false;

    void layoutSubviews() override;
    /// Its bounds, and its picture where insets move the picture beyond them: a finger on what
    /// the button shows reaches it.
    bool pointInside(Point point) const override;
    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override { return sizeThatFits({}); }
    void draw(cairo_t* cairo, Rect rect) const override;
    std::string visibleText() const override { return currentTitle(); }

protected:
    void stateDidChange() override;
    /// A system button's title takes the tint it comes under (a bar's white).
    void tintColorDidChange() override;

private:
    template <class T>
    static std::optional<T> lookup(const std::map<unsigned, T>& values, unsigned state);
    static const std::string& wantedURL(const std::map<unsigned, std::string>& urls, unsigned state);
    void refreshContent();
    Size titleSize() const;

    Type type_;
    std::map<unsigned, std::string> titles_;
    std::map<unsigned, AttributedString> attributedTitles_;
    std::map<unsigned, Color> titleColors_;
    std::map<unsigned, ImagePtr> images_;
    std::map<unsigned, ImagePtr> backgroundImages_;
    std::map<unsigned, std::string> imageURLs_;
    std::map<unsigned, std::string> backgroundImageURLs_;
    LabelPtr titleLabel_;
    ImageViewPtr imageView_;
    EdgeInsets contentInsets_;
    EdgeInsets titleInsets_;
    EdgeInsets imageInsets_;
};

using ButtonPtr = std::shared_ptr<Button>;

} // namespace ui
