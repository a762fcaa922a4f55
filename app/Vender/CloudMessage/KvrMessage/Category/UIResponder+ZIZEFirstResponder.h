#pragma once
// The view that holds the keyboard now, and the responder after it.
#include "ui/Responder.h"
#include "ui/View.h"

#include <memory>

namespace kvr::zizeresponder {

/// The current first responder; nothing when no view holds it.
std::shared_ptr<ui::View> currentFirstResponder();
/// The next responder of the current first responder; nothing when there is none.
ui::Responder* currentSecondResponder();

} // namespace kvr::zizeresponder
