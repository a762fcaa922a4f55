#include "ViewControllers/ModifyMyselfAptitudeViewController/ModifyMyselfAptitudeViewController.h"

#include "ui/Color.h"

namespace kvr {

ModifyMyselfAptitudeViewController::ModifyMyselfAptitudeViewController(std::shared_ptr<Aptitude> aptitude,
                                                                       std::shared_ptr<MyselfAptitude> myselfAptitude,
                                                                       bool isMyselfAptitudeModifyInReview)
    : viewModel_(std::move(aptitude), std::move(myselfAptitude)), isMyselfAptitudeModifyInReview_(isMyselfAptitudeModifyInReview)
{
}

void ModifyMyselfAptitudeViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    setTitle(viewModel_.aptitudeNameText());
}

} // namespace kvr
