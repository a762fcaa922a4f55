#pragma once
// A centred white text on a stretched dark background: the time of a time row, or the text of a
// notice row (a call record or a notice sent in the name of the service), which has no avatar and
// no bubble.
#include "Vender/CloudMessage/ZazKit/Classes/Models/ZazMessageModel.h"
#include "Vender/CloudMessage/ZazKit/Classes/Models/ZazTimestampModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class ZazSessionTimestampCell : public ui::TableViewCell {
public:
    explicit ZazSessionTimestampCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    /// The time of a time row, with the clock.
    void refreshData(const std::shared_ptr<ZazTimestampModel>& model);
    /// The text of a notice row: a call record's "msg", another custom notice's "msg" when its data
    /// has one (else nothing), any other message's text.
    void refreshKvrMessage(const std::shared_ptr<ZazMessageModel>& model);
    bool checkData() const { return model_ != nullptr; }
    bool checkKvrData() const { return kvrMessageModel_ != nullptr; }
    void layoutSubviews() override;

    const std::shared_ptr<ui::ImageView>& timeBGView() const { return timeBGView_; }
    const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<ZazTimestampModel>& model() const { return model_; }
    const std::shared_ptr<ZazMessageModel>& kvrMessageModel() const { return kvrMessageModel_; }

private:
    std::shared_ptr<ui::ImageView> timeBGView_;
    std::shared_ptr<ui::Label> timeLabel_;
    std::shared_ptr<ZazTimestampModel> model_;
    std::shared_ptr<ZazMessageModel> kvrMessageModel_;
};

} // namespace kvr
