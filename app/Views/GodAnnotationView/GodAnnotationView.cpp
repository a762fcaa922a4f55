/*
 * Draws a map marker from two subviews, a round avatar and a count badge in its lower left corner.
 * The constructor sets what is common to all markers, and fillData sets what depends on the
 * annotation: picture, accessibility label, number and the gender's colours.
 */
#include "Views/GodAnnotationView/GodAnnotationView.h"

#include "ui/WebImage.h"

namespace kvr {
namespace {

const ui::Color kGodMarkerFemaleRing = ui::Color::rgb(234, 157, 234);
const ui::Color kGodMarkerMaleRing = ui::Color::rgb(148, 193, 255);

} // namespace

GodAnnotationView::GodAnnotationView(svc::map::AnnotationPtr annotation, std::string reuseIdentifier)
    : svc::map::AnnotationView(std::move(annotation), std::move(reuseIdentifier)),
      avatarImageView_(std::make_shared<ui::ImageView>(ui::Rect{{0, 0}, {kSide, kSide}})),
      countButton_(std::make_shared<ui::Button>(ui::Rect{{0, kSide - kBadgeSide}, {kBadgeSide, kBadgeSide}}))
{
    setBounds({{0, 0}, {kSide, kSide}});
    setBackgroundColor(ui::Color::clearColor());
    // Half the side turns the square into a circle; the clipping below makes the picture follow
    // it.
    avatarImageView_->setCornerRadius(kSide / 2);
    avatarImageView_->setClipsToBounds(true);
    avatarImageView_->setBorderWidth(1);
    countButton_->setTitleColor(ui::Color::whiteColor());
    countButton_->titleLabel()->setFont(ui::Font::systemFont(9));
    addSubview(avatarImageView_);
    addSubview(countButton_);
}

void GodAnnotationView::fillData(const GodPointAnnotation& annotation)
{
    ui::WebImage::shared().setImage(*avatarImageView_, annotation.imageUrl, ui::Image::named("mapGodDefault"), nullptr, {.fadeIn = true});
    setAccessibilityLabel(annotation.title);
    // A single god and an empty list both hide the badge.
    countButton_->setHidden(annotation.godArr.size() < 2);
    countButton_->setTitle(std::to_string(annotation.godArr.size()));
    // gender is optional, and an empty optional does not equal "0", so an unknown gender gets the
    // blue ring and the male badge.
    const bool female = annotation.gender == "0";
    avatarImageView_->setBorderColor(female ? kGodMarkerFemaleRing : kGodMarkerMaleRing);
    countButton_->setBackgroundImage(ui::Image::named(female ? "femaleGodNumber.png" : "maleGodNumber.png"));
}

} // namespace kvr
