// quendo._core: the compiled half of the Python package. It holds no state
// of its own; every run owns its analysis, directory and results.
#include "bindings.hpp"

#include "run_host.hpp"

PYBIND11_MODULE(_core, m) {
  m.doc() = "Compiled core of the quendo package (use the quendo package, not this module)";
  m.attr("version") = quendo::app::kVersion;
  quendo::python::bindRun(m);
  quendo::python::bindModel(m);
}
