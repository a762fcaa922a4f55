#pragma once
// The screen that asks to join a group with a verification message. Only its place exists so far:
// the invitation notices open it for the group they name.
#include "ui/ViewController.h"

#include <optional>
#include <string>

namespace kvr {

class RequestJoinGroupViewController : public ui::ViewController {
public:
    /// `initWithGroupId:`.
    explicit RequestJoinGroupViewController(std::optional<std::string> groupId) : groupId_(std::move(groupId)) {}

    const std::optional<std::string>& groupId() const { return groupId_; }

    void viewDidLoad() override;

private:
    std::optional<std::string> groupId_;
};

} // namespace kvr
