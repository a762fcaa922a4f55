#pragma once
// A time row of the chat table: the time of the message it stands above.
namespace kvr {

class ZazTimestampModel {
public:
    explicit ZazTimestampModel(double time) : messageTime(time) {}

    double messageTime = 0; ///< seconds since 1970
    static constexpr double kHeight = 40;
    double height() const { return kHeight; }
};

} // namespace kvr
