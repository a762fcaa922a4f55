#pragma once
// The rows of a category's aptitude page that show one line or block of the category: the game
// name with its icon, the game level (a grade picture in place of the grade text when there is
// one), the game position (text at the right, or a row of small icons), the property and the god's
// value for it, the introduction, and up to four pictures in a row, which report the index of the
// one tapped. Each shows data only, clips to its height (from the view model) and hides
// its separator; each configure replaces the layout of what it fills, so a row can be filled again.
#include "Models/GodCategoryViewModel.h"

#include "ui/ImageView.h"
#include "ui/Screen.h"

#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kvr {

/// A row of the aptitude page: no selection, clipped, the separator pushed out of sight.
class GodAptitudeDetailRowCell : public ui::TableViewCell {
protected:
    GodAptitudeDetailRowCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
};

class GodAptitudeDetailGamePositionCell : public GodAptitudeDetailRowCell {
public:
    /// Icons carry tags from this one up.
    static constexpr long kFirstIconTag = 200;

    GodAptitudeDetailGamePositionCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    void configWithGodCategoryViewModel(const GodCategoryViewModel& model);

    const ui::LabelPtr staticLabel;
    const ui::LabelPtr gamePositionLabel;
};

class GodAptitudeDetailPropertyCell : public GodAptitudeDetailRowCell {
public:
    GodAptitudeDetailPropertyCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    void configWithGodCategoryViewModel(const GodCategoryViewModel& model);

    const ui::LabelPtr propertyNameLabel;
    const ui::LabelPtr propertyValueLabel;
};

class GodAptitudeDetailIntroductionsCell : public GodAptitudeDetailRowCell {
public:
    GodAptitudeDetailIntroductionsCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    void configWithGodCategoryViewModel(const GodCategoryViewModel& model);

    const ui::LabelPtr staticLabel;
    const ui::LabelPtr gameIntroductionsLabel;
};

class GodAptitudeDetailGameNameCell : public GodAptitudeDetailRowCell {
public:
    GodAptitudeDetailGameNameCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    void configWithGodCategoryViewModel(const GodCategoryViewModel& model);

    const ui::LabelPtr staticLabel;
    const ui::LabelPtr gameServerLabel;
    const std::shared_ptr<ui::ImageView> gameIconImageView;
};

class GodAptitudeDetailGameLevelCell : public GodAptitudeDetailRowCell {
public:
    GodAptitudeDetailGameLevelCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    void configWithGodCategoryViewModel(const GodCategoryViewModel& model);

    const ui::LabelPtr staticLabel;
    const ui::LabelPtr gameGradeLabel;
    const std::shared_ptr<ui::ImageView> gameGradeImageView;
};

class SelectGodDetailViewModel;

class GodAptitudeDetailImagesCell : public GodAptitudeDetailRowCell {
public:
    /// Picture k carries the tag kFirstPictureTag + k.
    static constexpr long kFirstPictureTag = 9527;
    static constexpr size_t kPictureCount = 4;
    /// The gap around the pictures and their side on a screen of `sizeClass`: four pictures and
    /// five gaps fill the phone's width.
    struct PictureMetrics {
        double margin = 0;
        double side = 0;
    };
    static PictureMetrics pictureMetrics(ui::DeviceSizeClass sizeClass);

    GodAptitudeDetailImagesCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    void configWithGodCategoryViewModel(const GodCategoryViewModel& model);
    void configWithSelectGodDetailViewModel(const SelectGodDetailViewModel& model);

    const std::array<std::shared_ptr<ui::ImageView>, kPictureCount>& imageViewArray() const { return imageViewArray_; }
    /// Called with the index (0 to 3) of the tapped picture.
    std::function<void(size_t index)> imageViewTapActionBlock;
    void setImageViewTapActionBlock(std::function<void(size_t index)> block) { imageViewTapActionBlock = std::move(block); }

private:
    void configWithImageURLs(const std::vector<std::string>& urls);

    std::array<std::shared_ptr<ui::ImageView>, kPictureCount> imageViewArray_;
};

} // namespace kvr
