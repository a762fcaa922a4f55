#pragma once
// The remark name the viewer gives another user: a field under the title, the user's nickname
// below it and Save on the right. The field starts with the remark kept on this device (the
// keyboard stays down), else empty with the keyboard up. Saving a remark over 20 counted
// characters (10 Chinese characters) is refused before anything is sent; otherwise the text goes
// to the server as typed, and once the server took it, it is kept in the viewer's remark file (an
// empty text removes the remark), the opener hears of it and the screen closes.
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace net {
class Request;
}

namespace kvr {

class UserRemarkViewController : public ui::ViewController {
public:
    static constexpr std::size_t kLongestRemark = 20;

    UserRemarkViewController(std::string userToken, std::string userNickName);
    ~UserRemarkViewController() override;

    const std::string& userToken() const { return userToken_; }
    const std::string& userNickName() const { return userNickName_; }

    /// Told the new remark once a non-empty one was saved.
    std::function<void(const std::string& remark)> remarkBlock;
    void setRemarkBlock(std::function<void(const std::string&)> block) { remarkBlock = std::move(block); }
    /// Told once the remark was cleared.
    std::function<void()> deleteRemark;
    void setDeleteRemark(std::function<void()> block) { deleteRemark = std::move(block); }

    const std::shared_ptr<ui::View>& topView();
    const ui::TextFieldPtr& textField();
    const ui::LabelPtr& nicknameLabel();

    void viewDidLoad() override;
    /// Without a remark yet, the field takes the keyboard when the screen first shows.
    void viewDidAppear(bool animated) override;
    /// The Save button.
    void submitAliasName();

private:
    void aliasArrived(const std::string& remark, const std::shared_ptr<net::Request>& request);
    void aliasFailed(const std::shared_ptr<net::Request>& request);

    std::string userToken_;
    std::string userNickName_;
    std::shared_ptr<ui::View> topView_;
    ui::TextFieldPtr textField_;
    ui::LabelPtr nicknameLabel_;
    bool offersKeyboard_ = false;
};

} // namespace kvr
