// The browser's controls: the toolbar (arrows, counter, action item), the done button, their
// hiding 5 s after they were shown, and the action item's menu or share sheet.
#include "Vender/PvwPhotoBrowser/PvwPhotoBrowser.h"

#include "Resources/LocalizedString.h"

#include "ui/ActivityViewController.h"
#include "ui/Animations.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"

#include <fmt/format.h>

namespace kvr {
namespace {

constexpr double kToolbarHeight = 44;
constexpr double kHideDelay = 5;
constexpr double kFadeDuration = 0.1;
constexpr const char* kArrowLeft = "PvwPhotoBrowser.bundle/images/PvwPhotoBrowser_arrowLeft.png";
constexpr const char* kArrowRight = "PvwPhotoBrowser.bundle/images/PvwPhotoBrowser_arrowRight.png";
constexpr const char* kArrowLeftSelected = "PvwPhotoBrowser.bundle/images/PvwPhotoBrowser_arrowLeftSelected.png";
constexpr const char* kArrowRightSelected = "PvwPhotoBrowser.bundle/images/PvwPhotoBrowser_arrowRightSelected.png";

// An image set on the browser wins; the bundled file is loaded only when none was set.
ui::ImagePtr orNamed(const ui::ImagePtr& image, const char* name) { return image ? image : ui::Image::named(name); }

std::string browserText(std::string_view key) { return localizedStringFromTable(key, kPhotoBrowserTable); }

} // namespace

// A strip along the bottom edge: in a view 480 points high it starts at y = 436. It follows the
// current bounds, so it has to be asked for again after a resize.
ui::Rect PvwPhotoBrowser::frameForToolbar()
{
    const ui::Rect bounds = view()->bounds();
    return {0, bounds.height() - kToolbarHeight, bounds.width(), kToolbarHeight};
}

// The button is 55 wide and starts 75 from the right edge, which leaves a margin of 20: in a view
// 320 wide it spans 245 to 300.
ui::Rect PvwPhotoBrowser::frameForDoneButton() { return {view()->bounds().width() - 75, 30, 55, 26}; }

// Builds an arrow whose second image appears in the disabled state, so updateToolbar switches
// pictures just by enabling or disabling it. The frame takes the size of the normal image and is
// empty when there is none.
std::shared_ptr<ui::Button> PvwPhotoBrowser::customToolbarButtonImage(const ui::ImagePtr& image, const ui::ImagePtr& imageSelected,
                                                                      void (PvwPhotoBrowser::*action)())
{
    auto button = std::make_shared<ui::Button>();
    button->setBackgroundImage(image, ui::ControlState::Normal);
    button->setBackgroundImage(imageSelected, ui::ControlState::Disabled);
    // The browser owns its buttons, so a strong pointer in the tap handler would form a cycle and
    // keep the browser alive. shared_from_this also requires that a shared_ptr already owns the
    // browser, which rules out calling this from the constructor.
    std::weak_ptr<PvwPhotoBrowser> weak = std::static_pointer_cast<PvwPhotoBrowser>(shared_from_this());
    button->addAction(ui::ControlEvent::TouchUpInside, [weak, action](ui::Control&) {
        if (auto self = weak.lock())
            (self.get()->*action)();
    });
    button->setContentMode(ui::ContentMode::Center);
    const ui::Size size = image ? image->size() : ui::Size{};
    button->setFrame({0, 0, size.width, size.height});
    return button;
}

// Creates the controls but attaches none of them: placeControls puts them on screen and does
// nothing until this has run.
void PvwPhotoBrowser::buildControls()
{
    std::weak_ptr<PvwPhotoBrowser> weak = std::static_pointer_cast<PvwPhotoBrowser>(shared_from_this());
    toolbar_ = std::make_shared<ui::Toolbar>(frameForToolbar());
    toolbar_->setBackgroundColor(ui::Color::clearColor());
    toolbar_->setClipsToBounds(true);
    toolbar_->translucent = true;
    toolbar_->setBackgroundImage(std::make_shared<ui::Image>());

    doneButton_ = std::make_shared<ui::Button>(frameForDoneButton());
    doneButton_->setAlpha(1);
    doneButton_->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock())
            self->doneButtonPressed();
    });
    // A custom image replaces the whole drawn look; otherwise the button is a localized title in a
    // translucent rounded box with a thin border.
    if (doneButtonImage) {
        doneButton_->setBackgroundImage(doneButtonImage, ui::ControlState::Normal);
        doneButton_->setContentMode(ui::ContentMode::ScaleAspectFit);
    } else {
        doneButton_->setTitle(browserText("Done"));
        doneButton_->setTitleColor(ui::Color::white(0.9, 0.9), ui::ControlState::Highlighted);
        doneButton_->titleLabel()->setFont(ui::Font::boldSystemFont(11));
        doneButton_->setBackgroundColor(ui::Color::white(0.1, 0.5));
        doneButton_->setCornerRadius(3);
        doneButton_->setBorderColor(ui::Color::white(0.9, 0.9));
        doneButton_->setBorderWidth(1);
    }

    previousButton_ = ui::BarButtonItem::withCustomView(customToolbarButtonImage(
        orNamed(leftArrowImage, kArrowLeft), orNamed(leftArrowSelectedImage, kArrowLeftSelected), &PvwPhotoBrowser::gotoPreviousPage));
    nextButton_ = ui::BarButtonItem::withCustomView(customToolbarButtonImage(
        orNamed(rightArrowImage, kArrowRight), orNamed(rightArrowSelectedImage, kArrowRightSelected), &PvwPhotoBrowser::gotoNextPage));

    counterLabel_ = std::make_shared<ui::Label>(ui::Rect{0, 0, 95, 40});
    counterLabel_->setTextAlignment(ui::TextAlignment::Center);
    counterLabel_->setBackgroundColor(ui::Color::clearColor());
    counterLabel_->setFont(ui::Font::named("Helvetica", 17));
    // The counter follows the browser's background: black text on white, or white text on a clear
    // label.
    if (useWhiteBackgroundColor) {
        counterLabel_->setTextColor(ui::Color::blackColor());
        counterLabel_->setBackgroundColor(ui::Color::whiteColor());
    } else {
        counterLabel_->setTextColor(ui::Color::whiteColor());
    }
    counterButton_ = ui::BarButtonItem::withCustomView(counterLabel_);

    actionButton_ = ui::BarButtonItem::system(ui::BarButtonItem::SystemItem::Action, [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock())
            self->actionButtonPressed();
    });
}

