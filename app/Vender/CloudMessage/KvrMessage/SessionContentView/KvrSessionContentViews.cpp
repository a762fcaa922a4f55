/*
 * Registers a factory for each custom message view under a class name, so that the chat kit can
 * make a view from the text alone.
 */
#include "KvrSessionContentViews.h"

#include "KvrRedEnvelopeContentView.h"
#include "KvrUserCardContentView.h"
#include "ZIZESessionCoverContentView.h"
#include "ZIZESessionSnapchatContentView.h"
#include "ZIZESessionWhiteBoardContentView.h"

namespace kvr {
namespace {

template <class View>
void registerKvrContentView(const char* className)
{
    ZazSessionMessageContentView::registerContentView(className, [] { return std::make_shared<View>(); });
}

} // namespace

void registerKvrSessionContentViews()
{
    // The text is not derived from the type: renaming a class leaves its key as it was, and
    // nothing here checks that the two agree.
    registerKvrContentView<ZIZESessionWhiteBoardContentView>("ZIZESessionWhiteBoardContentView");
    registerKvrContentView<ZIZESessionChartletContentView>("ZIZESessionChartletContentView");
    registerKvrContentView<ZIZESessionJankenponContentView>("ZIZESessionJankenponContentView");
    registerKvrContentView<ZIZESessionSnapchatContentView>("ZIZESessionSnapchatContentView");
    registerKvrContentView<KvrRedEnvelopeContentView>("KvrRedEnvelopeContentView");
    registerKvrContentView<KvrUserCardContentView>("KvrUserCardContentView");
}

} // namespace kvr
