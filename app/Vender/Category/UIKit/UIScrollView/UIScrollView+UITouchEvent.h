#pragma once
// Every scroll view of the client (tables and collection views too) hands the touches it gets to
// its next responder before handling them, so a screen behind a list sees them (to close the
// keyboard, for one).
namespace kvr::scrollviewtouch {

/// Turns the hand-over on for every scroll view; the client does it once at launch.
void passTouchesToNextResponder();

} // namespace kvr::scrollviewtouch
