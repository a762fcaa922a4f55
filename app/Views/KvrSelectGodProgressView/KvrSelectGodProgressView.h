#pragma once
// The waiting screen's response-window bar: a progress bar with a small rounded bubble hanging from
// its top edge at the end of the filled part, carrying a text for the progress. The text comes from
// the data source; a data source that gives none shows the percent text of the progress in the
// device's locale, an empty text shows "???". At both ends the bubble is pushed inwards so that it
// never leaves the bar's width.
//
// Bubble sizes are the text's size x 1.15 (width) and x 1.1 (height), rounded up. The data source
// may let the bar size the bubble once for the largest of the texts of 0.00, 0.01 ... 1.00 (the
// default), or answer no, and the bubble follows each text.
#include "ui/Color.h"
#include "ui/Font.h"
#include "ui/Label.h"
#include "ui/ProgressView.h"

#include "foundation/NumberFormatter.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

class KvrSelectGodProgressView;

class KvrProgressPopUpViewDataSource {
public:
    virtual ~KvrProgressPopUpViewDataSource() = default;
    /// The bubble's text at `progress` (0 to 1); nothing for the percent text.
    virtual std::optional<std::string> progressView(KvrSelectGodProgressView& progressView, float progress) = 0;
    /// Whether the bar may size the bubble once for all texts.
    virtual bool progressViewShouldPreCalculatePopUpViewSize(KvrSelectGodProgressView&) { return true; }
};

/// The bubble: a rounded fill with its text centred, one point above the middle.
class KvrSelectGodProgressViewPopUpView final : public ui::View {
public:
    KvrSelectGodProgressViewPopUpView();

    ui::Color color() const { return backgroundColor().value_or(ui::Color::clearColor()); }
    void setColor(const ui::Color& color) { setBackgroundColor(color); }
    void setTextColor(const ui::Color& color) { textLayer_->setTextColor(color); }
    void setFont(const ui::Font& font) { textLayer_->setFont(font); }
    const std::string& text() const { return textLayer_->text(); }
    void setText(const std::string& text) { textLayer_->setText(text); }
    double arrowCenterOffset() const { return arrowCenterOffset_; }
    using ui::View::setFrame;
    /// Hangs the bubble from the top of its bar at the frame's x, with the frame's size.
    void setFrame(ui::Rect frame, double arrowOffset, const std::string& text);
    /// The bubble size `text` needs in the current font.
    ui::Size popUpSizeForString(const std::string& text) const;

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> textLayer_;
    double arrowCenterOffset_ = 0;
};

class KvrSelectGodProgressView final : public ui::ProgressView {
public:
    static constexpr const char* kEmptyText = "???";

    explicit KvrSelectGodProgressView(ui::Rect frame = {});

    void setProgress(double progress, bool animated = false);

    const ui::Color& popUpViewTextColor() const { return popUpViewTextColor_; }
    void setPopUpViewTextColor(const ui::Color& color);
    const ui::Font& popUpViewTextFont() const { return popUpViewTextFont_; }
    void setPopUpViewTextFont(const ui::Font& font);
    double popUpViewCornerRadius() const { return kvrSelectGodProgressViewPopUpView_->cornerRadius(); }
    void setPopUpViewCornerRadius(double radius) { kvrSelectGodProgressViewPopUpView_->setCornerRadius(radius); }
    ui::Color popUpViewBackgroundColor() const { return kvrSelectGodProgressViewPopUpView_->color(); }
    void setPopUpViewBackgroundColor(const ui::Color& color) { kvrSelectGodProgressViewPopUpView_->setColor(color); }
    const std::weak_ptr<KvrProgressPopUpViewDataSource>& dataSource() const { return dataSource_; }
    void setDataSource(std::weak_ptr<KvrProgressPopUpViewDataSource> dataSource);

    const std::shared_ptr<KvrSelectGodProgressViewPopUpView>& kvrSelectGodProgressViewPopUpView() const
    {
        return kvrSelectGodProgressViewPopUpView_;
    }
    ui::Size defaultPopUpViewSize() const { return defaultPopUpViewSize_; }
    ui::Size popUpViewSize() const { return popUpViewSize_; }

    void calculatePopUpViewSize();
    void updatePopUpView();
    void layoutSubviews() override;

private:
    std::optional<std::string> textFromDataSource(float progress);

    ui::Color popUpViewTextColor_ = ui::Color::whiteColor();
    ui::Font popUpViewTextFont_ = ui::Font::boldSystemFont(20);
    std::weak_ptr<KvrProgressPopUpViewDataSource> dataSource_;
    std::shared_ptr<KvrSelectGodProgressViewPopUpView> kvrSelectGodProgressViewPopUpView_;
    ns::NumberFormatter numberFormatter_;
    ui::Size defaultPopUpViewSize_;
    ui::Size popUpViewSize_;
};

} // namespace kvr
