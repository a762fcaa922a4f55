#pragma once
// The fixed data of the member-card forms and of the phone change, copied once when it is made:
// the phone, whether a card is bound, and with a bound card the holder's name, ID-card number and
// card number from the session; the five row titles. It does not follow later changes of the session.
#include <string>
#include <vector>

namespace kvr {

class ModifyVipViewModel {
public:
    ModifyVipViewModel(std::string phone, bool isBind);

    bool isBind() const { return isBind_; }
    const std::string& phoneText() const { return phoneText_; }
    /// Empty unless bound.
    const std::string& realNameText() const { return realNameText_; }
    const std::string& idCardNumberText() const { return idCardNumberText_; }
    const std::string& vipCardNumberText() const { return vipCardNumberText_; }
    /// The row titles by row 0 to 4: phone, name, ID number, original and new card number.
    const std::vector<std::string>& staticLabelTextArray() const { return staticLabelTextArray_; }

private:
    bool isBind_;
    std::string phoneText_;
    std::string realNameText_;
    std::string idCardNumberText_;
    std::string vipCardNumberText_;
    std::vector<std::string> staticLabelTextArray_;
};

} // namespace kvr
