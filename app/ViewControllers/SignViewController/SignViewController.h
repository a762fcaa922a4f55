#pragma once
// The signature editor: at most 22 counted characters, "(n/22)"; the stored signature is taken
// when the editor is made.
#include "ViewControllers/ProfileFieldEditor/LimitedTextEditor.h"

namespace kvr {

class SignViewController : public LimitedTextEditor {
public:
    static constexpr std::size_t kSignLimit = 22;
    SignViewController();
    const std::string& userSign() const { return userSign_; }

protected:
    std::string storedValue() const override { return userSign_; }

private:
    std::string userSign_;
};

} // namespace kvr
