#pragma once
// The state of the apply-aptitude screen: the aptitude's name, default picture and levels, and the
// description written so far with the height of its row.
#include "Models/AptitudeContainer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class ApplyAptitudeViewModel {
public:
    explicit ApplyAptitudeViewModel(std::shared_ptr<Aptitude> aptitude);

    /// Keeps the description and measures its row again.
    void updateAptitudeApplyDescriptionText(std::string text);

    const std::shared_ptr<Aptitude>& aptitude() const { return aptitude_; }
    const std::string& aptitudeNameText() const { return aptitudeNameText_; }
    const std::optional<std::string>& aptitudeDefaultIconImageURL() const { return aptitudeDefaultIconImageURL_; }
    const std::vector<std::string>& levelList() const { return levelList_; }
    const std::string& aptitudeApplyDescriptionText() const { return aptitudeApplyDescriptionText_; }
    double aptitudeDescriptionCellHeight() const { return aptitudeDescriptionCellHeight_; }

private:
    std::shared_ptr<Aptitude> aptitude_;
    std::string aptitudeNameText_;
    std::optional<std::string> aptitudeDefaultIconImageURL_;
    std::vector<std::string> levelList_;
    std::string aptitudeApplyDescriptionText_;
    double aptitudeDescriptionCellHeight_ = 0;
};

} // namespace kvr
