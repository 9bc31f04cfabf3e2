#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace tarvelin {

// GoogleTest accepts only letters, digits and underscores in a test name; the
// rows of a table carry a readable name that is turned into one here.
template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
  std::string name;
  for (const char c : std::string(info.param.name)) {
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name;
}

}  // namespace tarvelin
