#pragma once
// What the field rows of an event order (the form's and the detail's) share: the width of the
// value column, the height of a place row measured from its two lines, and the three labels of a
// row (name on the left, value on the right, the place's address under the value) with their
// layout, and the base of both field cells that holds them.
#include "ui/Color.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <optional>
#include <string>

namespace kvr {

/// The width of the value and address labels: the screen's width less 100 points.
double kvrEventFieldValueWidth();

/// A place row's height: 45 without an address, else 10 above the place name (body font), 8
/// between it and the address (12 pt), 10 below, both wrapped at kvrEventFieldValueWidth and not
/// rounded.
double kvrEventPlaceRowHeight(const std::string& placeName, const std::string& placeAddress);

/// The labels of a field row, added to the cell's content view.
struct KvrEventFieldRowLabels {
    /// `addressRightInset`: how far inside the content's right edge the address line ends.
    KvrEventFieldRowLabels(ui::TableViewCell& cell, double addressRightInset);

    /// The plain layout: name and value centred vertically, the address under the value.
    void layOut();
    /// A place with an address: the value 10 pt below the top, so that place and address stack.
    void stackValueAtTop();
    /// The value's colour: `color`, or black when the row gives none.
    void setValueColor(const std::optional<ui::Color>& color);

    ui::LabelPtr nameLabel;
    ui::LabelPtr detailLabel;
    ui::LabelPtr addressDetailLabel;

private:
    double addressRightInset_;
};

/// A field row: its three labels, laid out plainly when made.
class KvrEventFieldRowCell : public ui::TableViewCell {
public:
    const ui::LabelPtr& nameLabel() const { return labels_.nameLabel; }
    const ui::LabelPtr& detailLabel() const { return labels_.detailLabel; }
    const ui::LabelPtr& addressDetailLabel() const { return labels_.addressDetailLabel; }

protected:
    KvrEventFieldRowCell(ui::TableViewCellStyle style, std::string reuseIdentifier, double addressRightInset);

    KvrEventFieldRowLabels labels_;
};

/// The accessory of a row that opens something: the "gray_right_arrow" image.
std::shared_ptr<ui::View> kvrEventRowArrow();

/// An event's picture in a picture row: corners rounded at 5 pt and clipped, scaled to fill, and
/// answering taps with `onTap`.
void kvrEventAvatarPicture(ui::ImageView& picture, std::function<void(ui::ImageView& tapped)> onTap);

} // namespace kvr
