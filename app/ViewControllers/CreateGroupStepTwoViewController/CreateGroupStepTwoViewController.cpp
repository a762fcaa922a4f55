/*
 * Shows the cached tags as a single choice grid and carries the choice forward. Loading copies the
 * tag list and builds the grid from that copy; a tap stores the tag's text and enables the button,
 * which pushes step three with the place received in the constructor.
 */
#include "ViewControllers/CreateGroupStepTwoViewController/CreateGroupStepTwoViewController.h"

#include "KvrNestCacheManager.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/CreateGroupStepThreeViewController/CreateGroupStepThreeViewController.h"

#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {

CreateGroupStepTwoViewController::CreateGroupStepTwoViewController(std::string keyWord, svc::map::Coordinate locationCoordinate2D)
    : keyWord_(std::move(keyWord)), locationCoordinate2D_(locationCoordinate2D)
{
    edgesForExtendedLayout = ui::RectEdge::None;
}

void CreateGroupStepTwoViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Choose Tag") + "(2/3)");
    view()->setBackgroundColor(ui::Color::white(0.973));
    // The grid is built from this same copy, so a button's index keeps pointing at the right tag
    // even if the cache changes later.
    tags_ = KvrNestCacheManager::defaultManager().getTagListCache().tagList;
    selectSingleItemView_ = std::make_shared<SelectSingleItemView>();
    selectSingleItemView_->configWithItemArray(tags_, kNoSelection);
    selectSingleItemView_->setSelectTag(ui::weakCall(this, &CreateGroupStepTwoViewController::tagTapped));
    view()->addSubview(selectSingleItemView_);
    auto next = ui::BarButtonItem::withTitle(localizedString("Next Step"), ui::weakAction(this, &CreateGroupStepTwoViewController::nextStepBarButtonItemAction));
    next->setEnabled(false);
    navigationItem().setRightBarButtonItem(next);
    navigationItem().setBackBarButtonItem(ui::BarButtonItem::withTitle("", nullptr));
}

void CreateGroupStepTwoViewController::viewWillLayoutSubviews()
{
    const auto bounds = view()->bounds();
    // Clamped so that a view shorter than the 10 point gap gives height 0 and not a negative one.
    selectSingleItemView_->setFrame({{0, kGridTop}, {bounds.width(), std::max(0.0, bounds.height() - kGridTop)}});
}

void CreateGroupStepTwoViewController::tagTapped(unsigned long index)
{
    navigationItem().rightBarButtonItem()->setEnabled(true);
    // The bound keeps an index outside the list from reading past its end.
    if (index < tags_.size())
        selectedTag_ = tags_[index];
}

void CreateGroupStepTwoViewController::nextStepBarButtonItemAction()
{
    // Builds a new step three each time, so coming back and choosing another tag opens an empty
    // form.
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<CreateGroupStepThreeViewController>(keyWord_, locationCoordinate2D_, selectedTag_), true);
}

} // namespace kvr
