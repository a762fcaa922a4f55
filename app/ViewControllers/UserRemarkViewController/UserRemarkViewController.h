#pragma once
// The remark editor of one user. So far it shows its title and keeps the user and the blocks its
// opener gives: the new remark after it was saved, and the clearing of the remark.
#include "ui/ViewController.h"

#include <functional>
#include <string>

namespace kvr {

class UserRemarkViewController : public ui::ViewController {
public:
    UserRemarkViewController(std::string userToken, std::string userNickName)
        : userToken_(std::move(userToken)), userNickName_(std::move(userNickName))
    {
    }

    const std::string& userToken() const { return userToken_; }
    const std::string& userNickName() const { return userNickName_; }

    std::function<void(const std::string& remark)> remarkBlock;
    void setRemarkBlock(std::function<void(const std::string&)> block) { remarkBlock = std::move(block); }
    std::function<void()> deleteRemark;
    void setDeleteRemark(std::function<void()> block) { deleteRemark = std::move(block); }

    void viewDidLoad() override;

private:
    std::string userToken_;
    std::string userNickName_;
};

} // namespace kvr
