#pragma once
// The state of the screen on which a god changes an approved aptitude: its proof pictures and the
// object-store key of the current one, the description with the height of its row, and the level.
#include "Models/AccountModels.h"
#include "Models/AptitudeContainer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class ModifyMyselfAptitudeViewModel {
public:
    ModifyMyselfAptitudeViewModel(std::shared_ptr<Aptitude> aptitude, std::shared_ptr<MyselfAptitude> myselfAptitude);

    /// The object-store key in a picture address: the part from its first "upload" to the end,
    /// else the whole address.
    static std::string objectKeyOfPictureUrl(const std::string& url);

    void updateMyselfAptitudeImageKeyText(std::optional<std::string> key) { myselfAptitudeImageKeyText_ = std::move(key); }
    void updateMyselfAptitudeLevelText(std::string level) { myselfAptitudeLevelText_ = std::move(level); }
    /// Keeps the description and measures its row again.
    void updateMyselfAptitudeDescriptionText(std::string text);

    const std::shared_ptr<Aptitude>& aptitude() const { return aptitude_; }
    const std::shared_ptr<MyselfAptitude>& myselfAptitude() const { return myselfAptitude_; }
    const std::string& aptitudeNameText() const { return aptitudeNameText_; }
    /// One address per picture of the application that makes one, in order.
    const std::vector<std::string>& myselfAptitudeImageList() const { return myselfAptitudeImageList_; }
    /// The key of the last picture of the application; nothing without pictures.
    const std::optional<std::string>& myselfAptitudeImageKeyText() const { return myselfAptitudeImageKeyText_; }
    const std::string& myselfAptitudeDescriptionText() const { return myselfAptitudeDescriptionText_; }
    double myselfAptitudeDescriptionCellHeight() const { return myselfAptitudeDescriptionCellHeight_; }
    const std::string& myselfAptitudeDescriptionCellStaticLabelText() const { return myselfAptitudeDescriptionCellStaticLabelText_; }
    const std::vector<std::string>& aptitudeLevelList() const { return aptitudeLevelList_; }
    const std::string& myselfAptitudeLevelText() const { return myselfAptitudeLevelText_; }

private:
    std::shared_ptr<Aptitude> aptitude_;
    std::shared_ptr<MyselfAptitude> myselfAptitude_;
    std::string aptitudeNameText_;
    std::vector<std::string> myselfAptitudeImageList_;
    std::optional<std::string> myselfAptitudeImageKeyText_;
    std::string myselfAptitudeDescriptionText_;
    double myselfAptitudeDescriptionCellHeight_ = 0;
    std::string myselfAptitudeDescriptionCellStaticLabelText_;
    std::vector<std::string> aptitudeLevelList_;
    std::string myselfAptitudeLevelText_;
};

} // namespace kvr
