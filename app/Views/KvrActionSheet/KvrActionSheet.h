#pragma once
// The app's bottom sheet of choices: a dimmed full-screen view with a white panel at the bottom,
// one 50-pt row per action and a cancel row. A row tap closes the sheet and reports the row: 0
// for cancel, 1 for the first action, and so on.
#include "ui/Button.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class KvrActionSheet : public ui::View {
    struct Passkey {};

public:
    static constexpr long kCancelTag = 100;
    static constexpr double kRowHeight = 50;

    static std::shared_ptr<KvrActionSheet> initWithCancelButtonTitle(std::string cancelButtonTitle,
                                                                     std::vector<std::string> otherButtonTitles,
                                                                     std::optional<std::string> attachTitle);
    KvrActionSheet(Passkey, std::string cancelButtonTitle, std::vector<std::string> otherButtonTitles,
                   std::optional<std::string> attachTitle);

    const std::string& cancelButtonTitle() const { return cancelButtonTitle_; }
    const std::vector<std::string>& otherButtonTitles() const { return otherButtonTitles_; }

    /// Called with the chosen row's index (0 cancel, 1 the first action row, ...).
    std::function<void(long)> selectedButtonIndex;
    void setSelectedButtonIndex(std::function<void(long)> block) { selectedButtonIndex = std::move(block); }

private:
    void loadUI();
    void choose(long index);

    std::string cancelButtonTitle_;
    std::vector<std::string> otherButtonTitles_;
    std::optional<std::string> attachTitle_;
};

} // namespace kvr
