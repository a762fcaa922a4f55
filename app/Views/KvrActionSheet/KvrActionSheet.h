#pragma once
// The app's bottom sheet of choices: a dimmed full-screen view with a white panel at the bottom,
// one 50-pt row per action and a cancel row. A row tap closes the sheet and reports the row: 0 for
// cancel, 1 for the first action, and so on. A tap above the panel closes it without a report.
// Callers hand it to KvrNestUtility::showKvrActionSheet.
#include "ui/Button.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class KvrActionSheet : public ui::View {
public:
    static constexpr long kCancelTag = 100;
    static constexpr double kRowHeight = 50;

    static std::shared_ptr<KvrActionSheet> initWithCancelButtonTitle(std::string cancelButtonTitle,
                                                                     std::vector<std::string> otherButtonTitles,
                                                                     std::optional<std::string> attachTitle);

    /// Called with the chosen row's index (0 cancel, 1 the first action row, ...).
    std::function<void(long)> selectedButtonIndex;
    void setSelectedButtonIndex(std::function<void(long)> block) { selectedButtonIndex = std::move(block); }

private:
    void loadUI(const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles);
    void selectedButtons(ui::Button& button);
};

} // namespace kvr