// Rebuilds the item list from scratch on each call, so arrows, counter and action item follow the
// current photo count and display flags.
void PvwPhotoBrowser::placeControls()
{
    if (!toolbar_)
        return;
    if (displayToolbar)
        view()->addSubview(toolbar_);
    else
        toolbar_->removeFromSuperview();
    // Inside a navigation controller the done button is not added.
    if (displayDoneButton && !navigationController())
        view()->addSubview(doneButton_);

    const auto space = [](ui::BarButtonItem::SystemItem kind, double width = 0) {
        auto item = ui::BarButtonItem::system(kind);
        item->width = width;
        return item;
    };
    using Kind = ui::BarButtonItem::SystemItem;
    // A single photo has nowhere to page to, so it gets no arrows even when they are switched on.
    const bool arrows = photos_.size() > 1 && displayArrowButton;
    std::vector<ui::BarButtonItemPtr> items;
    // The fixed space offsets the action item at the other end and so keeps the middle group near
    // the centre. With everything on, the order is fixed space, previous, counter, next, action,
    // with flexible spaces between them.
    if (displayActionButton)
        items.push_back(space(Kind::FixedSpace, 32));
    items.push_back(space(Kind::FlexibleSpace));
    if (arrows)
        items.push_back(previousButton_);
    if (displayCounterLabel) {
        items.push_back(space(Kind::FlexibleSpace));
        items.push_back(counterButton_);
    }
    items.push_back(space(Kind::FlexibleSpace));
    if (arrows)
        items.push_back(nextButton_);
    items.push_back(space(Kind::FlexibleSpace));
    if (displayActionButton)
        items.push_back(actionButton_);
    toolbar_->setItems(std::move(items));
    updateToolbar();
}

