/*
 * Fills the form's data once at construction, taking the phone and the bound flag from the caller
 * and the holder's details from the session.
 */
#include "ViewControllers/ModifyVipViewController/ModifyVipViewModel.h"

#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"

namespace kvr {

ModifyVipViewModel::ModifyVipViewModel(std::string phone, bool isBind)
    : isBind_(isBind),
      phoneText_(std::move(phone)),
      staticLabelTextArray_{localizedString("Phone number"), localizedString("Name"), localizedString("ID Number"),
                            localizedString("Original Vip number"), localizedString("New Vip number")}
{
    if (!isBind_)
        return;
    auto& session = MySelfSingleton::sharedInstance();
    // A session without a name gives empty text here.
    realNameText_ = session.name().value_or("");
    idCardNumberText_ = session.idcard();
    vipCardNumberText_ = session.cardno();
}

} // namespace kvr
