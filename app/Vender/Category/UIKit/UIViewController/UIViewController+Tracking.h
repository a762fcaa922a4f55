#pragma once
// Page tracking of every screen: after a screen's own will-appear a log line names it and the
// analytics client hears that its page begins; after its own will-disappear, that the page ends.
// Pages are named by the screen's class name; each page view ends once, after it began, also when
// two screens of one class overlap or a screen's will-disappear comes twice.
namespace kvr::tracking {

/// Installs the tracking for the rest of the run; later calls change nothing.
void load();

} // namespace kvr::tracking
