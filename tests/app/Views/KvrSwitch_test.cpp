/*
 * Checks a sliding switch from the outside: its frames, its value and the order in which it tells
 * others of a change. Each test builds its control through grabSwitch, which sends both the switch
 * block and the ValueChanged action into one events list, so the list shows who was told and in
 * what order. Changes come in through setOn or through a gesture recogniser moved by hand. An
 * animated change finishes only when advance moves the clock, so the tests read what holds at once
 * before that call and what holds at the end after it.
 */
#include "Views/KvrSwitch/KvrSwitch.h"

#include "support/UiTest.h"

#include "ui/GestureRecognizer.h"

namespace kvr::test {
namespace {

class KvrSwitchTest : public UiTest {
protected:
    // The callbacks keep a pointer to the fixture, so the control must not outlive the test that
    // asked for it.
    std::shared_ptr<KvrSwitch> grabSwitch()
    {
        auto control = KvrSwitch::initWithFrame({10, 10, 60, 24}, ui::Color::rgb(0, 185, 239), ui::Color::whiteColor(),
                                                ui::Font::systemFont(12), 23);
        control->setSwitchBlock([this](bool on) { events.push_back(on ? "block on" : "block off"); });
        control->addAction(ui::ControlEvent::ValueChanged, [this](ui::Control&) { events.emplace_back("changed"); });
        control->layoutIfNeeded();
        return control;
    }

    template <typename Recognizer>
    static Recognizer& recognizer(KvrSwitch& control)
    {
        // The first recogniser whose dynamic type fits wins. The reference points into the
        // control's own list and is good only while the control lives; a missing recogniser
        // throws, which fails the test instead of dereferencing null.
        for (const auto& candidate : control.gestureRecognizers())
            if (auto* found = dynamic_cast<Recognizer*>(candidate.get()))
                return *found;
        throw std::logic_error("no such recogniser");
    }

