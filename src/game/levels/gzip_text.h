#pragma once
// Unpacks a gzip stream (one member, as CMake's archive writer makes it) into its bytes.

#include <span>
#include <string>

/// The bytes `gzip` holds; empty, after an error line, when it is not a gzip stream that
/// unpacks whole.
std::string InflateGzip(std::span<const unsigned char> gzip);
