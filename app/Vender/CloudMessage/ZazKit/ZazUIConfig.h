#pragma once
// The chat kit's fixed sizes and limits.
namespace kvr {

struct ZazUIConfig {
    /// The input tool bar's height and the input view's starting height.
    static constexpr double topInputViewHeight() { return 46; }
    /// The emoticon keyboard's and the more panel's height.
    static constexpr double bottomInputViewHeight() { return 216; }
    /// Messages per page of the chat history.
    static constexpr int messageLimit() { return 20; }
    /// Seconds between two messages after which a time row shows.
    static constexpr double messageTimeInterval() { return 300; }
};

} // namespace kvr
