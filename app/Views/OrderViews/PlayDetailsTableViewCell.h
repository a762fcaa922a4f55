#pragma once
// The top cell of an unfinished order's detail: the other party (the god for the buyer, the buyer for
// the god) in a 130-pt information area (avatar, name, sign and age, score, arrow) over a 40-pt
// contact bar with "发送消息" and, when the party's phone number is known, "拨打电话".
//
// On the god's side, while the order waits for the god, the star row also shows "%@条评价" (how
// often the buyer was rated); that area takes taps only when the count is above 0, and the arrow
// moves beside it and stays there. Names are the session user's remark names first. A call asks
// first, with the number grouped 3-4-4 when it has eleven digits; only a number made of digits,
// blanks and "-" after an optional leading "+" can be called.
#include "Views/OrderViews/GodPlayOrderViewModel.h"
#include "Views/OrderViews/PlayOrderViewModel.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <optional>
#include <string>

namespace kvr {

class PlayDetailsTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kInfoHeight = 130;
    static constexpr double kContactBarHeight = 40;
    static constexpr char kCallButtonTitle[] = "拨打电话";
    static constexpr char kMessageButtonTitle[] = "发送消息";

    explicit PlayDetailsTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                      std::string reuseIdentifier = {});

    /// The buyer's view of the god.
    void configWithModel(const PlayOrderViewModel& model);
    /// The god's view of the buyer; `toConfirmOrderStatus` while the order waits for the god.
    void configWithGodPlayOrderViewModel(const GodPlayOrderViewModel& model, bool toConfirmOrderStatus);

    std::function<void()> buyerChatGodActionBlock;
    std::function<void()> headerImgTapActionBlock;
    std::function<void()> rateViewTapActionBlock;
    void setBuyerChatGodActionBlock(std::function<void()> block) { buyerChatGodActionBlock = std::move(block); }
    void setHeaderImgTapActionBlock(std::function<void()> block) { headerImgTapActionBlock = std::move(block); }
    void setRateViewTapActionBlock(std::function<void()> block) { rateViewTapActionBlock = std::move(block); }

    void chatWithGodAction();
    void jumpUserProfileAction();
    void rateViewTapAction();
    /// Asks whether to call `mobileNumber`, then dials it.
    void callToGodAction();

    /// The other party's phone number as the order gives it.
    std::optional<std::string> mobileNumber;

    const std::shared_ptr<ui::View> godInfoView;
    const ui::ImageViewPtr avatarImg;
    const ui::LabelPtr nameLabel;
    const ui::LabelPtr constellationLabel;
    const ui::ButtonPtr starButton;
    const ui::ImageViewPtr accessoryImageView;
    const std::shared_ptr<ui::View> rateView;
    const ui::LabelPtr rateLable;
    const std::shared_ptr<ui::View> connectView;
    const std::shared_ptr<ui::View> separatorLineView;
    const ui::ButtonPtr messageButton;
    const std::shared_ptr<ui::View> phoneSeparatorLineView;
    const ui::ButtonPtr phoneButton;

private:
    void buildInfoArea();
    void buildContactBar();
    void showContactBar(const std::optional<std::string>& mobile);
    void showParty(const std::optional<std::string>& avatar, const std::string& name, const std::string& constellation,
                   const ui::Color& genderColor, const std::string& score);
};

} // namespace kvr
