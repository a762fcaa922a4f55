#include "Views/IwantSelectGodView/IwantSelectGodView.h"

namespace kvr {

void IwantSelectGodView::alipaySuccess()
{
    if (!paySuccessBlock)
        return;
    paySuccessBlock(playOrderId, isFree);
    cancelAction();
}

} // namespace kvr
