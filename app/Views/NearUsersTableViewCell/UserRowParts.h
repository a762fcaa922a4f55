#pragma once
// What the user rows of the people lists (NearUsersTableViewCell, NewFriendTableViewCell and the
// contact rows) share: their labels, the filling of avatar and texts from the row model, and the
// god-category icons, which every fill builds anew (tagged 9527 + their position, after removing every content
// subview tagged 9527 or more).
#include "Models/UserRowModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"

#include <memory>
#include <optional>
#include <vector>

namespace kvr::userrow {

inline constexpr long kFirstIconTag = 9527;

struct Parts {
    ui::ImageView& avatar;
    ui::Label& nickname;
    ui::Label& extraInfo;
    ui::Label& age;
    /// None where the row has no signature line.
    ui::Label* signature;
};

ui::LabelPtr label(const ui::Font& font, std::optional<ui::Color> colour = std::nullopt);
/// Places `view` with its vertical centre at `centreY`, at its fitting height.
void centre(ui::View& view, double x, double centreY, double width);
/// The avatar, texts and colours of `model`.
void fill(const Parts& parts, const UserRowModel& model);
/// Drops the icons of the previous fill and adds one per address of `urls`, in order.
std::vector<std::shared_ptr<ui::ImageView>> replaceIcons(ui::View& contentView, const std::vector<std::string>& urls);
/// The icons in a row from `left`, centred on `centreY`.
void placeIcons(const std::vector<std::shared_ptr<ui::ImageView>>& icons, double left, double centreY, double side, double gap);

} // namespace kvr::userrow
