/*
 * Parses property-list bytes with libplist and converts the node tree recursively to JSON. The
 * file reader checks the size, loads the bytes and hands them to the memory reader, which owns the
 * tree during conversion. An empty optional from any depth travels up and discards the whole
 * result, whereas an unsupported node type merely becomes null.
 */
#include "foundation/PropertyList.h"

#include "foundation/Files.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <system_error>

namespace ns {
namespace {

struct PlistFree {
    void operator()(void* node) const { plist_free(node); }
};

/// A string libplist allocated, as text; released either way.
std::string takeText(char* text)
{
    // Constructing a string from a null pointer is undefined, so null becomes "".
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

std::optional<nlohmann::json> toJson(plist_t node, int depth)
{
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return nlohmann::json(value != 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // Reads the 64 bits as signed: a value with all bits set comes out as -1.
        return nlohmann::json(static_cast<int64_t>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return nlohmann::json(value);
    }
    case PLIST_STRING: {
        // By pointer and length: the copying reader asserts on text holding a zero byte.
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return nlohmann::json(text ? std::string(text, length) : std::string());
    }
    case PLIST_ARRAY: {
        // The root has depth 0, so 32 containers may nest and the 33rd fails; a scalar inside the
        // 32nd still passes. The limit also bounds the recursion.
        if (depth >= PropertyList::kMaxDepth)
            return std::nullopt;
        auto array = nlohmann::json::array();
        for (uint32_t index = 0, size = plist_array_get_size(node); index < size; ++index) {
            auto element = toJson(plist_array_get_item(node, index), depth + 1);
            if (!element)
                return std::nullopt;
            array.push_back(std::move(*element));
        }
        return array;
    }
    case PLIST_DICT: {
        if (depth >= PropertyList::kMaxDepth)
            return std::nullopt;
        auto object = nlohmann::json::object();
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iterator, &key, &value);
            // A null value marks the end of the dictionary.
            if (!value) {
                std::free(key);
                break;
            }
            auto element = toJson(value, depth + 1);
            // Takes the key before the failure check, so it is released on both paths. The
            // iterator needs its own release on each way out.
            const auto name = takeText(key);
            if (!element) {
                std::free(iterator);
                return std::nullopt;
            }
            // A repeated key keeps its last value.
            object[name] = std::move(*element);
        }
        std::free(iterator);
        return object;
    }
    default:
        return nlohmann::json(nullptr);
    }
}

} // namespace

std::optional<nlohmann::json> PropertyList::read(std::string_view bytes)
{
    if (bytes.empty() || bytes.size() > kMaxBytes)
        return std::nullopt;
    plist_t root = nullptr;
    // The size limit above makes the narrowing to 32 bits lossless.
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root)
        return std::nullopt;
    // Freeing the root releases its children too, so the nodes visited in toJson are only
    // borrowed.
    const std::unique_ptr<void, PlistFree> owned(root);
    return toJson(root, 0);
}

std::optional<nlohmann::json> PropertyList::readFile(const std::filesystem::path& file)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // Refuses an oversized file before loading it; read() checks again, which covers a file that
    // grew meanwhile.
    if (error || size > kMaxBytes)
        return std::nullopt;
    const auto bytes = Files::read(file);
    return bytes ? read(*bytes) : std::nullopt;
}

} // namespace ns
