// An event item's page: the item's web page when it is one, and the sign-up button to its form.
#include "ViewControllers/KvrEventViewController/KvrEventViewController.h"

#include "app/ViewControllers/OrderKvrEventViewController/OrderKvrEventFormTest.h"

#include "foundation/Log.h"
#include "support/LogCapture.h"

namespace kvr::test {
namespace {

// Opens an event item's page on a fresh stack for each of four addresses. Two results are checked
// that must not depend on each other: whether the web view is given a request, and that the
// sign-up button pushes the order form for the same item.
class KvrEventViewControllerTest : public OrderKvrEventFormTest {};

TEST_F(KvrEventViewControllerTest, OnlyAWebPageLoadsAndTheButtonAlwaysOpensTheForm)
{
    struct Case {
        std::optional<std::string> url;
        bool loads;
    };
    // Addresses with http and https are loaded. A missing address and a javascript: one make no
    // request, yet the button works for both.
    const Case cases[] = {{"http://127.0.0.1:8035/event/31/item/7", true},
                          {"https://events.kestrova.example/item/7", true},
                          {std::nullopt, false},
                          {"javascript:alert(document.cookie)", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.value_or("<none>"));
        auto item = eventFormItem();
        item->huodong_url = c.url;
        auto page = std::make_shared<KvrEventViewController>(item);
        stack = std::make_shared<ui::NavigationController>(page);
        window = show(stack);
        runUntilIdle();
        EXPECT_EQ(page->title(), "周末开黑");
        EXPECT_EQ(page->webView()->requestedURLs().size(), c.loads ? 1u : 0u);
        ui::Driver().tap(*page->enrollButton());
        runUntilIdle();
        const auto opened = std::dynamic_pointer_cast<OrderKvrEventViewController>(stack->topViewController());
        ASSERT_TRUE(opened);
        // The form must hold the very item the page was made with.
        EXPECT_EQ(opened->orderKvrEventViewModel().kvrEvent(), item);
        EXPECT_EQ(opened->title(), "周末开黑");
    }
}

} // namespace
} // namespace kvr::test
