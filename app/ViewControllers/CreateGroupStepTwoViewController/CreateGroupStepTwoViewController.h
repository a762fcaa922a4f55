#pragma once
// The second of the three steps of creating a group: one tag for the group, chosen from a grid of
// the cached tag list (copied when the screen loads). "Next Step" stays disabled until a tag is
// tapped, then hands the place and the tag to step three.
#include "Views/SelectSingleItemView/SelectSingleItemView.h"

#include "services/map/Geo.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

class CreateGroupStepTwoViewController : public ui::ViewController {
public:
    /// Matches no button: nothing is chosen at first.
    static constexpr unsigned long kNoSelection = 10000;
    static constexpr double kGridTop = 10;

    /// `initWithKeyWord:locationCoordinate2D:`
    CreateGroupStepTwoViewController(std::string keyWord, svc::map::Coordinate locationCoordinate2D);

    const std::string& keyWord() const { return keyWord_; }
    const svc::map::Coordinate& locationCoordinate2D() const { return locationCoordinate2D_; }
    const std::vector<std::string>& tags() const { return tags_; }
    const std::string& selectedTag() const { return selectedTag_; }
    const std::shared_ptr<SelectSingleItemView>& selectSingleItemView() const { return selectSingleItemView_; }

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void nextStepBarButtonItemAction();

private:
    void tagTapped(unsigned long index);

    std::string keyWord_;
    svc::map::Coordinate locationCoordinate2D_;
    std::vector<std::string> tags_;
    std::string selectedTag_;
    std::shared_ptr<SelectSingleItemView> selectSingleItemView_;
};

} // namespace kvr