// Brings the counter text and both arrows in line with currentPageIndex_. Before buildControls
// there is no label, and the call does nothing.
void PvwPhotoBrowser::updateToolbar()
{
    if (!counterLabel_)
        return;
    const size_t count = photos_.size();
    // Page indexes start at 0 and the text at 1: index 2 of 5 photos reads "3 of 5" in English.
    // With one photo or none the text is empty.
    counterLabel_->setText(count > 1 ? fmt::format("{} {} {}", currentPageIndex_ + 1, browserText("of"), count) : std::string());
    // The item and the button inside it hold separate enabled states. The button has to be
    // switched too, because its disabled state selects the other arrow image.
    const auto enable = [](const ui::BarButtonItemPtr& item, bool enabled) {
        item->setEnabled(enabled);
        if (auto* button = dynamic_cast<ui::Control*>(item->customView().get()))
            button->setEnabled(enabled);
    };
    enable(previousButton_, currentPageIndex_ > 0);
    // Adding 1 on the left instead of subtracting it from count avoids an unsigned wrap when there
    // are no photos.
    enable(nextButton_, currentPageIndex_ + 1 < count);
}

// Scrolls to a page. An index past the end moves nothing but still counts as use of the controls
// and restarts their hide timer.
void PvwPhotoBrowser::jumpToPageAtIndex(size_t index)
{
    if (index < photos_.size()) {
        const ui::Rect page = frameForPageAtIndex(index);
        // The page frame starts kPadding to the right of the scroll position that shows it, hence
        // the subtraction. After an unanimated jump the toolbar is refreshed at once; an animated
        // one leaves it alone here.
        pagingScrollView_->setContentOffset({page.x() - kPadding, 0}, arrowButtonsChangePhotosAnimated);
        if (!arrowButtonsChangePhotosAnimated)
            updateToolbar();
    }
    hideControlsAfterDelay();
}

// On page 0 the subtraction arrives as the largest size_t value, which fails the range check in
// jumpToPageAtIndex, so nothing scrolls.
void PvwPhotoBrowser::gotoPreviousPage() { jumpToPageAtIndex(currentPageIndex_ - 1); }

void PvwPhotoBrowser::gotoNextPage() { jumpToPageAtIndex(currentPageIndex_ + 1); }

// Gathers the views that fade together, including the captions of the pages in visiblePages_. The
// toolbar and done button go in unchecked and are null before buildControls, so callers must test
// each entry.
std::vector<std::shared_ptr<ui::View>> PvwPhotoBrowser::controlViews() const
{
    std::vector<std::shared_ptr<ui::View>> views;
    if (auto* navigation = navigationController())
        views.push_back(navigation->navigationBarPtr());
    views.push_back(toolbar_);
    views.push_back(doneButton_);
    for (const auto& page : visiblePages_) {
        if (page->captionView())
            views.push_back(page->captionView());
    }
    return views;
}

// Fades the controls in or out through their alpha; they stay in the view tree. With permanent set
// no new hide timer starts, so shown controls stay until another call changes them.
void PvwPhotoBrowser::setControlsHidden(bool hidden, bool animated, bool permanent)
{
    // A timer left from an earlier call could otherwise hide controls that have just been shown.
    cancelControlHiding();
    const auto views = controlViews();
    ui::Animations::animate(animated ? kFadeDuration : 0, [&views, hidden] {
        for (const auto& control : views) {
            if (control)
                control->setAlpha(hidden ? 0 : 1);
        }
    });
    // After hiding, this call ends at once because the toolbar's alpha is already 0; a timer
    // starts only when the controls were shown.
    if (!permanent)
        hideControlsAfterDelay();
}

