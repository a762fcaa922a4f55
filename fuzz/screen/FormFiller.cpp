#include "screen/FormFiller.h"

#include "Views/RtStarRating/RtStarRating.h"

#include "foundation/Files.h"
#include "media/PhotoLibrary.h"
#include "ui/Application.h"
#include "ui/Color.h"
#include "ui/Image.h"
#include "ui/ImagePickerController.h"
#include "ui/TextInput.h"

#include <algorithm>
#include <cstdio>

namespace fuzz {
namespace {

// A photo of the library stand-in's size class, small enough to compress and upload quickly.
constexpr ui::Size kPictureSize{200, 200};
// A person types a text this long key by key, and pastes a longer one.
constexpr std::size_t kMostTypedBytes = 64;

bool takesTyping(const ui::View& view)
{
    return dynamic_cast<const ui::TextInput*>(&view) && view.isUserInteractionEnabled() && view.canBecomeFirstResponder();
}

/// Whether the return key of `input` sends what it holds (a search, a message) rather than ending
/// a line or the editing.
bool sendsOnReturn(const ui::View& input)
{
    using ui::ReturnKeyType;
    const auto key = dynamic_cast<const ui::TextInput&>(input).returnKeyType;
    return key == ReturnKeyType::Go || key == ReturnKeyType::Search || key == ReturnKeyType::Send || key == ReturnKeyType::Join;
}

ui::ImagePtr picture() { return ui::Image::filled(ui::Color{0.36, 0.62, 0.85, 1}, kPictureSize); }

} // namespace

void FormFiller::stockPhotoLibrary()
{
    static const std::string jpeg = picture()->jpegData(0.9);
    const auto folder = media::PhotoLibrary::rootFolder() / media::PhotoLibrary::kSavedPhotosFolder;
    if (!ns::Files::makePrivateFolder(folder) || !ns::Files::writeAtomically(folder / "IMG_walk.jpg", jpeg))
        std::fprintf(stderr, "screen_fuzz: the photo library cannot be stocked\n");
}

bool FormFiller::isEditableRating(const ui::View& view)
{
    const auto* rating = dynamic_cast<const kvr::RtStarRating*>(&view);
    return rating && rating->editable && rating->isUserInteractionEnabled();
}

void FormFiller::rateHighest(kvr::RtStarRating& rating)
{
    const ui::Touches lastStar{{rating.convertPoint({rating.bounds().width() - 1, rating.bounds().height() / 2}, nullptr)}};
    rating.touchesBegan(lastStar);
    rating.touchesEnded(lastStar);
    driver_.settle();
}

void FormFiller::fillIn()
{
    const auto ratings = driver_.visibleInReadingOrder([this](const ui::View& view) { return isEditableRating(view) && inFront_(view) && !filled(view); });
    for (const auto& rating : ratings) {
        if (answers_.ratesHighest())
            rateHighest(static_cast<kvr::RtStarRating&>(*rating));
        filled_.push_back(rating);
    }
    const auto inputs = driver_.visibleInReadingOrder([this](const ui::View& view) { return takesTyping(view) && inFront_(view) && !filled(view); });
    std::shared_ptr<ui::View> last;
    for (const auto& input : inputs) {
        enter(*input, answers_.textFor(*input));
        filled_.push_back(input);
        last = input;
    }
    if (!last)
        return;
    if (sendsOnReturn(*last))
        driver_.pressReturn(*last);
    if (last->isFirstResponder())
        last->resignFirstResponder();
    driver_.settle();
}

bool FormFiller::filled(const ui::View& input) const
{
    return std::any_of(filled_.begin(), filled_.end(), [&input](const auto& done) { return done.lock().get() == &input; });
}

void FormFiller::enter(ui::View& input, const std::string& text)
{
    // Editing begins as the input is tapped (a hint the input shows as its text goes then), and
    // what it held gives way to the answer. An input that refuses to begin takes no typing: its
    // screen opens an editor of its own instead, which a tap of the walk may open; it is closed.
    auto* const front = ui::currentViewController();
    input.becomeFirstResponder();
    if (!input.isFirstResponder()) {
        driver_.settle();
        if (ui::currentViewController() != front)
            driver_.goBack();
        return;
    }
    driver_.clearText(input);
    if (text.size() <= kMostTypedBytes) {
        driver_.type(input, text);
        return;
    }
    dynamic_cast<ui::TextInput&>(input).insertText(text);
    driver_.settle();
}

bool FormFiller::answerPicker()
{
    auto* picker = dynamic_cast<ui::ImagePickerController*>(ui::currentViewController());
    if (!picker || !answers_.picksPicture())
        return false;
    picker->takePicture(picture());
    driver_.settle();
    return true;
}

} // namespace fuzz
