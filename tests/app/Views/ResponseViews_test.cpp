// The notice dialog and the response window's bar with its bubble.
#include "app/AppTest.h"

#include "KvrNestUtility.h"
#include "Views/CancelOrderConfirmView/CancelOrderConfirmView.h"
#include "Views/KvrSelectGodProgressView/KvrSelectGodProgressView.h"

#include "ui/Driver.h"
#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Gives each test a window and the fixed text measurer; the measurer is in place before any bubble
// or dialog is built, so their text sizes do not depend on real fonts.
class ResponseViewsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        window = show(std::make_shared<ui::ViewController>());
    }

    std::shared_ptr<ui::Window> window;
};

/// Texts by their own name, for a data source that answers in a test's way.
class Texts final : public KvrProgressPopUpViewDataSource {
public:
    // Must be set before the bar can ask for a text, since calling an empty std::function throws.
    std::function<std::optional<std::string>(float)> text;
    bool preCalculate = false;
    std::optional<std::string> progressView(KvrSelectGodProgressView&, float progress) override { return text(progress); }
    bool progressViewShouldPreCalculatePopUpViewSize(KvrSelectGodProgressView&) override { return preCalculate; }
};

TEST_F(ResponseViewsTest, TheBubbleSitsAtTheEndOfTheFilledPartInsideTheBar)
{
    auto bar = std::make_shared<KvrSelectGodProgressView>(ui::Rect{{0, 64}, {375, 2}});
    window->addSubview(bar);
    auto texts = std::make_shared<Texts>();
    texts->text = [](float) { return std::optional<std::string>("abcd"); };
    bar->setDataSource(texts);
    const auto& bubble = *bar->kvrSelectGodProgressViewPopUpView();
    const auto size = bubble.popUpSizeForString("abcd");
    struct Case {
        double progress;
        double left;
        double shift;
    };
    // The bubble is centred on the end of the filled part but kept inside the 375 points. At 0 its
    // left edge would be at minus half its width, so it is held at 0 and the arrow moves left by
    // that half; at 1 the same happens mirrored, and at 0.5 the centre is 187.5 and no shift is
    // needed.
    for (const auto& c : {Case{0, 0, -size.width / 2}, Case{0.5, 187.5 - size.width / 2, 0},
                          Case{1, 375 - size.width, size.width / 2}}) {
        bar->setProgress(c.progress, false);
        bar->layoutIfNeeded();
        EXPECT_DOUBLE_EQ(bubble.frame().minX(), c.left) << c.progress;
        EXPECT_DOUBLE_EQ(bubble.frame().minY(), 0) << c.progress;
        EXPECT_DOUBLE_EQ(bubble.arrowCenterOffset(), c.shift) << c.progress;
        EXPECT_EQ(bubble.frame().size, size);
        EXPECT_EQ(bubble.text(), "abcd");
    }
}

TEST_F(ResponseViewsTest, WithoutATextTheBubbleShowsThePercentAndAnEmptyTextShowsQuestionMarks)
{
    auto bar = std::make_shared<KvrSelectGodProgressView>(ui::Rect{{0, 64}, {375, 2}});
    window->addSubview(bar);
    auto texts = std::make_shared<Texts>();
    texts->text = [](float) { return std::nullopt; };
    bar->setDataSource(texts);
    bar->setProgress(0.5, false);
    bar->layoutIfNeeded();
    const auto& bubble = *bar->kvrSelectGodProgressViewPopUpView();
    EXPECT_EQ(bubble.text(), "50%");
    // With no text from the source, the bubble falls back to its default size as well as to the
    // percent.
    EXPECT_EQ(bar->popUpViewSize(), bar->defaultPopUpViewSize());

    // An empty string is an answer, unlike nullopt, and so gets the placeholder text instead of
    // the percent.
    texts->text = [](float) { return std::optional<std::string>(""); };
    bar->setProgress(0.25, false);
    bar->layoutIfNeeded();
    EXPECT_EQ(bubble.text(), KvrSelectGodProgressView::kEmptyText);

    // The bar does not keep its source alive. Had it done so, the last lambda would still answer
    // with an empty text and the bubble would show the placeholder, not 75%.
    texts.reset(); // the data source went away
    bar->setProgress(0.75, false);
    bar->layoutIfNeeded();
    EXPECT_EQ(bubble.text(), "75%");
}

