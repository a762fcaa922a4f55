#pragma once
// What the walk answers a form with. Without the fuzzer's bytes (the recorder's walks, and an input
// whose bytes have run out) it answers as a person filling the form in for the seed account would:
// into each text input the text that fits it (fitting()), and the first picture of a picker shown.
// With bytes, each input gets one of the texts a form must survive, as the bytes choose: the
// fitting one, none, a long one, control characters, or the bytes' own text; a picker shown is
// either answered with a picture or left for the path's next taps, and a star rating either given
// its highest rating or left as it is. The same goes for the apps
// outside the client (OutsideApps): a person has them on the device and sees each through, where
// the bytes may leave them off, make them fail or have the person cancel.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <string>

namespace ui {
class View;
}

namespace fuzz {

class FormAnswers {
public:
    /// The characters of the long text, far past what a form's field shows.
    static constexpr std::size_t kLongCharacters = 1000;
    /// The longest text taken from the bytes.
    static constexpr std::size_t kMaxOwnBytes = 64;

    /// How an outside app ends what it was handed.
    enum class AppAnswer { Done, Failed, Cancelled };

    /// A person's answers, always.
    FormAnswers() = default;
    explicit FormAnswers(FuzzedDataProvider& bytes) : bytes_(&bytes) {}

    /// The text to type into `input`, a text field or text view.
    std::string textFor(const ui::View& input);
    /// Whether a picker in front is answered with a picture.
    bool picksPicture();
    /// Whether a star rating in front is given its highest rating.
    bool ratesHighest();
    /// Whether the outside apps are on the device.
    bool hasOutsideApps();
    /// How the outside app holding what a screen handed it ends it.
    AppAnswer appAnswer();

    /// What a person types into `input` for the seed account: its password into a secure input,
    /// the verification code the service sends ("1234") where a code is asked for, 100 yuan where an
    /// amount is, and the seed account's phone number, which every other form's checks take (a
    /// number, a name, a password, a text of a few characters), elsewhere.
    static std::string fitting(const ui::View& input);

private:
    FuzzedDataProvider* bytes_ = nullptr;
};

} // namespace fuzz
