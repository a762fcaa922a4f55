#pragma once
// The school editor: at most 20 counted characters, "(n/20)"; the stored school is taken when the
// view loads.
#include "ViewControllers/ProfileFieldEditor/LimitedTextEditor.h"

namespace kvr {

class SchoolViewController : public LimitedTextEditor {
public:
    static constexpr std::size_t kSchoolLimit = 20;
    SchoolViewController();
    void viewDidLoad() override;
    const std::string& userSchool() const { return userSchool_; }

protected:
    std::string storedValue() const override { return userSchool_; }

private:
    std::string userSchool_;
};

} // namespace kvr