TEST_F(ResponseViewsTest, ThePreCalculatedBubbleFitsTheWidestText)
{
    auto bar = std::make_shared<KvrSelectGodProgressView>(ui::Rect{{0, 64}, {375, 2}});
    auto texts = std::make_shared<Texts>();
    texts->preCalculate = true;
    // Only progress above 0.9 gives the wide text, so the bar has to ask near the end of its range
    // to find the right size, and no progress has been set here.
    texts->text = [](float progress) { return std::optional<std::string>(progress > 0.9F ? "wide text" : "x"); };
    bar->setDataSource(texts);
    EXPECT_EQ(bar->popUpViewSize(), bar->kvrSelectGodProgressViewPopUpView()->popUpSizeForString("wide text"));
}

TEST_F(ResponseViewsTest, EveryTapClosesTheDialogAndOnlyTheConfirmButtonConfirms)
{
    struct Case {
        const char* name;
        std::function<ui::View&(CancelOrderConfirmView&)> target;
        std::vector<std::string> calls;
    };
    // Each lambda names its return type because deduction would drop the reference and try to
    // return a copy of the view.
    const std::vector<Case> cases{
        {"confirm", [](CancelOrderConfirmView& d) -> ui::View& { return *d.confirmButton(); }, {"confirm"}},
        {"cancel", [](CancelOrderConfirmView& d) -> ui::View& { return *d.cancelButton(); }, {"cancel"}},
        {"backdrop",
         [](CancelOrderConfirmView& d) -> ui::View& {
             // A spot of the backdrop away from the card.
             auto corner = std::make_shared<ui::View>(ui::Rect{{0, 0}, {20, 20}});
             // The dialog holds the corner as a subview, so the returned reference stays valid
             // after the local pointer is gone.
             d.addSubview(corner);
             return *corner;
         },
         {"cancel"}},
        {"card text", [](CancelOrderConfirmView& d) -> ui::View& { return *d.descriptionLabel0(); }, {"cancel"}},
    };
    for (const auto& c : cases) {
        // Fresh for each case and captured by reference in both handlers, so a tap that ran both
        // would show up as two entries.
        std::vector<std::string> calls;
        auto dialog = CancelOrderConfirmView::initWithTitle(
            "取消承担风险", CancelOrderConfirmView::greyThenTheme("多次取消下单会", "导致无法发布下单"),
            CancelOrderConfirmView::greyThenTheme("a", "b"), "暂不取消", "确认取消",
            [&](ui::Button&) { calls.push_back("confirm"); }, [&](ui::Button&) { calls.push_back("cancel"); });
        KvrNestUtility::showKvrActionSheet(dialog);
        runUntilIdle();
        // Stops if the dialog was not attached, since a tap on it would then prove nothing.
        ASSERT_EQ(dialog->superview(), window.get()) << c.name;
        ui::Driver().tap(c.target(*dialog));
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_FALSE(dialog->superview()) << c.name;
    }

    auto one = CancelOrderConfirmView::initWithDescription0(CancelOrderConfirmView::greyThenTheme("封禁中", ""),
                                                            ui::AttributedString("请联系客服"), "确认", nullptr);
    KvrNestUtility::showKvrActionSheet(one);
    runUntilIdle();
    EXPECT_FALSE(one->hasCancelButton());
    EXPECT_EQ(one->containerView()->frame().size, (ui::Size{CancelOrderConfirmView::kCardWidth, CancelOrderConfirmView::kOneButtonCardHeight}));
    // The handler is null here, and the tap must still close the dialog.
    ui::Driver().tap(*one->confirmButton());
    EXPECT_FALSE(one->superview());
}

TEST_F(ResponseViewsTest, TheTwoPartsAreColouredByTheirPlaceInTheJoinedText)
{
    // "导致" occurs in both parts: only its place after the first part is in the theme colour.
    const auto text = CancelOrderConfirmView::greyThenTheme("会导致", "导致无法");
    // Has to stop the test on failure, because both runs are indexed below.
    ASSERT_EQ(text.runs.size(), 2u);
    EXPECT_EQ(text.string(), "会导致导致无法");
    EXPECT_EQ(text.runs[0].text, "会导致");
    EXPECT_EQ(text.runs[0].color, ui::Color::white(0.608));
    EXPECT_EQ(text.runs[1].text, "导致无法");
    EXPECT_EQ(text.runs[1].color, ui::Color::rgb(0, 185, 239));
}

} // namespace
} // namespace kvr::test
