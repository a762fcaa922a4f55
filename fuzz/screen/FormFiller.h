#pragma once
// Fills in the form in front before each tap of the walk, as a person does before pressing its
// button: touches the last star of each star rating in front that takes one (the highest rating;
// a rating form shows its comment and its button once rated), and puts a text (FormAnswers) in
// place of what each text field and text view in front that takes typing holds, once in a walk (a
// long text is pasted whole, as a person puts one in: the input's delegate hears one change, which
// a length limit may refuse), presses the return key of the last input filled when it sends (a
// search, a message) and puts the keyboard away; and answers an image picker come up in front
// with a picture of the harness's photo library stand-in, as a person choosing one does. The
// client's own album pickers read the device's photo library, which holds one such picture.
#include "screen/FormAnswers.h"

#include "ui/Driver.h"

#include <functional>
#include <memory>
#include <vector>

namespace kvr {
class RtStarRating;
}

namespace fuzz {

class FormFiller {
public:
    /// Whether a view is on the screen the walk is on.
    using InFront = std::function<bool(const ui::View&)>;

    FormFiller(ui::Driver& driver, FormAnswers answers, InFront inFront)
        : driver_(driver), answers_(answers), inFront_(std::move(inFront))
    {
    }

    /// Puts the picture into the saved photos of the device's photo library.
    static void stockPhotoLibrary();
    /// Whether `view` is a star rating a finger can change.
    static bool isEditableRating(const ui::View& view);

    /// Touches the last star of `rating` and lifts the finger: the highest rating.
    void rateHighest(kvr::RtStarRating& rating);

    /// Fills in the inputs in front not filled in before.
    void fillIn();
    /// Picks a picture when an image picker is in front; whether it did.
    bool answerPicker();

private:
    bool filled(const ui::View& input) const;
    void enter(ui::View& input, const std::string& text);

    ui::Driver& driver_;
    FormAnswers answers_;
    InFront inFront_;
    std::vector<std::weak_ptr<ui::View>> filled_;
};

} // namespace fuzz
