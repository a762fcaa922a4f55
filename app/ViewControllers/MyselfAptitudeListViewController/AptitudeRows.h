#pragma once
// What the two aptitude lists (the god's own, the one to apply from) share: the refresh of the
// user's own records and the screen a row opens by its state.
#include "Models/AccountModels.h"
#include "Models/AptitudeContainer.h"

#include "ui/ViewController.h"

#include <functional>
#include <memory>

namespace kvr::aptituderows {

/// "GetMemberInfo" under an empty spinner over `screen`'s view. A success is adopted (session and
/// archives) and its member handed to `arrived` while `screen` lives; a refusal shows "msg" for
/// 1 s; no reply only hides the spinner.
void fetchOwnRecords(ui::ViewController& screen, std::function<void(const Myself& member)> arrived);

/// The screen a row opens: the review state of type "2" in review, of type "3" with the aptitude
/// and the record when rejected, the application when not applied; nothing for an approved row.
std::shared_ptr<ui::ViewController> reviewOrApplicationScreen(unsigned state, const std::shared_ptr<Aptitude>& aptitude,
                                                              const std::shared_ptr<MyselfAptitude>& myselfAptitude);

} // namespace kvr::aptituderows
