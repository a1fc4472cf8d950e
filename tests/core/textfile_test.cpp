// The run's output file: bytes as written, and no lost write passes unnoticed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/textfile.hpp"
#include "support/test_support.hpp"

namespace quendo {
namespace {

TEST(TextFile, WritesBytesAndEndsTheLastLine) {
  test::TempDir dir;
  TextFile file;
  ASSERT_TRUE(file.open((dir / "a.txt").string()));
  file.put("AB");
  file.endLine();
  file.put('C');
  file.close();
  EXPECT_FALSE(file.failed());
  EXPECT_EQ(test::readFile(dir / "a.txt"), "AB\nC\n");
}

// A full device accepts the buffered writes and refuses them at the flush or
// the close; either way the file must say it failed and why.
TEST(TextFile, RecordsAFailedFlushOrClose) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  for (const bool flushFirst : {false, true}) {
    TextFile file;
    ASSERT_TRUE(file.open("/dev/full"));
    file.put(std::string(100, 'x'));
    if (flushFirst) {
      file.flush();
      EXPECT_TRUE(file.failed()) << "the flush";
    }
    file.close();
    EXPECT_TRUE(file.failed());
    EXPECT_NE(file.failure().find("No space left on device"), std::string::npos) << file.failure();
  }
}

// Writes larger than the buffer reach the device at once: the failure is seen
// by the write itself, and it is the first failure that is kept.
TEST(TextFile, RecordsAFailedWriteAndKeepsTheFirstFailure) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  TextFile file;
  ASSERT_TRUE(file.open("/dev/full"));
  file.put(std::string(1 << 20, 'x'));
  ASSERT_TRUE(file.failed());
  EXPECT_EQ(file.failure().rfind("write failed", 0), 0u) << file.failure();
  file.close();
  EXPECT_EQ(file.failure().rfind("write failed", 0), 0u) << file.failure();
  // Opening again starts with a clean record.
  test::TempDir dir;
  ASSERT_TRUE(file.open((dir / "b.txt").string()));
  EXPECT_FALSE(file.failed());
}

// The file keeps its own buffer: pieces of every size, one larger than the
// buffer among them, reach the file in order and byte for byte.
TEST(TextFile, PiecesAcrossTheBufferReachTheFileInOrder) {
  test::TempDir dir;
  TextFile file, memory;
  ASSERT_TRUE(file.open((dir / "big.txt").string()));
  memory.openInMemory();
  for (int i = 0; i < 5000; ++i) {
    const std::string piece(static_cast<std::size_t>(i % 97), static_cast<char>('a' + i % 26));
    for (TextFile* f : {&file, &memory}) {
      f->put(piece);
      if (i % 7 == 0) f->put('|');
      if (i % 3 == 0) f->endLine();
      if (i == 2500) f->put(std::string(100000, 'L'));
    }
  }
  file.close();
  memory.close();
  EXPECT_FALSE(file.failed());
  EXPECT_EQ(test::readFile(dir / "big.txt"), memory.contents());
}

}  // namespace
}  // namespace quendo
