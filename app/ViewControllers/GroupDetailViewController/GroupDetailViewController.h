#pragma once
// A group. Opened without an id it shows nothing to load.
#include "ui/ViewController.h"
#include <optional>
#include <string>

namespace kvr {

class GroupDetailViewController : public ui::ViewController {
public:
    explicit GroupDetailViewController(std::optional<std::string> groupId) : groupId_(std::move(groupId)) {}
    const std::optional<std::string>& groupId() const { return groupId_; }
    /// Opened from the group's own chat.
    bool isFromChat = false;
    void viewDidLoad() override;

private:
    std::optional<std::string> groupId_;
};

} // namespace kvr
