#pragma once
// A HUD: an overlay over a view with a rounded panel in its centre holding a spinner (or a progress
// ring, or a custom view, or nothing) and a label and a detail label. While it shows it covers the
// view and takes its touches. It hides at once or after a delay on the main queue's clock, calls
// its completion block once hidden, and leaves its view when told to.
#include "ui/ActivityIndicatorView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include "dispatch/MainQueue.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class ProgressHUD : public View {
public:
    enum class Mode { Indeterminate, Determinate, AnnularDeterminate, CustomView, Text };
    enum class Animation { Fade, Zoom };

    explicit ProgressHUD(const View& container);

    /// A new HUD added over `view` and shown.
    static std::shared_ptr<ProgressHUD> showAddedTo(View& view, bool animated);
    /// Hides the first HUD among the view's direct subviews; false when there is none.
    static bool hideForView(View& view, bool animated);
    /// Hides every HUD among the view's direct subviews; returns how many.
    static size_t hideAllForView(View& view, bool animated);
    static std::shared_ptr<ProgressHUD> forView(const View& view);
    static std::vector<std::shared_ptr<ProgressHUD>> allForView(const View& view);

    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    const std::string& labelText() const { return label_->text(); }
    void setLabelText(std::string text);
    const std::string& detailsLabelText() const { return detailsLabel_->text(); }
    void setDetailsLabelText(std::string text);
    void setLabelFont(Font font) { label_->setFont(std::move(font)); }
    void setDetailsLabelFont(Font font) { detailsLabel_->setFont(std::move(font)); }
    double progress() const { return progress_; }
    void setProgress(double progress);
    const std::shared_ptr<View>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view);
    double margin = 20;
    bool removeFromSuperViewOnHide = true;
    bool dimBackground = false;
    Animation animationType = Animation::Fade;
    std::optional<Color> color;
    std::function<void()> completionBlock;

    void show(bool animated);
    void hide(bool animated);
    /// Hides after `delay` seconds on the clock (at once for 0 or less).
    void hide(bool animated, double delay);
    bool isShown() const { return shown_; }

    void layoutSubviews() override;
    void draw(cairo_t* cairo, Rect rect) const override;

private:
    void finishHiding();

    Mode mode_ = Mode::Indeterminate;
    double progress_ = 0;
    std::shared_ptr<View> panel_;
    std::shared_ptr<ActivityIndicatorView> spinner_;
    LabelPtr label_;
    LabelPtr detailsLabel_;
    std::shared_ptr<View> customView_;
    bool shown_ = false;
    gcd::ScheduledId hideTimer_ = 0;
};

using ProgressHUDPtr = std::shared_ptr<ProgressHUD>;

} // namespace ui
