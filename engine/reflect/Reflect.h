#pragma once
// What a component's header needs to declare its reflection table. The table itself (fields and
// operations) lives in the component's .cpp, which includes engine/reflect/TypeRegistry.h, so headers stay
// light and the table is compiled once.
//
//     class smartbbaner : public engine::Component {
//     public:
//         int scenenumb = 0;
//         void banner();
//         static void reflect(engine::TypeBuilder<smartbbaner>& t);
//     };

namespace engine {
template <class T>
class TypeBuilder;
} // namespace engine
