#pragma once
// The first of the three steps of creating a group: the kind of place the group meets at (office
// building, house or school), then the place itself, found with the place picker by a keyword
// that follows from the kind. "Next Step" hands the place's name and coordinate to step two.
//
// Each time the screen has appeared it checks that the app may use the location: if not, a notice
// says so and the screen closes itself once the notice has gone.
#include "services/map/Geo.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ViewController.h"

#include <array>
#include <memory>
#include <string>

namespace kvr {

class CreateGroupStepOneViewController : public ui::ViewController {
public:
    /// The kinds of place, in screen order.
    enum class PoiType { OfficeBuilding, House, School };
    static constexpr double kMessageSeconds = 0.5;
    static constexpr double kLocationMessageSeconds = 1;

    CreateGroupStepOneViewController();

    /// The chosen kind's display text; empty until one is tapped.
    const std::string& poiTypeName() const { return poiTypeName_; }
    /// The chosen place's name; empty until one is picked.
    const std::string& keyWord() const { return keyWord_; }
    const svc::map::Coordinate& locationCoordinate2D() const { return locationCoordinate2D_; }
    /// What the place picker searches for the chosen kind.
    std::string searchKeyword() const;

    const std::shared_ptr<ui::ImageView>& backgroundImageView() const { return backgroundImageView_; }
    const std::shared_ptr<ui::View>& typeView(PoiType type) const { return typeViews_[index(type)]; }
    const ui::LabelPtr& typeLabel(PoiType type) const { return typeLabels_[index(type)]; }
    const std::shared_ptr<ui::View>& typeOfficeBuildingView() const { return typeView(PoiType::OfficeBuilding); }
    const std::shared_ptr<ui::View>& typeHouseView() const { return typeView(PoiType::House); }
    const std::shared_ptr<ui::View>& typeSchoolView() const { return typeView(PoiType::School); }
    const ui::LabelPtr& typeOfficeBuildingLabel() const { return typeLabel(PoiType::OfficeBuilding); }
    const ui::LabelPtr& typeHouseLabel() const { return typeLabel(PoiType::House); }
    const ui::LabelPtr& typeSchoolLabel() const { return typeLabel(PoiType::School); }
    const std::shared_ptr<ui::View>& chooseAddressView() const { return chooseAddressView_; }
    const ui::LabelPtr& addressLabel() const { return addressLabel_; }
    /// The heading's text, which the screen keeps but does not show.
    const ui::LabelPtr& staticLabel() const { return staticLabel_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

    void officeBuildingViewTap() { choose(PoiType::OfficeBuilding); }
    void houseViewTap() { choose(PoiType::House); }
    void schoolViewTap() { choose(PoiType::School); }
    void chooseAddressViewTap();
    void nextStepBarButtonAction();

private:
    static std::size_t index(PoiType type) { return static_cast<std::size_t>(type); }
    void choose(PoiType type);
    void placeChosen(const std::string& name, const svc::map::Coordinate& coordinate);

    std::string poiTypeName_;
    std::string keyWord_;
    svc::map::Coordinate locationCoordinate2D_{};
    std::shared_ptr<ui::ImageView> backgroundImageView_;
    std::array<std::shared_ptr<ui::View>, 3> typeViews_;
    std::array<ui::LabelPtr, 3> typeLabels_;
    std::shared_ptr<ui::View> chooseAddressView_;
    ui::LabelPtr addressLabel_;
    ui::LabelPtr staticLabel_;
};

} // namespace kvr
