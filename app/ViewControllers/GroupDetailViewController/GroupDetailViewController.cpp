#include "ViewControllers/GroupDetailViewController/GroupDetailViewController.h"

#include "Models/GroupModels.h"

namespace kvr {

std::shared_ptr<GroupDetailViewController> GroupDetailViewController::initWithGroup(std::shared_ptr<const Group> group)
{
    auto page = std::make_shared<GroupDetailViewController>(std::nullopt);
    page->group_ = std::move(group);
    return page;
}

void GroupDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    if (group_)
        groupId_ = group_->id;
    setTitle("群组资料");
}

} // namespace kvr
