/*
 * Configures the shared limited-text editor for the signature and copies the session's stored
 * signature once, at construction.
 */
#include "ViewControllers/SignViewController/SignViewController.h"

#include "MySelfSingleton.h"

namespace kvr {

SignViewController::SignViewController()
    : LimitedTextEditor({"sign", "Sign", SaveStyle::Plain, kSignLimit, "Tell me about yourself", true}),
      userSign_(MySelfSingleton::sharedInstance().sign())
{
}

} // namespace kvr
