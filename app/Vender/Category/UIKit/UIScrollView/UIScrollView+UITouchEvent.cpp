/*
 * Switches on one setting of the scroll view class, not of single views.
 */
#include "Vender/Category/UIKit/UIScrollView/UIScrollView+UITouchEvent.h"

#include "ui/ScrollView.h"

namespace kvr::scrollviewtouch {

void passTouchesToNextResponder() { ui::ScrollView::setPassesTouchesToNextResponder(true); }

} // namespace kvr::scrollviewtouch
