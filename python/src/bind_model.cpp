// The model layer, bound once it is in the tree.
#include "bindings.hpp"

namespace quendo::python {

void bindModel(pybind11::module_&) {}

}  // namespace quendo::python
