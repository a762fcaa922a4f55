/*
 * Writes a colour as a JSON object and reads it back, refusing input with a missing, non-numeric
 * or out-of-range component.
 */
#pragma once
// A colour in a keyed archive: {"red", "green", "blue", "alpha"}, each from 0 to 1.
#include "foundation/KeyedArchiver.h"
#include "ui/Color.h"

namespace ns {

template <>
struct ArchiveCoding<ui::Color> {
    static std::optional<nlohmann::json> encode(const ui::Color& color)
    {
        return nlohmann::json{{"red", color.red}, {"green", color.green}, {"blue", color.blue}, {"alpha", color.alpha}};
    }
    static bool decode(const nlohmann::json& json, ui::Color& color)
    {
        // Filled first and copied out only once all four components pass, so a failed decode
        // leaves the caller's colour unchanged.
        ui::Color read;
        for (auto [key, component] : {std::pair{"red", &read.red}, std::pair{"green", &read.green},
                                      std::pair{"blue", &read.blue}, std::pair{"alpha", &read.alpha}}) {
            const auto found = json.is_object() ? json.find(key) : json.end();
            // The negated range test also refuses NaN, which fails both comparisons.
            if (found == json.end() || !found->is_number() || !(found->get<double>() >= 0 && found->get<double>() <= 1))
                return false;
            *component = found->get<double>();
        }
        color = read;
        return true;
    }
};

} // namespace ns
