#pragma once
// The readers take a path, so each fuzz input is written to a file of its own
// process first.

#include <QString>
#include <cstddef>
#include <cstdint>

namespace zel::fuzz {

// Writes `size` bytes to this process's fuzz file and extends it with zeros
// (sparse) to `length` bytes when that is longer. Returns the file's path.
const QString& WriteFuzzFile(const std::uint8_t* data, std::size_t size, qint64 length);

// Ends the run with a crash report when a reader broke one of its promises.
[[noreturn]] void Broken(const char* what);

}  // namespace zel::fuzz
