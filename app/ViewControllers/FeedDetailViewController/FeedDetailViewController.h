#pragma once
// A feed with its comments. Opened without an id it shows nothing to load.
#include "ui/ViewController.h"
#include <optional>
#include <string>

namespace kvr {

class FeedDetailViewController : public ui::ViewController {
public:
    explicit FeedDetailViewController(std::optional<std::string> feedId) : feedId_(std::move(feedId)) {}
    const std::optional<std::string>& feedId() const { return feedId_; }
    void viewDidLoad() override;

private:
    std::optional<std::string> feedId_;
};

} // namespace kvr
