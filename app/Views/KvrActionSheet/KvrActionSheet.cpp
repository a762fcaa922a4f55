#include "Views/KvrActionSheet/KvrActionSheet.h"

#include "ui/GestureRecognizer.h"
#include "ui/Screen.h"

namespace kvr {

std::shared_ptr<KvrActionSheet> KvrActionSheet::initWithCancelButtonTitle(std::string cancelButtonTitle,
                                                                          std::vector<std::string> otherButtonTitles,
                                                                          std::optional<std::string>)
{
    auto sheet = std::make_shared<KvrActionSheet>();
    sheet->loadUI(cancelButtonTitle, otherButtonTitles);
    return sheet;
}

void KvrActionSheet::loadUI(const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles)
{
    const auto screen = ui::Screen::main().bounds().size;
    setFrame({0, 0, screen.width, screen.height});
    setBackgroundColor(ui::Color::blackColor().withAlpha(0.4));
    const double height = kRowHeight * static_cast<double>(otherButtonTitles.size()) + 58;
    auto panel = std::make_shared<ui::View>(ui::Rect{0, screen.height - height, screen.width, height});
    panel->setBackgroundColor(ui::Color::whiteColor());
    addSubview(panel);
    const auto row = [&](ui::Rect frame, long tag, const std::string& title) {
        auto button = std::make_shared<ui::Button>(frame);
        button->setTag(tag);
        button->setTitle(title);
        button->setTitleColor(ui::Color::blackColor());
        button->setBackgroundColor(ui::Color::whiteColor());
        std::weak_ptr<ui::View> weakSelf = weak_from_this();
        button->addAction(ui::ControlEvent::TouchUpInside, [weakSelf](ui::Control& control) {
            if (auto self = weakSelf.lock())
                static_cast<KvrActionSheet&>(*self).selectedButtons(static_cast<ui::Button&>(control));
        });
        panel->addSubview(button);
    };
    for (size_t i = 0; i < otherButtonTitles.size(); ++i)
        row({0, kRowHeight * static_cast<double>(i), screen.width, kRowHeight - 0.5}, kCancelTag + 1 + static_cast<long>(i), otherButtonTitles[i]);
    row({0, height - kRowHeight, screen.width, kRowHeight}, kCancelTag, cancelButtonTitle);
    std::weak_ptr<ui::View> weakSelf = weak_from_this();
    addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weakSelf](ui::GestureRecognizer&) {
        if (auto self = weakSelf.lock())
            self->removeFromSuperview();
    }));
}

void KvrActionSheet::selectedButtons(ui::Button& button)
{
    const long index = button.tag() - kCancelTag;
    const auto keep = shared_from_this();
    removeFromSuperview();
    if (selectedButtonIndex)
        selectedButtonIndex(index);
}

} // namespace kvr
