#pragma once
// The 48-point entry row of the contacts screen ("新朋友", "群组"): an icon, a title, a count and a
// grey arrow. The owner sets the icon and the title; the count reads "0" until set. The arrow and
// the count take their frames from the row's height on every layout pass.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class ContactTableViewCell : public ui::TableViewCell {
public:
    ContactTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<ui::ImageView>& iconImageView() const { return iconImageView_; }
    const ui::LabelPtr& staticLabel() const { return staticLabel_; }
    const ui::LabelPtr& countLabel() const { return countLabel_; }
    const std::shared_ptr<ui::ImageView>& greyArrowView() const { return greyArrowView_; }
    const std::string& countNumber() const { return countNumber_; }
    void setCountNumber(std::string count);

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> iconImageView_;
    ui::LabelPtr staticLabel_;
    ui::LabelPtr countLabel_;
    std::shared_ptr<ui::ImageView> greyArrowView_;
    std::string countNumber_;
};

} // namespace kvr
