#pragma once
// The extension's pieces: the run and its results, the model layer.
#include <pybind11/pybind11.h>

namespace quendo::python {

void bindRun(pybind11::module_& m);
void bindModel(pybind11::module_& m);

}  // namespace quendo::python
