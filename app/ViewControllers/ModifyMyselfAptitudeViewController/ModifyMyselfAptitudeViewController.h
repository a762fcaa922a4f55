#pragma once
// The screen on which a god changes an approved aptitude (the god-hub issue builds its rows and
// its submission); it is opened with the aptitude, the god's application and whether a change of
// it already waits for review.
#include "ViewControllers/ModifyMyselfAptitudeViewController/ModifyMyselfAptitudeViewModel.h"

#include "ui/ViewController.h"

#include <memory>

namespace kvr {

class ModifyMyselfAptitudeViewController : public ui::ViewController {
public:
    ModifyMyselfAptitudeViewController(std::shared_ptr<Aptitude> aptitude, std::shared_ptr<MyselfAptitude> myselfAptitude,
                                       bool isMyselfAptitudeModifyInReview);

    void viewDidLoad() override;

    const ModifyMyselfAptitudeViewModel& modifyMyselfAptitudeViewModel() const { return viewModel_; }
    bool isMyselfAptitudeModifyInReview() const { return isMyselfAptitudeModifyInReview_; }

private:
    ModifyMyselfAptitudeViewModel viewModel_;
    bool isMyselfAptitudeModifyInReview_;
};

} // namespace kvr
