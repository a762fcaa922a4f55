/*
 * Holds the steps the user cells share: fill and replaceIcons run when a cell gets a model, centre
 * and placeIcons when it is laid out. None of them asks for a layout, so the calling cell must do
 * that after a fill. The caller also keeps the icon list that replaceIcons returns and passes it
 * to placeIcons.
 */
#include "Views/NearUsersTableViewCell/UserRowParts.h"

#include "ui/WebImage.h"

#include <algorithm>

namespace kvr::userrow {

ui::LabelPtr label(const ui::Font& font, std::optional<ui::Color> colour)
{
    return colour ? ui::Label::make(font, *colour) : ui::Label::make(font);
}

void centre(ui::View& view, double x, double centreY, double width)
{
    const double height = view.sizeThatFits({width, 0}).height;
    // A centre of 43 and a height of 14 give a top of 36. Callers subtract margins from the row
    // width, so a narrow row can yield a negative width, which becomes 0 here.
    view.setFrame({{x, centreY - height / 2}, {std::max(0.0, width), height}});
}

void fill(const Parts& parts, const UserRowModel& model)
{
    ui::WebImage::shared().setImage(parts.avatar, model.avatarImageUrl, ui::Image::named("touxiang_moren"), nullptr, {.progressive = true, .fadeIn = true});
    parts.extraInfo.setText(model.extraInfoText);
    // Missing text is written as an empty string, so a reused cell loses the previous user's
    // nickname.
    parts.nickname.setText(model.nickNameText.value_or(""));
    parts.age.setTextColor(model.genderColor);
    parts.age.setText(model.ageText);
    if (parts.signature)
        parts.signature->setText(model.signatureText.value_or(""));
}

std::vector<std::shared_ptr<ui::ImageView>> replaceIcons(ui::View& contentView, const std::vector<std::string>& urls)
{
    // This local copy keeps the loop's sequence steady while removeFromSuperview changes the
    // view's children.
    const auto subviews = contentView.subviews();
    for (const auto& subview : subviews)
        if (subview->tag() >= kFirstIconTag)
            subview->removeFromSuperview();
    std::vector<std::shared_ptr<ui::ImageView>> icons;
    for (std::size_t i = 0; i < urls.size(); ++i) {
        auto icon = std::make_shared<ui::ImageView>();
        icon->setTag(kFirstIconTag + static_cast<long>(i));
        icon->setCornerRadius(2);
        icon->setClipsToBounds(true);
        ui::WebImage::shared().setImage(*icon, urls[i], ui::Image::named("touxiang_moren.png"), nullptr, {.progressive = true, .fadeIn = true});
        contentView.addSubview(icon);
        icons.push_back(std::move(icon));
    }
    return icons;
}

void placeIcons(const std::vector<std::shared_ptr<ui::ImageView>>& icons, double left, double centreY, double side, double gap)
{
    for (const auto& icon : icons) {
        icon->setFrame({{left, centreY - side / 2}, {side, side}});
        // left is a by-value running position: side 14 and gap 4 move it 18 per icon.
        left += side + gap;
    }
}

} // namespace kvr::userrow
