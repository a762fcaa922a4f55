#pragma once
// Chat message bubbles for the shell's "host" command, until a chat screen shows them: one bubble
// per message of the fixture, laid out as chat rows (incoming on the left, outgoing on the right,
// tips across the middle) in a scrolling list. Fixture: {"outgoing": true|false, "messages":
// [{"kind": 0, "outgoing": bool, "text": "...", "object": {...}, "downloadState": 0-3,
// "thumbnail": true}]}; "object" holds the kind's fields as the IM client stores them, and
// "thumbnail" draws a sample picture for a picture message. Without messages a sample of every
// kind is shown: text with an emoticon and a link, picture, voice, file, place, tip and an unknown
// kind, all incoming or, with "outgoing": true, all outgoing. Taps leave as logged events.
#include "shell/Shell.h"

namespace kvr::shell {

void registerChatBubblesHost(ViewRegistry& views);

} // namespace kvr::shell
