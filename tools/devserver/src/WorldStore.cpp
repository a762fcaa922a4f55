#include "devserver/WorldStore.h"

#include "foundation/JsonReader.h"
#include "store/Sqlite.h"

namespace devserver {

WorldStore::WorldStore(const std::filesystem::path& file) : connection_(std::make_unique<store::Connection>(file))
{
    connection_->execute("CREATE TABLE IF NOT EXISTS world (id INTEGER PRIMARY KEY CHECK (id = 1), state TEXT NOT NULL)");
}

WorldStore::~WorldStore() = default;

std::optional<nlohmann::json> WorldStore::load()
{
    auto statement = connection_->prepare("SELECT state FROM world WHERE id = 1");
    if (!statement.step())
        return std::nullopt;
    const auto text = statement.text(0);
    const auto world = text ? ns::JsonReader::parse(*text) : nlohmann::json();
    if (!world.is_object() || !world.contains("users") || !world.contains("orders"))
        return std::nullopt;
    return world;
}

void WorldStore::save(const nlohmann::json& world)
{
    auto statement = connection_->prepare("INSERT OR REPLACE INTO world (id, state) VALUES (1, ?)");
    statement.bindText(1, world.dump());
    statement.run();
}

void WorldStore::clear() { connection_->execute("DELETE FROM world"); }

} // namespace devserver