    std::vector<std::string> events;
};

TEST_F(KvrSwitchTest, FramesFollowTheSizeRule)
{
    const auto control = grabSwitch();
    // Width has a floor of 40 and height is held within 20 to 80, while the origin stays as given:
    // 34x16 grows to 40x20, 100x100 loses only height, and 60x24 passes unchanged.
    for (const auto& [given, expected] : {std::pair{ui::Rect{5, 6, 34, 16}, ui::Rect{5, 6, 40, 20}},
                                          std::pair{ui::Rect{5, 6, 100, 100}, ui::Rect{5, 6, 100, 80}},
                                          std::pair{ui::Rect{5, 6, 60, 24}, ui::Rect{5, 6, 60, 24}}}) {
        control->setFrame(given);
        EXPECT_EQ(control->frame(), expected);
    }
    // The same rule has to hold when the size arrives through the bounds.
    control->setBounds({0, 0, 10, 100});
    EXPECT_EQ(control->bounds().size, (ui::Size{40, 80}));
}

TEST_F(KvrSwitchTest, KnobAndLabelsSitByTheRadius)
{
    const auto control = grabSwitch();
    EXPECT_EQ(control->knobView()->frame(), (ui::Rect{0.5, 0.5, 23, 23}));
    EXPECT_EQ(control->offContentView()->frame(), (ui::Rect{0, 0, 60, 24}));
    EXPECT_EQ(control->onContentView()->frame(), (ui::Rect{-60, 0, 60, 24}));
    // The label is 20 high in a 24 high switch, so its corners meet the rounded end where a circle
    // of radius 12 is 10 from its middle: 144 - 100 = 44 under the root. The root is taken as a
    // float, whose last digits differ from a double's.
    const double x0 = 0.5 + 12 - static_cast<double>(std::sqrt(44.0F));
    EXPECT_NEAR(x0, 5.87, 0.01);
    EXPECT_EQ(control->onLabel()->frame(), (ui::Rect{x0, 2, 60 - x0 - 24, 20}));
    EXPECT_NEAR(control->onLabel()->frame().width(), 30.13, 0.01);
    EXPECT_DOUBLE_EQ(control->offLabel()->frame().x(), 24);
    EXPECT_NEAR(control->offLabel()->frame().width(), 30.13, 0.01);
    control->setOn(true);
    // The knob keeps its 0.5 margin on the other side: 60 - 0.5 - 23 = 36.5.
    EXPECT_EQ(control->knobView()->frame(), (ui::Rect{36.5, 0.5, 23, 23}));
}

TEST_F(KvrSwitchTest, ChangesRunTheBlockThenTheEventAndTheSameValueNothing)
{
    const auto control = grabSwitch();
    control->setOn(false, true);
    EXPECT_TRUE(events.empty());

    control->setOn(true, true);
    EXPECT_EQ(events, (std::vector<std::string>{"block on", "changed"}));
    EXPECT_DOUBLE_EQ(control->knobView()->frame().x(), 36.5);
    EXPECT_EQ(control->onContentView()->frame().x(), -60);  // the faces change at the end of the move
    advance(0.25);
    EXPECT_EQ(control->onContentView()->frame().x(), 0);
    EXPECT_EQ(control->offContentView()->frame().y(), 60);
}

TEST_F(KvrSwitchTest, TapFlipsAtOncePanFlipsAnimatedWhateverTheDirection)
{
    const auto control = grabSwitch();
    recognizer<ui::TapGestureRecognizer>(*control).recognize();
    EXPECT_TRUE(control->isOn());
    EXPECT_EQ(control->onContentView()->frame().x(), 0);

    auto& pan = recognizer<ui::PanGestureRecognizer>(*control);
    pan.moveTo(ui::GestureRecognizer::State::Began);
    // The held knob grows by 6 towards the middle and keeps its outer edge: 30.5 + 29 is 59.5, the
    // same as 36.5 + 23.
    EXPECT_EQ(control->knobView()->frame(), (ui::Rect{30.5, 0.5, 29, 23}));
    pan.setTranslation({20, 0});  // towards the side it is on already
    pan.moveTo(ui::GestureRecognizer::State::Changed);
    pan.moveTo(ui::GestureRecognizer::State::Ended);
    EXPECT_FALSE(control->isOn());
    EXPECT_EQ(control->knobView()->frame(), (ui::Rect{0.5, 0.5, 23, 23}));
    advance(0.25);
    EXPECT_EQ(control->offContentView()->frame(), (ui::Rect{0, 0, 60, 24}));

    // A cancelled pan only undoes the stretch. The value stays, and the events list below gains
    // nothing from it.
    pan.moveTo(ui::GestureRecognizer::State::Began);
    EXPECT_EQ(control->knobView()->frame().width(), 29);
    pan.moveTo(ui::GestureRecognizer::State::Cancelled);
    EXPECT_FALSE(control->isOn());
    EXPECT_EQ(control->knobView()->frame(), (ui::Rect{0.5, 0.5, 23, 23}));
    EXPECT_EQ(events, (std::vector<std::string>{"block on", "changed", "block off", "changed"}));
}

TEST_F(KvrSwitchTest, TextsAndColoursReachTheirFaces)
{
    const auto control = grabSwitch();
    control->setOnText("抢单");
    control->setOffText("停抢");
    control->setTintColor(ui::Color::white(0.608));
    control->setThumbTintColor(ui::Color::redColor());
    EXPECT_EQ(control->onLabel()->text(), "抢单");
    EXPECT_EQ(control->offLabel()->text(), "停抢");
    // The tint paints the off face's background and leaves the off label's own text colour alone.
    EXPECT_EQ(control->offContentView()->backgroundColor(), ui::Color::white(0.608));
    EXPECT_EQ(control->knobView()->backgroundColor(), ui::Color::redColor());
    EXPECT_EQ(control->offLabel()->textColor(), ui::Color::fromHexString("c6c6c6"));
}

} // namespace
} // namespace kvr::test
