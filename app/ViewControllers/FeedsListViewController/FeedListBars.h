#pragma once
// The bars of a feed list that scrolling hides and shows (the timeline, the viewer's own feeds): the
// navigation bar slides (animated) and the status bar follows it, fading over the bar's duration.
// `statusBarHidden` is the screen's answer to prefersStatusBarHidden. Nothing happens when the
// navigation bar already is as asked, or the screen has no navigation.
#include "ui/ViewController.h"

namespace kvr::feedlistbars {

void setBarsHidden(ui::ViewController& screen, bool& statusBarHidden, bool hidden);

} // namespace kvr::feedlistbars
