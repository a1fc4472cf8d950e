// Build tool: turns a file into a C++ source defining its bytes as a
// std::string_view, so that the command carries the file with it.
//
//   embed_file INPUT OUTPUT.cpp NAME
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: embed_file INPUT OUTPUT.cpp NAME\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "embed_file: cannot read " << argv[1] << '\n';
    return 1;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << "// Generated from " << argv[1] << "; do not edit.\n#include <string_view>\n"
      << "namespace quendo::app {\nstatic const unsigned char kBytes[] = {";
  int column = 0;
  for (const char c : bytes) {
    out << static_cast<int>(static_cast<unsigned char>(c)) << ',';
    if (++column == 40) {
      out << '\n';
      column = 0;
    }
  }
  out << "0};\nextern const std::string_view " << argv[3] << ";\nconst std::string_view " << argv[3]
      << "(reinterpret_cast<const char*>(kBytes), " << bytes.size() << ");\n}  // namespace quendo::app\n";
  if (!out) {
    std::cerr << "embed_file: cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
