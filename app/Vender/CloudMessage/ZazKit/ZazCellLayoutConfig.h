#pragma once
// How the chat kit lays out a message's cell. This is the kit's default layout; the message cells
// and the app's custom layouts build on it.
namespace kvr {

class ZazCellLayoutConfig {
public:
    virtual ~ZazCellLayoutConfig() = default;
};

} // namespace kvr
