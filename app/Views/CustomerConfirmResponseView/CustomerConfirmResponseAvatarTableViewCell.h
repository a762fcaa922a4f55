#pragma once
// The first row of the confirm-and-pay sheet: the god about to be paid. 90 high, drawn as the
// panel's upper edge: its upper 40 points are clear (the sheet's dim shows through), its lower 50
// white, and the avatar straddles the two. A close button at the right closes the sheet through
// `customerConfirmResponseAvatarCellCancelActionBlock`.
//
// Filled from a response's god (`configureWithGod`: gender colour from "gender", "%@ %@" of star
// sign and age) or from a detail page's model (`configWithSelectGodDetailViewModel`: its age text and
// colour); the session user's remark for the god comes before the nickname in both.
#include "Models/GodModels.h"
#include "ViewControllers/SelectGodDetailViewController/SelectGodDetailViewModel.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>

namespace kvr {

class CustomerConfirmResponseAvatarTableViewCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "CustomerConfirmResponseAvatarCellID";
    static constexpr double kHeight = 90;

    CustomerConfirmResponseAvatarTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    void configureWithGod(const God& god);
    void configWithSelectGodDetailViewModel(const SelectGodDetailViewModel& model);

    std::function<void()> customerConfirmResponseAvatarCellCancelActionBlock;
    void clickCancleButton();

    const std::shared_ptr<ui::View> topView;
    const std::shared_ptr<ui::View> bottomView;
    const ui::ImageViewPtr avatarImageView;
    const ui::LabelPtr nameLabel;
    const ui::LabelPtr ageLabel;
    const ui::ButtonPtr cancelButton;
    const std::shared_ptr<ui::View> separatorView;

private:
    void layOut();
    void showAvatar(const std::string& url);
    void showName(const std::optional<std::string>& token, const std::string& nickname);
};

} // namespace kvr
