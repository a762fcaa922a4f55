#pragma once
// A tab of the button bar: a label centred in the cell at its natural size (light grey, centred);
// the image view is for screens that set one.
#include "ui/CollectionViewCell.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

#include <memory>
#include <string>

namespace kvr {

class ZpButtonBarViewCell : public ui::CollectionViewCell {
public:
    explicit ZpButtonBarViewCell(std::string reuseIdentifier = {});

    const std::shared_ptr<ui::Label>& label() const { return label_; }
    std::shared_ptr<ui::ImageView> imageView;

private:
    std::shared_ptr<ui::Label> label_;
};

} // namespace kvr
