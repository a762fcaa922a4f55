#include "screen/FormAnswers.h"

#include "screen/SeedAccount.h"

#include "ui/TextField.h"
#include "ui/TextView.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace fuzz {
namespace {

// The smallest sum a withdrawal takes, and one that a top-up or a reward takes as well.
constexpr char kAmount[] = "100";
// Each kind of character a reader of typed text may trip over, in one valid text: C0 controls, an
// escape sequence, tab and line breaks, DEL, a C1 control, a zero-width space, a right-to-left
// override, a byte-order mark, a lone combining mark and a character beyond the basic plane.
constexpr char kControlCharacters[] = "\x01\x1b[31m\t\r\n\x7f\xc2\x85\xe2\x80\x8b\xe2\x80\xae\xef\xbb\xbf\xcc\x81\xf0\x9f\x98\x80";

enum class Kind { Fitting, Empty, Long, Control, Own, kCount };

std::string placeholderOf(const ui::View& input)
{
    if (const auto* field = dynamic_cast<const ui::TextField*>(&input))
        return field->placeholder();
    if (const auto* view = dynamic_cast<const ui::TextView*>(&input))
        return view->placeholder();
    return {};
}

bool mentions(const std::string& text, std::initializer_list<std::string_view> words)
{
    return std::any_of(words.begin(), words.end(), [&text](std::string_view word) { return text.find(word) != std::string::npos; });
}

std::string longText()
{
    std::string text;
    for (std::size_t i = 0; i < FormAnswers::kLongCharacters; ++i)
        text += "长";
    return text;
}

} // namespace

std::string FormAnswers::textFor(const ui::View& input)
{
    if (!bytes_)
        return fitting(input);
    switch (static_cast<Kind>(bytes_->ConsumeIntegralInRange(0, static_cast<int>(Kind::kCount) - 1))) {
    case Kind::Empty:
        return {};
    case Kind::Long:
        return longText();
    case Kind::Control:
        return kControlCharacters;
    case Kind::Own: {
        // What a keyboard types is text: the bytes past ASCII, which need not make UTF-8, are left out.
        auto own = bytes_->ConsumeRandomLengthString(kMaxOwnBytes);
        own.erase(std::remove_if(own.begin(), own.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }), own.end());
        return own;
    }
    default:
        return fitting(input);
    }
}

bool FormAnswers::picksPicture() { return !bytes_ || !bytes_->ConsumeBool(); }

bool FormAnswers::ratesHighest() { return !bytes_ || !bytes_->ConsumeBool(); }

bool FormAnswers::hasOutsideApps() { return !bytes_ || !bytes_->ConsumeBool(); }

FormAnswers::AppAnswer FormAnswers::appAnswer()
{
    return bytes_ ? static_cast<AppAnswer>(bytes_->ConsumeIntegralInRange(0, static_cast<int>(AppAnswer::Cancelled))) : AppAnswer::Done;
}

std::string FormAnswers::fitting(const ui::View& input)
{
    const auto* typed = dynamic_cast<const ui::TextInput*>(&input);
    if (typed && typed->secureTextEntry)
        return kSeedPassword;
    const auto placeholder = placeholderOf(input);
    if (mentions(placeholder, {"验证码", "code", "Code"}))
        return kTextedCode;
    if (mentions(placeholder, {"金额", "元", "提现"}) || (typed && typed->keyboardType == ui::KeyboardType::DecimalPad))
        return kAmount;
    return kSeedMobile;
}

} // namespace fuzz
