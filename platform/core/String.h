#pragma once
// UTF-8 text and the framework's string helpers. Positions and lengths count code points
// (1-based where the framework's functions are); an invalid byte counts as one code point and
// is kept. Case folding is ASCII only.

#include <string>

namespace pl {

using String = std::string;

}  // namespace pl
