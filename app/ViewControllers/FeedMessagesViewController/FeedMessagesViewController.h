#pragma once
// The messages about the user's feeds; type 1 lists the replies.
#include "ui/ViewController.h"
#include "foundation/Date.h"
#include <string>

namespace kvr {

class FeedMessagesViewController : public ui::ViewController {
public:
    /// The type that lists the replies to the user's feeds.
    static constexpr int kRepliesType = 1;

    FeedMessagesViewController(std::string token, int type, ns::Date endTime)
        : token_(std::move(token)), type_(type), endTime_(endTime)
    {
    }
    const std::string& token() const { return token_; }
    int type() const { return type_; }
    ns::Date endTime() const { return endTime_; }
    void viewDidLoad() override;

private:
    std::string token_;
    int type_;
    ns::Date endTime_;
};

} // namespace kvr
