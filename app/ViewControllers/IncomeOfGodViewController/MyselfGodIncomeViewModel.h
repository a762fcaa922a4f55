#pragma once
// One entry of the god's income journal as a row shows it. "momey" is the amount, spelt as the
// screens read it.
#include "Models/MyselfGodIncome.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

class MyselfGodIncomeViewModel {
public:
    explicit MyselfGodIncomeViewModel(std::shared_ptr<MyselfGodIncome> myselfGodIncome);

    const std::shared_ptr<MyselfGodIncome>& myselfGodIncome() const { return myselfGodIncome_; }
    const std::optional<std::string>& avatarURL() const { return avatarURL_; }
    const std::string& name() const { return name_; }
    /// "yyyy-MM-dd HH:mm:ss", as the journal sends "view_time".
    const std::string& time() const { return time_; }
    const std::string& momey() const { return momey_; }
    const std::string& status() const { return status_; }
    /// "1" money in, "2" money out.
    const std::string& inorout() const { return inorout_; }

private:
    std::shared_ptr<MyselfGodIncome> myselfGodIncome_;
    std::optional<std::string> avatarURL_;
    std::string name_;
    std::string time_;
    std::string momey_;
    std::string status_;
    std::string inorout_;
};

} // namespace kvr
