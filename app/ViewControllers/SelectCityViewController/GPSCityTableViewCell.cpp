/*
 * Lays out a reusable row as the cell's own text label and a tagged note label, which is replaced
 * at each configuration.
 */
#include "ViewControllers/SelectCityViewController/GPSCityTableViewCell.h"

#include "KvrNestUtility.h"

#include "ui/Label.h"
#include "ui/Screen.h"

namespace kvr {

void GPSCityTableViewCell::configureWithGPSCity(const std::string& gpsCity)
{
    // A reused cell still holds its last note, and notes would pile up without this. The search
    // may return the content view itself, which must stay.
    if (const auto earlier = contentView()->viewWithTag(kNoteTag); earlier && earlier.get() != contentView().get())
        earlier->removeFromSuperview();
    textLabel()->setText(gpsCity);
    textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());

    const double textWidth = KvrNestUtility::sizeForString(gpsCity, ui::Screen::main().bounds().width(), 13).width;
    // The note follows the measured text: a width of 40 puts it at x = 75.
    auto note = std::make_shared<ui::Label>(ui::Rect{{textWidth + 35, 2}, {60, bounds().height()}});
    note->setTag(kNoteTag);
    note->setText("GPS定位");
    note->setTextColor(ui::Color::lightGrayColor());
    note->setFont(ui::Font::systemFont(13));
    contentView()->addSubview(note);
}

} // namespace kvr
