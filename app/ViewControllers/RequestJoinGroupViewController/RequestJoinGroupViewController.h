#pragma once
// Asking to join a group: the user writes a verify message and "Submit" sends it with "JoinGroup"
// for the owner to answer in the message centre. A blank message is refused on the spot; success
// closes the screen, a refusal shows the server's message and keeps the text; a lost request is only
// logged. The keyboard opens each time the screen appears.
#include "ui/TextView.h"
#include "ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace net {
class Request;
}

namespace kvr {

class RequestJoinGroupViewController : public ui::ViewController {
public:
    /// `initWithGroupId:`.
    explicit RequestJoinGroupViewController(std::optional<std::string> groupId) : groupId_(std::move(groupId)) {}

    const std::optional<std::string>& groupId() const { return groupId_; }
    const std::shared_ptr<ui::TextView>& textView();

    void submitBarButtonAction();

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewDidAppear(bool animated) override;

private:
    void joinAnswered(const std::shared_ptr<net::Request>& request);

    std::optional<std::string> groupId_;
    std::shared_ptr<ui::TextView> textView_;
};

} // namespace kvr
