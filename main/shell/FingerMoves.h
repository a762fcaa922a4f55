#pragma once
// The shell's moves of a finger on the screen, through the driver:
//
//     tap <text or label>       the view showing that text (blanks around it aside) or labelled
//                               so, the one a finger reaches; refused with the driver's reason
//                               when it is covered (naming what covers it), hidden, disabled or
//                               off the screen
//     tap [<picture>][#<n>]     the n-th view (from 1, top to bottom, then left to right) showing
//                               that picture: an image, a button's image or background ("[image]"
//                               for a picture without a name)
//     tap <x>,<y>               whatever is in front at that point of the screen
//     tap <title>               the delete button a swipe showed on a row
//     scroll down|up|end|<dx>,<dy>   drags the front-most list that moves that way by a page, to
//                               its end (its load-more footer loads) or by those points
//     swipe <row> | <section>.<row>  swipes the row of the table on screen to show its delete button
//     wheel [<n>] <text>        turns wheel n (0 when not given) to the row showing the text; the
//                               wheels of the pickers on screen are counted in reading order
// Each refuses with one line saying why when nothing on screen matches.
#include "shell/Outcome.h"

#include "ui/Driver.h"

#include <string>

namespace ui {
class ScrollView;
}

namespace kvr::shell {

class FingerMoves {
public:
    explicit FingerMoves(ui::Driver& driver) : driver_(driver) {}

    Outcome tap(const std::string& target);
    Outcome scroll(const std::string& arguments);
    Outcome swipe(const std::string& position);
    Outcome wheel(const std::string& arguments);

private:
    Outcome tapView(ui::View& view, const std::string& target);
    /// "[<picture>]" or "[<picture>]#<n>": nothing when the target is not written so.
    std::optional<Outcome> tapPicture(const std::string& target);
    /// "<x>,<y>": nothing when the target is not written so.
    std::optional<Outcome> tapPoint(const std::string& target);

    ui::Driver& driver_;
};

} // namespace kvr::shell
