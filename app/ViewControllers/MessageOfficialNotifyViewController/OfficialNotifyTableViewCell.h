#pragma once
// One official notice as a card: its time above a white card holding the text and, below it, the
// "Check Now" entry that opens the notice's page.
#include "ViewControllers/MessageOfficialNotifyViewController/MessageOfficialNotifyViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class OfficialNotifyTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "commonCellId";
    static constexpr double kTimeHeight = 40;

    explicit OfficialNotifyTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                         std::string reuseIdentifier = kReuseIdentifier);

    void configWithMessageOfficialNotifyViewModel(const MessageOfficialNotifyViewModel& card);
    /// Run when the entry is tapped.
    std::function<void()> selectJumpToNotifyDetailsActionBlock;
    /// The entry's tap: runs the block when one is set.
    void selectJumpToNotifyDetailsAction();

    const ui::LabelPtr& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<ui::View>& announcementDetailView() const { return announcementDetailView_; }
    const ui::LabelPtr& announcementLabel() const { return announcementLabel_; }
    const std::shared_ptr<ui::View>& entranceView() const { return entranceView_; }
    const ui::LabelPtr& entranceLabel() const { return entranceLabel_; }
    const std::shared_ptr<ui::ImageView>& entranceImageView() const { return entranceImageView_; }

    void layoutSubviews() override;

private:
    ui::LabelPtr timeLabel_;
    std::shared_ptr<ui::View> announcementDetailView_;
    ui::LabelPtr announcementLabel_;
    std::shared_ptr<ui::View> entranceView_;
    std::shared_ptr<ui::View> separateLineView_;
    ui::LabelPtr entranceLabel_;
    std::shared_ptr<ui::ImageView> entranceImageView_;
};

} // namespace kvr
