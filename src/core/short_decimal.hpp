#pragma once
#include <string_view>

namespace quendo {

// Reads the whole of s as [-]digits[.digits][E[sign]digits] when the value is
// exactly what a correctly rounded conversion gives by one multiplication or
// division (at most 15 digits, a power of ten up to 22); false otherwise,
// leaving value unchanged and the text to the general conversion.
bool parseShortDecimal(std::string_view s, double& value);

}  // namespace quendo
