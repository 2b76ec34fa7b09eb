// Marks of the interface layer: the text of an unset name or hash, and the
// name of a value outside its enumeration.
#pragma once

namespace Helper
{
inline constexpr const char* pcEMPTY = "___EMPTY___";
inline constexpr const char* pcUNKNOWN = "___UNKNOWN___";
}  // namespace Helper
