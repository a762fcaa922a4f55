/*
 * Builds a row of catalog tabs with separators and a send button, and reports tab taps to a weakly
 * held delegate. The constructor creates the controls and fixes their sizes, while
 * layoutSubviews() only moves them. A position in tabs_ is also the position in seps_ and in the
 * catalog list, and that index is what the delegate receives. The send button gets no action here;
 * it is reachable through sendButton().
 */
#include "ZazInputEmoticonTabView.h"

#include "Vender/CloudMessage/ZazKit/Category/UIImage+Zaz.h"

namespace kvr {
namespace {

const ui::Color kEmoticonTabSeparatorColor = ui::Color::rgb(138, 142, 147);

} // namespace

ZazInputEmoticonTabView::ZazInputEmoticonTabView(ui::Rect frame, std::vector<ZazInputEmoticonCatalogPtr> catalogs)
    : ui::View({0, 0, frame.width(), kHeight}), emoticonCatalogs_(std::move(catalogs)),
      sendButton_(std::make_shared<ui::Button>(ui::Button::Type::Custom))
{
    // The catalogs must not be null, as each is dereferenced for its pictures.
    for (const auto& catalog : emoticonCatalogs_) {
        auto tab = std::make_shared<ui::Button>(ui::Button::Type::Custom);
        tab->setImage(zazimage::zaz_fetchImage(catalog->icon), ui::ControlState::Normal);
        const auto pressed = zazimage::zaz_fetchImage(catalog->iconPressed);
        tab->setImage(pressed, ui::ControlState::Highlighted);
        tab->setImage(pressed, ui::ControlState::Selected);
        tab->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control& control) { onTouchTab(control); });
        // layoutSubviews() keeps this size and changes only the origin.
        tab->sizeToFit();
        addSubview(tab);
        tabs_.push_back(std::move(tab));

        auto sep = std::make_shared<ui::View>(ui::Rect{0, 0, 0.5, kHeight});
        sep->setBackgroundColor(kEmoticonTabSeparatorColor);
        addSubview(sep);
        // One separator is added for each tab, because layoutSubviews() reads seps_ with the tab's
        // index.
        seps_.push_back(std::move(sep));
    }
    sendButton_->setTitle("发送", ui::ControlState::Normal);
    sendButton_->titleLabel()->setFont(ui::Font::systemFont(13));
    sendButton_->setBackgroundColor(ui::Color::rgb(0, 121, 255));
    sendButton_->setFrame({0, 0, 50, kHeight});
    addSubview(sendButton_);

    auto topLine = std::make_shared<ui::View>(ui::Rect{0, 0, bounds().width(), 0.5});
    topLine->setBackgroundColor(kEmoticonTabSeparatorColor);
    topLine->setAutoresizingMask(ui::Autoresizing::FlexibleWidth);
    addSubview(topLine);
}

// Does not call the delegate, so code that follows the page scroll can mark a tab without setting
// off a tab change.
void ZazInputEmoticonTabView::selectTabIndex(long index)
{
    for (size_t tab = 0; tab < tabs_.size(); ++tab)
        tabs_[tab]->setSelected(static_cast<long>(tab) == index);
}

// The tapped tab is recognised by address. It is marked selected before the delegate is told, so
// the delegate already sees the new selection and may change it.
void ZazInputEmoticonTabView::onTouchTab(const ui::Control& tab)
{
    for (size_t index = 0; index < tabs_.size(); ++index) {
        if (tabs_[index].get() != &tab)
            continue;
        selectTabIndex(static_cast<long>(index));
        if (const auto delegate = delegate_.lock())
            delegate->tabView(*this, static_cast<long>(index));
        return;
    }
}

void ZazInputEmoticonTabView::layoutSubviews()
{
    ui::View::layoutSubviews();
    // Each separator sits 10 points after its tab and the next tab 10 points after the separator.
    // With a first tab 30 wide, the tab spans 10 to 40, the separator starts at 50 and the second
    // tab at 60.5.
    double x = 10;
    for (size_t index = 0; index < tabs_.size(); ++index) {
        auto frame = tabs_[index]->frame();
        frame.origin = {x, bounds().height() / 2 - frame.height() / 2};
        tabs_[index]->setFrame(frame);
        auto sep = seps_[index]->frame();
        sep.origin.x = frame.maxX() + 10;
        seps_[index]->setFrame(sep);
        x = sep.maxX() + 10;
    }
    auto send = sendButton_->frame();
    send.origin = {bounds().width() - send.width(), 0};
    sendButton_->setFrame(send);
}

} // namespace kvr
