#pragma once
// The card of the god chosen for a map order: avatar (taps go to `avatarImgTapBlock`), name, age
// line in the gender's colour, signature; the time, place and (unless free) fee lines with their
// caption words in grey; a phone button that dials the god's contact number, and a chat button
// (`chatBlock`). 215 points high, or 190 when free.
#include "Views/OrderViews/PlayOrderViewModel.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class ContactGodView : public ui::View {
public:
    static constexpr double kHeight = 215;
    static constexpr double kFreeHeight = 190;

    explicit ContactGodView(ui::Rect frame);

    void configureWithModel(const std::shared_ptr<PlayOrderViewModel>& model, bool isFree);
    /// "时间  <start>~<HH:mm of the end>": the start as an order row shows it; an end too short
    /// for its "HH:mm" gives what it has from there.
    static std::string timeText(const std::string& beginTime, const std::string& endTime);

    std::function<void()> avatarImgTapBlock;
    std::function<void()> chatBlock;
    void setAvatarImgTapBlock(std::function<void()> block) { avatarImgTapBlock = std::move(block); }
    void setChatBlock(std::function<void()> block) { chatBlock = std::move(block); }

    void goToUserDetailTap();
    void chatGod();
    /// Dials the god's contact number when it is one (digits, an optional leading "+", spaces and
    /// dashes); anything else dials nothing.
    void callGod();

    const std::shared_ptr<PlayOrderViewModel>& playOrderViewModel() const { return playOrderViewModel_; }
    const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
    const ui::LabelPtr& nickNameLabel() const { return nickNameLabel_; }
    const ui::LabelPtr& ageLabel() const { return ageLabel_; }
    const ui::LabelPtr& signatureLabel() const { return signatureLabel_; }
    const ui::LabelPtr& timeLabel() const { return timeLabel_; }
    const ui::LabelPtr& addressLabel() const { return addressLabel_; }
    const ui::LabelPtr& moneyLabel() const { return moneyLabel_; }
    const std::shared_ptr<ui::Button>& callBtn() const { return callBtn_; }
    const std::shared_ptr<ui::Button>& chatBtn() const { return chatBtn_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<PlayOrderViewModel> playOrderViewModel_;
    std::shared_ptr<ui::ImageView> avatarImageView_;
    ui::LabelPtr nickNameLabel_;
    ui::LabelPtr ageLabel_;
    ui::LabelPtr signatureLabel_;
    std::shared_ptr<ui::ImageView> detailImageView_;
    std::shared_ptr<ui::View> sepLine1_;
    ui::LabelPtr timeLabel_;
    ui::LabelPtr addressLabel_;
    ui::LabelPtr moneyLabel_;
    std::shared_ptr<ui::View> sepLine2_;
    std::shared_ptr<ui::Button> callBtn_;
    std::shared_ptr<ui::Button> chatBtn_;
    std::shared_ptr<ui::ImageView> chatImageView_;
    ui::LabelPtr chatLabel_;
};

} // namespace kvr
