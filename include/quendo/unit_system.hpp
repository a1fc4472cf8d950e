#pragma once
// The two unit systems of an input. English: lengths in inches (wall depths
// echoed in feet), forces in pounds. SI: lengths in metres, forces in
// kilonewtons. The values are the codes of the control record.
namespace quendo {

enum class UnitSystem { English = 1, SI = 2 };

}  // namespace quendo
