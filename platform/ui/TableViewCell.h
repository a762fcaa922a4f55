#pragma once
// A row of a table: a content view holding the style's labels and image, an accessory on the right,
// a selected look, and the reuse identifier the table files it under between uses.
#include "ui/CellBackgrounds.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellEditingStyle { None, Delete, Insert };

class TableViewCell : public View {
public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = {});

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    /// The style's title, detail text (Value1, Value2, Subtitle) and image.
    const LabelPtr& textLabel();
    const LabelPtr& detailTextLabel();
    const ImageViewPtr& imageView();

    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType type);
    const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> view);
    /// How much of the row's width an accessory view `width` wide takes from the content view: the
    /// view and the margin beside it.
    static double accessoryViewRoom(double width);
    TableViewCellSelectionStyle selectionStyle = TableViewCellSelectionStyle::Default;
    const std::shared_ptr<View>& backgroundView() const { return backgrounds_.plain(); }
    void setBackgroundView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& selectedBackgroundView() const { return backgrounds_.selected(); }
    void setSelectedBackgroundView(std::shared_ptr<View> view);
    EdgeInsets separatorInset{0, 15, 0, 0};

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated);
    /// The title of the delete button a swipe shows; nothing while none shows.
    const std::optional<std::string>& deleteConfirmation() const { return deleteConfirmation_; }
    bool showsDeleteConfirmation() const { return deleteConfirmation_.has_value(); }
    /// Shows the delete button titled `title` (the row slides aside to uncover it), or hides it.
    void setDeleteConfirmation(std::optional<std::string> title);
    /// True while the table ticks its rows one by one: a round tick left of the content, filled
    /// while the cell is selected, pushes the content to the right.
    bool showsSelectionTick() const { return showsTick_; }
    void setShowsSelectionTick(bool shows);

    /// Called before the table hands the cell out again.
    virtual void prepareForReuse() {}

    // Set by the table.
    void setSeparator(std::optional<Color> color) { separator_ = color; }

    void layoutSubviews() override;
    void draw(cairo_t* cairo, Rect rect) const override;

private:
    double deleteButtonWidth() const;
    void placeDeleteButton(const Rect& box, double width);
    bool isLit() const;
    void showSelection();
    void drawSelectionTick(cairo_t* cairo) const;

    TableViewCellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    LabelPtr textLabel_;
    LabelPtr detailTextLabel_;
    ImageViewPtr imageView_;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    std::shared_ptr<View> accessoryView_;
    std::shared_ptr<View> standardAccessory_;
    CellBackgrounds backgrounds_;
    bool selected_ = false;
    bool highlighted_ = false;
    std::optional<std::string> deleteConfirmation_;
    std::shared_ptr<View> deleteButton_;
    bool showsTick_ = false;
    std::optional<Color> separator_;
};

using TableViewCellPtr = std::shared_ptr<TableViewCell>;

} // namespace ui
