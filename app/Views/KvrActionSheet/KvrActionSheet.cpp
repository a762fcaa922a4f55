/*
 * Presents a panel of buttons that springs up from the bottom of the screen over a dimmed
 * background. The factories create the sheet and then call `loadUI`, which computes the panel
 * height, builds the rows from the bottom up to match it and starts the opening animation. Both
 * ways out, a row or a tap on the background, go through `DismissBlock`, which slides the panel
 * away, runs the matching callback and then removes the sheet. Rows are told apart by tag, counted
 * from `kCancelTag`, and that numbering is shared by building, selection and recolouring.
 */
#include "Views/KvrActionSheet/KvrActionSheet.h"

#include "ui/Animations.h"
#include "ui/Font.h"
#include "ui/GestureRecognizer.h"
#include "ui/Label.h"
#include "ui/Screen.h"
#include "ui/TextMeasurer.h"

namespace kvr {
namespace {

constexpr double kGapAboveCancel = 8;
constexpr double kImageInset = 8;
constexpr double kTitleFontSize = 12;

ui::Color rowBackground() { return ui::Color::white(1, 0.7); }
ui::Color pressedRowBackground() { return ui::Color::white(1, 0.1); }

void animateBackground(ui::Button& button, const ui::Color& color)
{
    ui::Animations::animate(0.2, [&button, color] { button.setBackgroundColor(color); });
}

} // namespace

std::shared_ptr<KvrActionSheet> KvrActionSheet::initWithCancelButtonTitle(std::string cancelButtonTitle,
                                                                          std::vector<std::string> otherButtonTitles,
                                                                          std::optional<std::string> attachTitle)
{
    auto sheet = std::make_shared<KvrActionSheet>(Passkey{}, std::move(cancelButtonTitle), std::move(otherButtonTitles),
                                                  std::move(attachTitle), nullptr);
    // Building the UI cannot move into the constructor: the rows take a weak pointer through
    // `shared_from_this`, which works only once a shared_ptr owns the sheet.
    sheet->loadUI();
    return sheet;
}

std::shared_ptr<KvrActionSheet> KvrActionSheet::initWithCancelButtonTitle(std::string cancelButtonTitle,
                                                                          std::vector<std::string> otherButtonTitles,
                                                                          ui::ImagePtr titleImage)
{
    // This variant passes no title and the other passes no image, so a sheet has at most one of
    // the two above its rows.
    auto sheet = std::make_shared<KvrActionSheet>(Passkey{}, std::move(cancelButtonTitle), std::move(otherButtonTitles),
                                                  std::nullopt, std::move(titleImage));
    sheet->loadUI();
    return sheet;
}

KvrActionSheet::KvrActionSheet(Passkey, std::string cancelButtonTitle, std::vector<std::string> otherButtonTitles,
                               std::optional<std::string> attachTitle, ui::ImagePtr titleImage)
    : cancelButtonTitle_(std::move(cancelButtonTitle)), otherButtonTitles_(std::move(otherButtonTitles)),
      attachTitle_(std::move(attachTitle)), titleImage_(std::move(titleImage))
{
}

ui::Size KvrActionSheet::markGetAuthenticSize(const std::string& text, const ui::Font& font, ui::Size maxSize)
{
    const ui::Size size = ui::TextMeasurer::shared().measure(text, font, maxSize.width);
    // Caps the measured size. `loadUI` passes a height of 100, so a very long title cannot push
    // the panel higher than that allows.
    return {std::min(size.width, maxSize.width), std::min(size.height, maxSize.height)};
}

bool KvrActionSheet::isBlankString(const std::optional<std::string>& text)
{
    // An absent text, an empty one and one of spaces and tabs count as blank; a line break does
    // not, so "\n" still gets a header.
    return !text || text->find_first_not_of(" \t") == std::string::npos;
}

double KvrActionSheet::panelHeight(double titleHeight) const
{
    // The options, the cancel row and the gap between them. Two options give three rows + 8; a
    // 30-point title adds 30 and one more row height, and a 100-point image adds 116. `loadUI`
    // places rows by subtracting from this total, so a change here must be matched there.
    double height = kRowHeight * static_cast<double>(otherButtonTitles_.size()) + kRowHeight + kGapAboveCancel;
    if (!isBlankString(attachTitle_))
        height += titleHeight + kRowHeight;
    if (titleImage_)
        height += titleImage_->size().height + 2 * kImageInset;
    return height;
}

void KvrActionSheet::loadUI()
{
    const ui::Rect screen = ui::Screen::main().bounds();
    setFrame(screen);
    setBackgroundColor(ui::Color::clearColor());

    // Measured with the same font and the same 10-point side margins as the label in
    // `addTitleHeader`; if either differs, the text wraps differently from the height reserved for
    // it.
    const double titleHeight =
        attachTitle_ ? markGetAuthenticSize(*attachTitle_, ui::Font::systemFont(kTitleFontSize), {screen.width() - 20, 100}).height
                     : 0;
    const double h = panelHeight(titleHeight);
    auto panel = makePanel(h);
    // Added before the rows so that it lies behind them. Without an image it is still an 8-point
    // white strip, which the first row or the title header covers.
    addImageContainer(*panel);
    addSubview(panel);
    bottomView_ = panel;

    panel->addSubview(makeRow({0, h - kRowHeight, screen.width(), kRowHeight}, kCancelTag, cancelButtonTitle_, true));
    // Counting up from the bottom leaves exactly the header's space on top: with a title the first
    // option starts at title height + one row height, with an image at image height + 16, with
    // neither at 0.
    const double firstRow = h - kRowHeight - kGapAboveCancel - kRowHeight * static_cast<double>(otherButtonTitles_.size());
    for (size_t i = 0; i < otherButtonTitles_.size(); ++i) {
        const ui::Rect frame{0, firstRow + kRowHeight * static_cast<double>(i), screen.width(), kRowHeight};
        // The cancel row holds `kCancelTag` itself, so options start one above it: the first
        // option reports index 1, the second 2.
        panel->addSubview(makeRow(frame, kCancelTag + 1 + static_cast<long>(i), otherButtonTitles_[i], false));
    }
    if (!isBlankString(attachTitle_)) {
        addTitleHeader(*panel, titleHeight);
        layoutIfNeeded();
    }
    show(h);
}

std::shared_ptr<ui::View> KvrActionSheet::makePanel(double height)
{
    const ui::Rect screen = ui::Screen::main().bounds();
    // The panel starts with its top edge at the bottom of the screen, out of sight, and `show`
    // moves it up.
    auto panel = std::make_shared<ui::View>(ui::Rect{0, screen.height(), screen.width(), height});
    panel->setBackgroundColor(ui::Color::whiteColor());
    return panel;
}

void KvrActionSheet::addImageContainer(ui::View& panel)
{
    const double width = ui::Screen::main().bounds().width();
    const double imageHeight = titleImage_ ? titleImage_->size().height : 0;
    auto container = std::make_shared<ui::View>(ui::Rect{0, 0, width, imageHeight + kImageInset});
    container->setBackgroundColor(ui::Color::whiteColor());
    // The box takes the image's own height but the screen's width less 16, so filling may crop. On
    // a 320-point screen a 600 x 100 image gets a 304 x 100 box and loses 148 points on either
    // side.
    titleImageView_ = std::make_shared<ui::ImageView>(ui::Rect{kImageInset, kImageInset, width - 2 * kImageInset, imageHeight});
    titleImageView_->setImage(titleImage_);
    titleImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    titleImageView_->setClipsToBounds(true);
    container->addSubview(titleImageView_);
    panel.addSubview(container);
}

void KvrActionSheet::addTitleHeader(ui::View& panel, double titleHeight)
{
    const double width = ui::Screen::main().bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, titleHeight + kRowHeight});
    header->setBackgroundColor(rowBackground());
    auto label = std::make_shared<ui::Label>(ui::Rect{10, 0, width - 20, titleHeight + kRowHeight});
    label->setFont(ui::Font::systemFont(kTitleFontSize));
    label->setTextColor(ui::Color::white(0.5));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setNumberOfLines(0);
    label->setText(*attachTitle_);
    header->addSubview(label);
    panel.addSubview(header);
}

