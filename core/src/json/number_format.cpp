/*
 * Turns a double into text by way of std::to_chars' shortest scientific form. shortest_digits
 * splits that text into a sign, the significant digits and the exponent of the first digit.
 * plain_digits lays those parts out with a decimal point, and append_float chooses the plain or
 * the exponent layout from that exponent. format_float runs append_float into a fresh string.
 */
#include "json/number_format.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "json/number_digits.hpp"

namespace trelvik {

ShortestDigits shortest_digits(double v) {
  ShortestDigits d;
  char buf[64];
  // Scientific form without a precision gives the shortest digits that read back to v: 1.5e-7
  // prints as "1.5e-07", which leaves digits "15" and exponent -7.
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
  std::size_t i = 0;
  if (!s.empty() && s[0] == '-') {
    d.negative = true;
    i = 1;
  }
  for (; i < s.size() && s[i] != 'e'; ++i) {
    if (s[i] != '.') d.digits.push_back(s[i]);
  }
  if (i < s.size()) d.exponent = std::atoi(std::string(s.substr(i + 1)).c_str());
  return d;
}

std::string plain_digits(const ShortestDigits& d) {
  std::string out;
  if (d.negative) out.push_back('-');
  const int n = static_cast<int>(d.digits.size());
  // Digits "15" with exponent -7 give point -6, so the result is "0." followed by six zeros and
  // then "15".
  const int point = d.exponent + 1;  // digits before the decimal point
  if (point <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-point), '0');
    out += d.digits;
  } else if (point >= n) {
    out += d.digits;
    out.append(static_cast<std::size_t>(point - n), '0');
    out += ".0";
  } else {
    out.append(d.digits, 0, static_cast<std::size_t>(point));
    out.push_back('.');
    out.append(d.digits, static_cast<std::size_t>(point), std::string::npos);
  }
  return out;
}

void append_float(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  ShortestDigits d = shortest_digits(v);
  // 1e15 has exponent 15 and stays plain; 1e16 becomes "1e+16"; 0.000001 has exponent -6 and
  // becomes "1e-6", with no padding in the exponent.
  if (d.exponent >= -5 && d.exponent <= 15) {
    out += plain_digits(d);
    return;
  }
  if (d.negative) out.push_back('-');
  out.push_back(d.digits[0]);
  if (d.digits.size() > 1) {
    out.push_back('.');
    out.append(d.digits, 1, std::string::npos);
  }
  out.push_back('e');
  out.push_back(d.exponent < 0 ? '-' : '+');
  out += std::to_string(std::abs(d.exponent));
}

std::string format_float(double v) {
  std::string s;
  append_float(s, v);
  return s;
}

}  // namespace trelvik
