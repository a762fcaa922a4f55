#pragma once
// What a screen that opens the withdraw screen offers it: when the user leaves the confirmation
// through "Finish", the screen below reloads the member info and redraws its balance figures
// (YES), or opens the withdrawal bank settings (NO).
namespace kvr {

class MemberInfoRefreshing {
public:
    virtual ~MemberInfoRefreshing() = default;
    virtual void godIncomeSettingsShouldPush(bool shouldPush) = 0;
};

} // namespace kvr
