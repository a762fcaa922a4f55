#include "Views/KvrActionSheet/KvrActionSheet.h"

#include "ui/Label.h"
#include "ui/Screen.h"

namespace kvr {

std::shared_ptr<KvrActionSheet> KvrActionSheet::initWithCancelButtonTitle(std::string cancelButtonTitle,
                                                                          std::vector<std::string> otherButtonTitles,
                                                                          std::optional<std::string> attachTitle)
{
    auto sheet = std::make_shared<KvrActionSheet>(Passkey{}, std::move(cancelButtonTitle), std::move(otherButtonTitles),
                                                  std::move(attachTitle));
    sheet->loadUI();
    return sheet;
}

KvrActionSheet::KvrActionSheet(Passkey, std::string cancelButtonTitle, std::vector<std::string> otherButtonTitles,
                               std::optional<std::string> attachTitle)
    : ui::View(ui::Screen::main().bounds()),
      cancelButtonTitle_(std::move(cancelButtonTitle)),
      otherButtonTitles_(std::move(otherButtonTitles)),
      attachTitle_(std::move(attachTitle))
{
    setBackgroundColor(ui::Color::white(0, 0.4));
}

void KvrActionSheet::loadUI()
{
    const double width = bounds().width();
    const double height = kRowHeight * static_cast<double>(otherButtonTitles_.size()) + kRowHeight + 8;
    auto panel = std::make_shared<ui::View>(ui::Rect{0, bounds().height() - height, width, height});
    panel->setBackgroundColor(ui::Color::white(0.94));
    addSubview(panel);
    std::weak_ptr<KvrActionSheet> weak = std::static_pointer_cast<KvrActionSheet>(shared_from_this());
    const auto addRow = [&](double y, long index, const std::string& title) {
        auto row = std::make_shared<ui::Button>(ui::Rect{0, y, width, kRowHeight - 0.5});
        row->setBackgroundColor(ui::Color::whiteColor());
        row->setTitle(title);
        row->setTitleColor(ui::Color::hex(0x333333));
        row->setTag(kCancelTag + index);
        row->addAction(ui::ControlEvent::TouchUpInside, [weak, index](ui::Control&) {
            if (auto self = weak.lock())
                self->choose(index);
        });
        panel->addSubview(row);
    };
    for (size_t i = 0; i < otherButtonTitles_.size(); ++i)
        addRow(kRowHeight * static_cast<double>(i), static_cast<long>(i) + 1, otherButtonTitles_[i]);
    addRow(height - kRowHeight, 0, cancelButtonTitle_);
}

void KvrActionSheet::choose(long index)
{
    auto keep = shared_from_this();
    if (selectedButtonIndex)
        selectedButtonIndex(index);
    removeFromSuperview();
}

} // namespace kvr
