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

#include <string>

namespace engine {

template <class T>
class TypeBuilder;

/// A problem a component finds in its own field values (its table's validate()): the field's name and
/// what is wrong.
struct FieldProblem {
    std::string field;
    std::string message;
};

} // namespace engine
