#pragma once
// The content views of the client's custom messages, made by the chat kit by class name.
namespace kvr {

/// Adds the custom messages' content views to the kit's registry (again is harmless).
void registerKvrSessionContentViews();

} // namespace kvr
