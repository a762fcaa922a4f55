#pragma once
// What the notice rows of the system notices share: the centred time line above the card, the
// card's look, the 0.5-pt rules, the labels in the system font, and the loading of a remote picture
// with the default avatar as placeholder.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr::noticecard {

constexpr double kTimeLineHeight = 40;
constexpr double kCardInset = 12;
/// The theme colour of answer buttons.
ui::Color themeColor();
/// White 0.898: rules and card borders.
ui::Color lineColor();

/// A label in the system font of `size`.
ui::LabelPtr label(double size, const ui::Color& colour, ui::TextAlignment alignment = ui::TextAlignment::Left);
/// A view filled with the line colour.
std::shared_ptr<ui::View> rule();
/// A card: `background`, a 0.5-pt border in the line colour, rounded by `radius`, clipping.
std::shared_ptr<ui::View> card(const ui::Color& background, double radius);
/// Grey 0.973 behind the row and its content, no selection highlight.
void styleRow(ui::TableViewCell& cell);
/// The guide cards' frame: the time line, the grey card down to 1 above the row's bottom, the
/// header picture `headerHeight` high across the card's top, and the title picture of `titleSize`
/// centred `titleTop` below the card's top.
void placeGuideCard(const ui::LabelPtr& time, const std::shared_ptr<ui::View>& card, const std::shared_ptr<ui::ImageView>& header,
                    double headerHeight, const std::shared_ptr<ui::ImageView>& title, ui::Size titleSize, double titleTop);
/// Loads `url` into `view` with the default avatar meanwhile, blurred while loading, fading in.
void loadPicture(ui::ImageView& view, const std::string& url);

} // namespace kvr::noticecard
