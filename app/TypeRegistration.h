#pragma once
namespace engine {
class Controls;
class TypeRegistry;
} // namespace engine

/// Every component type of every layer, in one place: what scene files can name.
void registerAllTypes(engine::TypeRegistry& types);
/// Every named control of every layer, declared for the world's input and for the script language's help.
void declareAllControls(engine::Controls& controls);
