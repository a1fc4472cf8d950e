// quendo._core.Model: the model layer's Model as it is. Values cross as JSON
// text both ways; the Python layer turns them into Python values with the
// standard json module, so there is one reader of model files, the C++ one.
// A ModelError becomes quendo.InputError carrying every diagnostic.
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include "bindings.hpp"
#include "model.hpp"

namespace py = pybind11;

namespace quendo::python {

namespace {

// An empty file or key path, and a line or column of 0 or less, become None, so Python sees
// absence instead of sentinel values.
py::dict diagnosticDict(const model::Diagnostic& d) {
  py::dict out;
  out["file"] = d.file.empty() ? py::object(py::none()) : py::object(py::str(d.file));
  out["line"] = d.line > 0 ? py::object(py::int_(d.line)) : py::object(py::none());
  out["column"] = d.column > 0 ? py::object(py::int_(d.column)) : py::object(py::none());
  out["key_path"] = d.keyPath.empty() ? py::object(py::none()) : py::object(py::str(d.keyPath));
  out["message"] = d.message;
  out["text"] = d.text();
  return out;
}

py::list diagnosticList(const std::vector<model::Diagnostic>& diagnostics) {
  py::list out;
  for (const model::Diagnostic& d : diagnostics) out.append(diagnosticDict(d));
  return out;
}

// The exception's file, line and key_path come from the first diagnostic, or are all None when
// there is none. Every diagnostic, column included, still travels in the diagnostics list.
void raiseInputError(const model::ModelError& error) {
  const py::object inputError = py::module_::import("quendo._errors").attr("InputError");
  const py::list diagnostics = diagnosticList(error.diagnostics);
  py::dict first = diagnostics.empty() ? py::dict() : py::dict(diagnostics[0]);
  // Looking the member up with contains lets a missing member also give None.
  const auto item = [&first](const char* key) { return first.contains(key) ? py::object(first[key]) : py::object(py::none()); };
  const py::object exception = inputError(py::str(error.what()), py::arg("file") = item("file"),
                                          py::arg("line") = item("line"), py::arg("key_path") = item("key_path"),
                                          py::arg("diagnostics") = diagnostics);
  // Sets Python's error indicator to the built InputError instance. The translator then returns,
  // and pybind11 raises it in Python.
  PyErr_SetObject(inputError.ptr(), exception.ptr());
}

}  // namespace

void bindModel(py::module_& m) {
  // Only ModelError is caught here. Any other exception leaves this translator, so pybind11 goes
  // on to its other translators.
  py::register_exception_translator([](std::exception_ptr pending) {
    try {
      if (pending) std::rethrow_exception(pending);
    } catch (const model::ModelError& error) {
      raiseInputError(error);
    }
  });

  // copy returns a new Model copy-constructed from self.
  py::class_<model::Model>(m, "Model")
      .def_static("load", &model::Model::load, py::arg("path"))
      .def_static("from_toml", &model::Model::fromToml, py::arg("text"), py::arg("source_name"))
      .def_static("from_deck", &model::Model::fromDeck, py::arg("text"), py::arg("source_name"))
      .def("to_toml", &model::Model::toToml)
      .def("to_deck", &model::Model::toDeck)
      .def("to_json", &model::Model::toJson)
      .def("get", &model::Model::get, py::arg("key_path"))
      .def("set", &model::Model::set, py::arg("key_path"), py::arg("json_value"))
      .def("warnings", [](const model::Model& self) { return diagnosticList(self.warnings()); })
      .def_property_readonly("source_name", &model::Model::sourceName)
      .def("copy", [](const model::Model& self) { return model::Model(self); });
}

}  // namespace quendo::python
