#pragma once
// The marker of a god, or of a group of gods, on the map of map ordering: the god's avatar, 50 x 50
// in a circle whose 1-pt ring tells the gender (pink for "0", else blue), and for a group of two or
// more a 14 x 14 badge with their number on the female or male badge image. Markers are reused
// under `kReuseIdentifier`; every `fillData` sets all of it again, so nothing of an earlier god stays.
#include "Views/GodAnnotationView/GodPointAnnotation.h"

#include "services/map/MapView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

#include <memory>

namespace kvr {

class GodAnnotationView : public svc::map::AnnotationView {
public:
    static constexpr const char* kReuseIdentifier = "godAnnotationId";
    static constexpr double kSide = 50;
    static constexpr double kBadgeSide = 14;

    GodAnnotationView(svc::map::AnnotationPtr annotation, std::string reuseIdentifier);

    void fillData(const GodPointAnnotation& annotation);

    const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
    const std::shared_ptr<ui::Button>& countButton() const { return countButton_; }

    /// The marker is its subviews: no pin under them.
    void draw(cairo_t*, ui::Rect) const override {}

private:
    std::shared_ptr<ui::ImageView> avatarImageView_;
    std::shared_ptr<ui::Button> countButton_;
};

} // namespace kvr
