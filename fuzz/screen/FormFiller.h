#pragma once
// Fills in the form in front before each tap of the walk, as a person does before pressing its
// button: types a text (FormAnswers) into every empty text field and text view in front that takes
// typing (a long text is pasted whole, as a person puts one in: the input's delegate hears one
// change, which a length limit may refuse), presses the return key of the last input filled when
// it sends (a search, a message) and puts the keyboard away; and answers an image picker come up in
// front with a picture of the harness's photo library stand-in, as a person choosing one does.
#include "screen/FormAnswers.h"

#include "ui/Driver.h"

#include <functional>

namespace fuzz {

class FormFiller {
public:
    /// Whether a view is on the screen the walk is on.
    using InFront = std::function<bool(const ui::View&)>;

    FormFiller(ui::Driver& driver, FormAnswers answers, InFront inFront)
        : driver_(driver), answers_(answers), inFront_(std::move(inFront))
    {
    }

    /// Types into the empty inputs in front; how many were filled.
    std::size_t fillIn();
    /// Picks a picture when an image picker is in front; whether it did.
    bool answerPicker();

private:
    void enter(ui::View& input, const std::string& text);

    ui::Driver& driver_;
    FormAnswers answers_;
    InFront inFront_;
};

} // namespace fuzz