// Starts the countdown afresh, so each use of the controls postpones the hiding: a call 3 s into
// the countdown moves it to 8 s after the first.
void PvwPhotoBrowser::hideControlsAfterDelay()
{
    if (areControlsHidden())
        return;
    cancelControlHiding();
    std::weak_ptr<PvwPhotoBrowser> weak = std::static_pointer_cast<PvwPhotoBrowser>(shared_from_this());
    controlVisibilityTimer_ = gcd::after(kHideDelay, [weak] {
        if (auto self = weak.lock()) {
            // This call has already fired, so its handle is dropped before hideControls, which
            // would otherwise try to cancel it through setControlsHidden.
            self->controlVisibilityTimer_.reset();
            self->hideControls();
        }
    });
}

void PvwPhotoBrowser::cancelControlHiding()
{
    if (controlVisibilityTimer_)
        gcd::MainQueue::shared().cancel(*controlVisibilityTimer_);
    controlVisibilityTimer_.reset();
}

// autoHide is checked when the timer fires, not when it starts, so switching it off during the
// countdown still keeps the controls visible.
void PvwPhotoBrowser::hideControls()
{
    if (autoHide)
        setControlsHidden(true, true, false);
}

// The toolbar's alpha stands for all the controls. A missing toolbar counts as hidden, which keeps
// timers from starting before buildControls.
bool PvwPhotoBrowser::areControlsHidden() const { return !toolbar_ || toolbar_->alpha() == 0; }

// Offers the custom titles as a menu if there are any, otherwise the system-style share sheet with
// the image and its caption. Without a loaded image there is nothing to act on, and the tap is
// ignored.
void PvwPhotoBrowser::actionButtonPressed()
{
    const auto photo = photoAtIndex(currentPageIndex_);
    const auto image = photo ? photo->underlyingImage() : nullptr;
    if (!image)
        return;
    if (!actionButtonTitles.empty()) {
        const auto self = std::static_pointer_cast<PvwPhotoBrowser>(shared_from_this());
        // This pointer shares ownership with the browser while pointing at its ActionSheetDelegate
        // base.
        actionsSheet_ = std::make_shared<ui::ActionSheet>(std::nullopt, std::shared_ptr<ui::ActionSheetDelegate>(self, self.get()),
                                                          browserText("Cancel"), std::nullopt, actionButtonTitles);
        actionsSheet_->showInView(*view());
    } else {
        std::vector<ui::ActivityViewController::Item> items{image};
        if (const auto caption = photo->caption())
            items.emplace_back(*caption);
        activityViewController_ = std::make_shared<ui::ActivityViewController>(std::move(items));
        std::weak_ptr<PvwPhotoBrowser> weak = std::static_pointer_cast<PvwPhotoBrowser>(shared_from_this());
        activityViewController_->completionHandler = [weak](const std::string&, bool) {
            if (auto self = weak.lock()) {
                self->hideControlsAfterDelay();
                self->activityViewController_ = nullptr;
            }
        };
        presentViewController(activityViewController_, true);
    }
    // The controls stay up without a timer while the menu or share sheet is open; closing the
    // share sheet or cancelling the menu starts it again.
    setControlsHidden(false, true, true);
}

// Ignores any sheet other than the one this browser opened.
void PvwPhotoBrowser::didDismissWithButtonIndex(ui::ActionSheet& sheet, long buttonIndex)
{
    if (&sheet != actionsSheet_.get())
        return;
    // This may release the last owner of the sheet, so the sheet parameter must not be used after
    // this line.
    actionsSheet_ = nullptr;
    const bool custom = buttonIndex != 0;  // the cancel button is index 0
    // A custom choice goes to the listener with the current page, and the hide timer is not
    // restarted here. Cancelling, or having no listener, restarts it.
    if (auto listener = delegate.lock(); listener && custom) {
        listener->photoBrowserDidDismissActionSheetWithButtonIndex(*this, buttonIndex, currentPageIndex_);
        return;
    }
    hideControlsAfterDelay();
}

} // namespace kvr
