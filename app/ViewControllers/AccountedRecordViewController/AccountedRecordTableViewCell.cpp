/*
 * Shows one reservation as four lines: date, store name with region, address with seat number, and
 * state. The constructor only creates the labels and their fonts. configWithReserveViewModel then
 * sets all texts and colours and lays the labels out anew, so one cell can serve one reservation
 * after another. Layout comes last because the seat number's width is measured from its text.
 */
#include "ViewControllers/AccountedRecordViewController/AccountedRecordTableViewCell.h"

#include "DateFormatterUtil.h"
#include "Models/ReserveViewModel.h"
#include "Resources/LocalizedString.h"

#include "foundation/TextValue.h"
#include "ui/ConstraintMaker.h"

#include <cmath>

namespace kvr {
namespace {

// The row's four lines were measured for a font whose line is 1.25 times its size; ours is 1.45
// times, which stacks the state label 11 pt into the next row. Each label keeps one line of the
// row's measure, its text centred in it.
constexpr double kRowLineSpacing = 1.25;

// Rounded up to whole points: a 14 pt font gives 17.5, so 18, and a 20 pt font gives 25.
double rowLineHeight(const ui::Font& font) { return std::ceil(font.pointSize * kRowLineSpacing); }

} // namespace

AccountedRecordTableViewCell::AccountedRecordTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      dateLabel_(std::make_shared<ui::Label>()),
      nameLabel_(std::make_shared<ui::Label>()),
      addressLabel_(std::make_shared<ui::Label>()),
      stateLabel_(std::make_shared<ui::Label>()),
      barStateLabel_(std::make_shared<ui::Label>()),
      numLabel_(std::make_shared<ui::Label>())
{
    for (const auto& label : {dateLabel_, nameLabel_, addressLabel_, stateLabel_, barStateLabel_, numLabel_}) {
        label->setFont(ui::Font::systemFont(14));
        contentView()->addSubview(label);
    }
    // Replaces the 14 pt set in the loop. Fonts have to be settled before placeViews, which
    // derives the label heights from them.
    numLabel_->setFont(ui::Font::systemFont(20));
    barStateLabel_->setTextAlignment(ui::TextAlignment::Right);
    numLabel_->setTextAlignment(ui::TextAlignment::Right);
}

void AccountedRecordTableViewCell::configWithReserveViewModel(const ReserveViewModel& reserve)
{
    // Only status 1 counts as seated: it gives "In the seat" in blue, while a status of 2 gives
    // "Completed" in grey.
    const bool holding = ns::TextValue::intValue(reserve.status.value_or("")) == 1;
    const auto grey = ui::Color::white(0.608);
    const auto stateColor = holding ? ui::Color::rgb(0, 185, 239) : grey;
    // Absent fields become empty text here and below, so a reused row does not keep words from the
    // reservation it showed before.
    dateLabel_->setText(DateFormatterUtil::formatterOrderCellTime(reserve.beginTime.value_or("")));
    nameLabel_->setText(reserve.storeName.value_or(""));
    addressLabel_->setText(reserve.storeAddress.value_or(""));
    stateLabel_->setText(localizedString(holding ? "In the seat" : "Completed"));
    barStateLabel_->setText(reserve.regioName.value_or(""));
    numLabel_->setText(reserve.seatNo.value_or(""));
    for (const auto& label : {dateLabel_, nameLabel_, addressLabel_})
        label->setTextColor(grey);
    // These three carry the state's colour, so a completed record is grey throughout.
    for (const auto& label : {stateLabel_, barStateLabel_, numLabel_})
        label->setTextColor(stateColor);
    placeViews();
}

// Rebuilds the constraints from the date downwards, each line hanging on the one above. With
// heights of 18 and 25 the date spans 8 to 26, the name 29 to 47 and the number 49 to 74. The
// address is centred on the number at 52.5 to 70.5, and the state runs from 72.5 to 90.5. The
// heights are added at the end with makeConstraints, since another remake would discard the edges
// just set.
void AccountedRecordTableViewCell::placeViews()
{
    dateLabel_->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(20);
        make.top().equalToSuperview().offset(8);
        make.right().equalToSuperview();
    });
    nameLabel_->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(dateLabel_, ui::LayoutAttribute::Left);
        make.top().equalTo(dateLabel_, ui::LayoutAttribute::Bottom).offset(3);
        make.right().equalToSuperview();
    });
    barStateLabel_->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-15);
        make.centerY().equalTo(nameLabel_, ui::LayoutAttribute::CenterY);
    });
    // The number keeps its whole width; the address takes what is left of the line.
    numLabel_->remakeConstraints([this](ui::ConstraintMaker& make) {
        // Tied to the region label, so both texts end 15 pt before the row's right edge.
        make.right().equalTo(barStateLabel_, ui::LayoutAttribute::Right);
        make.top().equalTo(nameLabel_, ui::LayoutAttribute::Bottom).offset(2);
        // A fixed number taken from the present text, so a new seat number needs this layout to
        // run again.
        make.width().equalTo(numLabel_->intrinsicContentSize().width).priority(1000);
    });
    addressLabel_->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(nameLabel_, ui::LayoutAttribute::Left);
        // The low priority lets this edge give way before the number's required width does.
        make.right().equalTo(numLabel_, ui::LayoutAttribute::Left).priority(250);
        make.centerY().equalTo(numLabel_, ui::LayoutAttribute::CenterY);
    });
    stateLabel_->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(addressLabel_, ui::LayoutAttribute::Left);
        make.top().equalTo(addressLabel_, ui::LayoutAttribute::Bottom).offset(2);
        make.right().equalToSuperview();
    });
    // Added to the constraints just remade.
    for (const auto& label : {dateLabel_, nameLabel_, addressLabel_, stateLabel_, barStateLabel_, numLabel_})
        label->makeConstraints([&label](ui::ConstraintMaker& make) { make.height().equalTo(rowLineHeight(label->font())); });
}

} // namespace kvr
