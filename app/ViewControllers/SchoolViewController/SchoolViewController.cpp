/*
 * Sets up the shared limited-text editor for the school field.
 */
#include "ViewControllers/SchoolViewController/SchoolViewController.h"

#include "MySelfSingleton.h"

namespace kvr {

SchoolViewController::SchoolViewController()
    : LimitedTextEditor({"school", "School", SaveStyle::Bold, kSchoolLimit, "What school do you come from", false})
{
}

void SchoolViewController::viewDidLoad()
{
    // Read before the base class loads, so storedValue() already returns the current school.
    userSchool_ = MySelfSingleton::sharedInstance().school();
    LimitedTextEditor::viewDidLoad();
}

} // namespace kvr
