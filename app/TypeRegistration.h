#pragma once
namespace engine {
class TypeRegistry;
}

/// Every component type of every layer, in one place: what scene files can name.
void registerAllTypes(engine::TypeRegistry& types);
