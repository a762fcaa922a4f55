/*
 * Asks the first responder for its successor; the result is a raw pointer the caller does not own.
 */
#include "UIResponder+ZIZEFirstResponder.h"

namespace kvr::zizeresponder {

std::shared_ptr<ui::View> currentFirstResponder() { return ui::View::currentFirstResponder(); }

ui::Responder* currentSecondResponder()
{
    const auto first = currentFirstResponder();
    return first ? first->nextResponder() : nullptr;
}

} // namespace kvr::zizeresponder
