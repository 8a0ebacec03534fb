// The commands of acstool, one source file each. Each returns the process's exit code.
#pragma once

#include <string>
#include <vector>

namespace tools {

using Arguments = std::vector<std::string>;

int Pack(const Arguments& arguments);
int Unpack(const Arguments& arguments);
int Info(const Arguments& arguments);
int Check(const Arguments& arguments);
int Voices(const Arguments& arguments);
int Say(const Arguments& arguments);

} // namespace tools
