#pragma once
// The family of a user's detail rows that show one fact: a light grey caption at the left and the
// user's value beside it. A member gives its caption key, fonts and offsets (points from the
// content view's edges) and fills the value from a UserDetailViewModel, whose row heights it
// assumes. No selection colour; the content is clipped to the row.
#include "Models/UserDetailViewModel.h"

#include "ui/Font.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class UserDetailTextCell : public ui::TableViewCell {
public:
    struct Layout {
        const char* captionKey;
        ui::Font captionFont;
        double captionLeft;
        double valueLeft;
        double valueFontSize;
        /// Caption centred on the row and value centred on the caption; else both 8 below the top.
        bool centred;
        /// The value wraps over any number of lines at this width; 0: one line, cut at its end.
        double wrapWidth;
        /// The value stops 8 before the right edge; else it is as wide as its text (at most the
        /// wrap width) and a longer line runs on for the row to clip.
        bool hasRightEdge;
        /// The separator goes out of sight by a left inset of the screen width.
        bool hidesSeparator;
    };

    const ui::LabelPtr& staticLabel() const { return staticLabel_; }
    void layoutSubviews() override;

protected:
    UserDetailTextCell(ui::TableViewCellStyle style, std::string reuseIdentifier, Layout layout);

    const ui::LabelPtr& valueLabel() const { return valueLabel_; }
    void showValue(const std::string& text);

private:
    Layout layout_;
    ui::LabelPtr staticLabel_;
    ui::LabelPtr valueLabel_;
};

/// The signature, wrapping over as many lines as it needs.
class UserDetailSignatureCell : public UserDetailTextCell {
public:
    UserDetailSignatureCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
    const ui::LabelPtr& signatureLabel() const { return valueLabel(); }
    void configWithUserDetailViewModel(const UserDetailViewModel& model);
};

class UserDetailHobbyCell : public UserDetailTextCell {
public:
    UserDetailHobbyCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
    const ui::LabelPtr& hobbyLabel() const { return valueLabel(); }
    void configWithUserDetailViewModel(const UserDetailViewModel& model) { showValue(model.hobbyText); }
};

/// The job, on one line without a right edge.
class UserDetailJobCell : public UserDetailTextCell {
public:
    UserDetailJobCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
    const ui::LabelPtr& jobLabel() const { return valueLabel(); }
    void configWithUserDetailViewModel(const UserDetailViewModel& model) { showValue(model.jobText); }
};

/// The school, wrapping over as many lines as it needs.
class UserDetailSchoolCell : public UserDetailTextCell {
public:
    UserDetailSchoolCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
    const ui::LabelPtr& schoolLabel() const { return valueLabel(); }
    void configWithUserDetailViewModel(const UserDetailViewModel& model) { showValue(model.schoolText); }
};

/// The city, caption in the screen-size body font, both 8 below the top.
class UserDetailCityCell : public UserDetailTextCell {
public:
    UserDetailCityCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
    const ui::LabelPtr& userDetailCityLabel() const { return valueLabel(); }
    void configWithUserDetailViewModel(const UserDetailViewModel& model) { showValue(model.cityText); }
};

} // namespace kvr
