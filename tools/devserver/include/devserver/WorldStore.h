#pragma once
// The world's state file: one SQLite file holding the world's document, so a restarted service
// meets the world it left.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>

namespace store {
class Connection;
}

namespace devserver {

class WorldStore {
public:
    /// Opens (or creates, private to the user) the file. Throws store::Error when it is no database.
    explicit WorldStore(const std::filesystem::path& file);
    ~WorldStore();
    WorldStore(const WorldStore&) = delete;
    WorldStore& operator=(const WorldStore&) = delete;

    /// The world stored last; nothing when none is, or when what is stored is not a world.
    std::optional<nlohmann::json> load();
    void save(const nlohmann::json& world);
    void clear();

private:
    std::unique_ptr<store::Connection> connection_;
};

} // namespace devserver
