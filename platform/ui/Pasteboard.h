#pragma once
// The general pasteboard: the text last copied, for the whole run (reset with the application).
#include <optional>
#include <string>

namespace ui {

class Pasteboard {
public:
    static Pasteboard& generalPasteboard();
    static void reset();

    const std::optional<std::string>& string() const { return string_; }
    void setString(std::optional<std::string> text) { string_ = std::move(text); }

private:
    std::optional<std::string> string_;
};

} // namespace ui
