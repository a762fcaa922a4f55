/*
 * Copies the record's optional fields into plain strings once, with missing ones as empty text.
 */
#include "ViewControllers/IncomeOfGodViewController/MyselfGodIncomeViewModel.h"

#include "foundation/PercentEncoding.h"

namespace kvr {

// A null record is replaced by an empty one. The later initialisers read myselfGodIncome_, so it
// must stay the first member declared.
MyselfGodIncomeViewModel::MyselfGodIncomeViewModel(std::shared_ptr<MyselfGodIncome> myselfGodIncome)
    : myselfGodIncome_(myselfGodIncome ? std::move(myselfGodIncome) : std::make_shared<MyselfGodIncome>()),
      avatarURL_(ns::urlFromText(myselfGodIncome_->avatar)),
      name_(myselfGodIncome_->nickname.value_or("")),
      time_(myselfGodIncome_->view_time.value_or("")),
      momey_(myselfGodIncome_->money.value_or("")),
      status_(myselfGodIncome_->status.value_or("")),
      inorout_(myselfGodIncome_->inorout.value_or(""))
{
}

} // namespace kvr
