#pragma once
// A row of the keyword place chooser: the place's name, its address and its distance.
#include "services/map/SearchClient.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace kvr {

class ChoosePOITableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ChoosePOICellId";
    static constexpr double kHeight = 61;

    ChoosePOITableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    const ui::LabelPtr& poiNameLabel() const { return poiNameLabel_; }
    const ui::LabelPtr& poiAddressLabel() const { return poiAddressLabel_; }
    const ui::LabelPtr& poiDistanceLabel() const { return poiDistanceLabel_; }

    /// The place's texts; the distance as "%0.1fkm" of its metres.
    void configWithPlace(const svc::map::Place& place);
    void layoutSubviews() override;

private:
    ui::LabelPtr poiNameLabel_;
    ui::LabelPtr poiAddressLabel_;
    ui::LabelPtr poiDistanceLabel_;
};

} // namespace kvr