std::shared_ptr<ui::Button> KvrActionSheet::makeRow(ui::Rect frame, long tag, const std::string& title, bool cancel)
{
    auto row = std::make_shared<ui::Button>(frame, cancel ? ui::Button::Type::System : ui::Button::Type::Custom);
    row->setTag(tag);
    row->setTitle(title);
    row->setTitleColor(ui::Color::blackColor());
    row->setBackgroundColor(rowBackground());
    if (cancel) {
        row->setBorderWidth(0.5);
        row->setBorderColor(ui::Color::white(0.898));
    } else {
        row->titleLabel()->setFont(ui::Font::systemFont(15));
        auto separator = std::make_shared<ui::View>(ui::Rect{0, frame.height() - 0.5, frame.width(), 0.5});
        separator->setBackgroundColor(ui::Color::rgb(228, 229, 230));
        row->addSubview(separator);
    }
    // The sheet holds the panel, the panel its rows and the rows these actions, so a strong
    // pointer here would keep the sheet alive for good.
    const auto weakSheet = weakSelf();
    row->addAction(ui::ControlEvent::TouchUpInside, [weakSheet](ui::Control& control) {
        auto& button = static_cast<ui::Button&>(control);
        if (const auto sheet = weakSheet.lock())
            sheet->selectedButtons(button);
        animateBackground(button, pressedRowBackground());
    });
    // The tint follows the finger: pressed while it is on the row, including when it slides back
    // in, and normal again once it slides off.
    row->addAction(ui::ControlEvent::TouchDown | ui::ControlEvent::TouchDragEnter, [](ui::Control& control) {
        animateBackground(static_cast<ui::Button&>(control), pressedRowBackground());
    });
    row->addAction(ui::ControlEvent::TouchDragExit,
                   [](ui::Control& control) { animateBackground(static_cast<ui::Button&>(control), rowBackground()); });
    return row;
}

