/*
 * Builds a tag button in one pass, with title colours and pictures registered for both the normal
 * and the selected state, so that setSelected alone switches the look.
 */
#include "Views/RateTagView/RateTagButton.h"

#include "KvrNestUtility.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

namespace kvr {
namespace {

constexpr double kRateTagFontSize = 13;
/// The stretchable caps of the tag pictures.
constexpr ui::EdgeInsets kRateTagCaps{1, 10, 0, 0};

} // namespace

RateTagButton::RateTagButton(const std::string& title) { initUI(title); }

void RateTagButton::initUI(const std::string& title)
{
    const auto font = ui::Font::systemFont(kRateTagFontSize);
    // The text is measured without its two leading spaces, which use up part of the extra 20: a
    // text 40 wide gives a button 60 wide.
    setFrame({0, 0, KvrNestUtility::widthForString(title, font) + 20, kHeight});
    titleLabel()->setFont(font);
    setTitle("  " + title);
    setTitleColor(zv::toColor("4a4a4a"));
    setTitleColor(ui::Color::whiteColor(), ui::ControlState::Selected);
    setBackgroundImage(ui::Image::named("rateTagNormal")->resizable(kRateTagCaps));
    setBackgroundImage(ui::Image::named("rateTagSelected")->resizable(kRateTagCaps), ui::ControlState::Selected);
}

} // namespace kvr
