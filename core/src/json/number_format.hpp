#pragma once
// The one layout for every floating-point number the system prints.
#include <string>

namespace trelvik {

// Shortest round-trip digits. With e the exponent of the first significant digit, plain
// form for -5 <= e <= 15 (100.0, 0.00001), else exponent form (1e+16, 1.5e-7).
// Non-finite values print as "null".
void append_float(std::string& out, double v);
std::string format_float(double v);

}  // namespace trelvik