void KvrActionSheet::show(double h)
{
    const ui::Rect screen = ui::Screen::main().bounds();
    const auto weakSheet = weakSelf();
    // AllowUserInteraction lets a row be chosen while the panel is still moving.
    ui::Animations::animateWithSpring(
        0.3, 0, 0.8, 0, ui::AnimationOption::AllowUserInteraction,
        [this, screen, h] {
            setBackgroundColor(ui::Color::blackColor().withAlpha(0.4));
            // Ten extra points hang below the screen during the spring, so a swing past the
            // resting place shows more panel and not a gap. The completion trims the height back
            // to h.
            if (const auto panel = bottomView())
                panel->setFrame({0, screen.height() - h, screen.width(), h + 10});
        },
        [weakSheet, screen, h](bool) {
            const auto sheet = weakSheet.lock();
            if (!sheet)
                return;
            // Attached only when the opening has ended, so an early tap on the background does not
            // close the sheet. The recogniser belongs to the sheet and therefore holds it weakly.
            sheet->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weakSheet](ui::GestureRecognizer& tap) {
                if (const auto shown = weakSheet.lock())
                    shown->dismiss(tap);
            }));
            if (const auto panel = sheet->bottomView())
                panel->setFrame({0, screen.height() - h, screen.width(), h});
        });
}

void KvrActionSheet::DismissBlock(std::function<void()> block)
{
    const ui::Rect screen = ui::Screen::main().bounds();
    const double n = static_cast<double>(otherButtonTitles_.size());
    // Blocks further taps while the panel slides out; a second one would start another dismissal
    // and run a callback twice.
    setUserInteractionEnabled(false);
    // This strong pointer is kept by the completion, so the sheet survives the animation even if
    // its owner lets go, and the callbacks' weak pointers can still be locked.
    const auto self = weakSelf().lock();
    ui::Animations::animateWithSpring(
        0.4, 0, 0.8, 0, 0,
        [this, screen, n] {
            setBackgroundColor(ui::Color::blackColor().withAlpha(0));
            // Moving the top to the screen's bottom edge is what hides the panel; the height has
            // no part in that. For two options it comes to 101 + 58.5 + 178 = 337.5.
            if (const auto panel = bottomView())
                panel->setFrame({0, screen.height(), screen.width(), 50.5 * n + 58.5 + 178});
        },
        [self, block = std::move(block)](bool) {
            // The callback runs after the slide and before removal, so it still finds the sheet in
            // its parent view.
            if (block)
                block();
            self->removeFromSuperview();
        });
}

void KvrActionSheet::selectedButtons(ui::Button& button)
{
    // Cancel yields 0 and is reported through `selectedButtonIndex` like an option, not through
    // the background block.
    const long index = button.tag() - kCancelTag;
    const auto weakSheet = weakSelf();
    DismissBlock([weakSheet, index] {
        const auto sheet = weakSheet.lock();
        if (sheet && sheet->selectedButtonIndex)
            sheet->selectedButtonIndex(index);
    });
}

void KvrActionSheet::dismiss(ui::GestureRecognizer& recognizer)
{
    const auto panel = bottomView();
    if (!panel)
        return;
    const ui::Point point = recognizer.locationInView(panel.get());
    const ui::Rect screen = ui::Screen::main().bounds();
    // The point is in the panel's coordinates, so the background above it has a negative y. With
    // the panel's top at 360, a touch at 200 becomes -160 and closes the sheet, while one at 400
    // becomes 40 and is ignored. That also covers the title, the image and the gap above cancel.
    if (ui::Rect{0, 0, screen.width(), screen.height()}.contains(point))
        return;
    const auto weakSheet = weakSelf();
    DismissBlock([weakSheet] {
        const auto sheet = weakSheet.lock();
        if (sheet && sheet->tapBackgroundDismissBlock)
            sheet->tapBackgroundDismissBlock();
    });
}

std::weak_ptr<KvrActionSheet> KvrActionSheet::weakSelf()
{
    return std::static_pointer_cast<KvrActionSheet>(shared_from_this());
}

void KvrActionSheet::changeTitleColor(const ui::Color& color, long withIndex)
{
    if (const auto panel = bottomView())
        if (auto* row = dynamic_cast<ui::Button*>(panel->viewWithTag(withIndex + kCancelTag).get()))
            row->setTitleColor(color);
}

} // namespace kvr
