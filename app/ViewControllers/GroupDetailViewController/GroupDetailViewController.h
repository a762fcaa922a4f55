#pragma once
// A group. Opened without an id it shows nothing to load.
#include "ui/ViewController.h"
#include <memory>
#include <optional>
#include <string>

namespace kvr {

struct Group;

class GroupDetailViewController : public ui::ViewController {
public:
    explicit GroupDetailViewController(std::optional<std::string> groupId) : groupId_(std::move(groupId)) {}
    /// `initWithGroup:`: the page of a group taken from a list; its id is read from the record when
    /// the view loads.
    static std::shared_ptr<GroupDetailViewController> initWithGroup(std::shared_ptr<const Group> group);

    const std::optional<std::string>& groupId() const { return groupId_; }
    const std::shared_ptr<const Group>& group() const { return group_; }
    /// Opened from the group's own chat.
    bool isFromChat = false;
    void viewDidLoad() override;

private:
    std::optional<std::string> groupId_;
    std::shared_ptr<const Group> group_;
};

} // namespace kvr
